#pragma once
#include <string>

class CProjekt;

// Gives the demo plant its symbol tables: the installation's fixed table
// (copied from templateDir when it holds one) and a user table with the
// plant's own symbols 128 to 139 (a pump and a valve in their states, a
// motor, tank levels, an alarm bell), and adds them to the loaded root.
// False when a table could not be written (failedFile names it).
bool AddDemoSymbols(CProjekt& root, const std::string& templateDir, std::string& failedFile);
