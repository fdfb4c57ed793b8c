#pragma once
#include <string>

class CProjekt;

// Writes the demo plant's two pictures into the project directory of a
// loaded root and adds them to the tree: the overview BANL (levels and flows
// of the whole plant, tank levels as bars with colour zones, the pipework,
// inflow pumps whose pattern follows the pump station's messages, the
// digester as a G-symbol, a message window linked to the text groups) and
// the detail BBB1 of aeration tank 1 (with an oxygen trend). The pumps use
// the patterns of the demo's user symbol table. False when a file could not
// be written (failedFile names it).
bool AddDemoPictures(CProjekt& root, std::string& failedFile);
