#pragma once

class CCheckContext;

// text-address: two text lists of one group with texts on the same DB, DW and bit: the module cannot
// tell which to show.
void CheckTextAddresses(CCheckContext& context);
