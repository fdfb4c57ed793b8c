#pragma once

class CCheckContext;

// dw-range: data words of V-fields, symbols, G-symbols, bars, message texts and protocol fields
// outside the range their dialogs accept (the lowest word up to "MAX DW Number").
void CheckDwRange(CCheckContext& context);
