#pragma once
#include <string>

class CProjekt;

// Writes the demo plant's text groups (inflow, aeration, sludge treatment)
// and its standard text list into the project directory of a loaded root
// and adds them to the tree. Texts embed standard texts in the "@" form.
// False when a list could not be written (failedFile names the first one).
bool AddDemoTexts(CProjekt& root, std::string& failedFile);
