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
// An option list whose length field is not its size passes with a warning.
bool CheckProjectNode(CNode& node, std::string& message, std::string* warning = nullptr);

// The whole project, one "<base name>: <message>" line per problem: files of
// a known list kind that the project refused (with the reason), every list of
// the tree, and the composite entries left out when the project was opened.
// Warnings, when asked for, are what is odd but no fault.
std::vector<std::string> CheckProject(CProjekt& root, std::vector<std::string>* warnings = nullptr);

// The same for a project not loaded yet: loads root, checking each list as
// the open takes it from the bytes its probe read, so that every file is
// read once however large the project.
std::vector<std::string> LoadAndCheckProject(CProjekt& root, std::vector<std::string>* warnings = nullptr);
