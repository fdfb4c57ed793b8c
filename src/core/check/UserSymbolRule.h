#pragma once

class CCheckContext;

// user-symbol: symbols, work functions and single symbols showing a user symbol (128 and up) that the
// user symbol table does not define. Support points, which name no visible symbol on purpose, are left
// alone.
void CheckUserSymbols(CCheckContext& context);
