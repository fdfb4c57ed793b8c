#pragma once

class CCheckContext;

// composite: load and EPROM composite lists with members missing or damaged, a member named twice, a
// damaged file, or (EPROM) an image that does not fit the card type.
void CheckComposites(CCheckContext& context);
