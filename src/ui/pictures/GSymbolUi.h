#pragma once

// "Neu" and "Eigenschaften" for G-symbols and their single symbols.
void RegisterGSymbolUiHandlers();
