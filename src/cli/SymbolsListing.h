#pragma once

class CNode;

// "px920 ls" for the symbol tables: a table lists number, defined and empty
// per symbol; a symbol prints its row and then its pattern as eight lines.
// False for any other node (the caller prints it the common way).
bool PrintSymbolListing(CNode& node);
