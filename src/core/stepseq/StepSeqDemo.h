#pragma once
#include <string>

class CProjekt;

// Writes the demo plant's step-sequence group for the inflow pump sequence
// (the steps, the end switches it waits on and its timers) into the project
// directory of a loaded root and adds it to the tree. False when the file
// could not be written (failedFile names it).
bool AddDemoStepSequences(CProjekt& root, std::string& failedFile);
