#pragma once

// Registers the user and the fixed symbol table as fixed lists of the root.
void RegisterSymbolListKinds();
