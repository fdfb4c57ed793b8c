#pragma once
#include <string>

// One thing the project check found. Texts and paths are display bytes,
// like every other message of the core.
enum class CheckSeverity { Fehler, Warnung };

struct CheckFinding {
    CheckSeverity severity = CheckSeverity::Fehler;
    std::string rule;  // the rule's id, e.g. "dw-range"
    std::string path;  // the node as "px920 ls" reaches it, e.g. "Bilder/BANL/1/16"; empty: the project
    std::string text;
    bool operator==(const CheckFinding&) const = default;
};

// "Fehler" or "Warnung".
const char* CheckSeverityName(CheckSeverity severity);
