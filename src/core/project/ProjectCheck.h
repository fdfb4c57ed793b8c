#pragma once
#include <string>
#include <vector>

class CNode;
class CProjekt;

// The checks of "px920 validate": everything that would keep a list of the
// project from loading, or from reaching the module whole.

// One node: a list file is read whole (its stated length must be its size),
// parsed (the system data list included; an option list's code must be the
// one of its file name) and validated. False with the message (display bytes).
bool CheckProjectNode(CNode& node, std::string& message);

// The whole project, one "<base name>: <message>" line per problem: files of
// a known list kind that the project refused, every list of the tree, and the
// composite entries left out when the project was opened.
std::vector<std::string> CheckProject(CProjekt& root);
