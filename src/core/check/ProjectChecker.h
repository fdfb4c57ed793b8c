#pragma once
#include <string>
#include <vector>

#include "check/CheckContext.h"
#include "check/CheckFinding.h"

class CProjekt;

// Runs every rule over a loaded project and returns what they found, in rule
// order. Nothing of the project is written; damaged lists are findings.
class CProjectChecker {
public:
    explicit CProjectChecker(CheckOptions options) : m_options(options) {}
    // The options of the program's settings ("MAX DW Number", card type).
    static CheckOptions OptionsFromSettings(const CProjekt& root);

    std::vector<CheckFinding> Run(CProjekt& root) const;
    // Only the rules with these ids (for tests and a rule's own table).
    std::vector<CheckFinding> Run(CProjekt& root, const std::vector<std::string>& ruleIds) const;

    static size_t CountErrors(const std::vector<CheckFinding>& findings);

private:
    CheckOptions m_options;
};
