#pragma once
#include <string>

class CProjekt;

// Writes the demo plant's two pictures into the project directory of a
// loaded root and adds them to the tree: the overview BANL (levels and flows
// of the whole plant, tank levels as bars with colour zones, a message
// window) and the detail BBB1 of aeration tank 1. False when a file could
// not be written (failedFile names it).
bool AddDemoPictures(CProjekt& root, std::string& failedFile);
