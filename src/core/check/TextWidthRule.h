#pragma once

class CCheckContext;

// text-width: message texts longer than a window that shows them is wide.
void CheckTextWidth(CCheckContext& context);
