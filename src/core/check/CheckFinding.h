#pragma once
#include <string>

#include "search/ProjectSearch.h"

// One thing the project check found. The path is made of names as the
// windows show them (display bytes); the text is the check's own German
// words (Windows-1252) around identifiers and numbers, like every other
// message of the core.
enum class CheckSeverity { Fehler, Warnung };

struct CheckFinding {
    CheckSeverity severity = CheckSeverity::Fehler;
    std::string rule;  // the rule's id, e.g. "dw-range"
    std::string path;  // the node as "px920 ls" reaches it, e.g. "Bilder/BANL/1/16"; empty: the project
    std::string text;
    // Where the desktop goes on a double click: the list and the rows down
    // to the node (a category alone when the finding stands at one).
    SearchLocation location;
    bool operator==(const CheckFinding&) const = default;
};

// "Fehler" or "Warnung".
const char* CheckSeverityName(CheckSeverity severity);
