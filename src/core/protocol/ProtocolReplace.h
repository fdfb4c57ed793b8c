#pragma once

// Registers how "Ersetzen..." reaches the header, footer and heading texts
// of a protocol list and the comment fields of its V-field lines.
void RegisterProtocolReplaceAccess();
