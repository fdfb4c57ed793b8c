#pragma once

// Registers how "Ersetzen..." reaches the texts of step sequence lists.
void RegisterStepSequenceReplaceAccess();
