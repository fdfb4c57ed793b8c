#pragma once

class CCheckContext;

// text-empty: message and step texts without any visible character.
void CheckEmptyTexts(CCheckContext& context);
