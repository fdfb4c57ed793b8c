#pragma once
#include <string>

class CProjekt;

// Writes the demo plant's message log layout (protocol list P@01: header,
// footer, separator line, message heading, organisation line and two
// V-field lines with the pump values) into the project directory of a
// loaded root and adds it to the tree. False when the file could not be
// written (failedFile names it).
bool AddDemoProtocolList(CProjekt& root, std::string& failedFile);
