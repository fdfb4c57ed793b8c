#pragma once

// Registers how "Ersetzen..." reaches the texts of text lists and of the
// standard texts.
void RegisterTextListReplaceAccess();
