#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "project/Projekt.h"

class CNode;

// Options common to every px920 command.
struct CliOptions {
    bool cyrillic = false;   // --cyrillic
    std::string port;        // --port DEV (overrides the ComPort mapping)
    bool yes = false;        // --yes
    bool replace = false;    // --replace
    std::string name;        // --name NAME
    std::string ext;         // --ext 920|SYS
    bool all = false;        // --all
    std::string templates;   // --templates NAME,NAME...|all
    std::string pages;       // --pages FROM-TO (print)
    bool text = false;       // --text (print)
    std::string card;        // --card 0..5 (card type)
    std::string lpt;         // --lpt N (external programmer on LPTn)
    std::optional<std::string> scale;  // --scale N (render); given empty is refused
    std::optional<std::string> fill;   // --fill P (render)
    bool markers = false;    // --markers (render)
    std::optional<std::string> data;   // --data FILE (render, simulate): process data
    bool json = false;       // --json (ls, info, validate, dir, check)
    bool strict = false;     // --strict (check): warnings count as errors
};

// Exit codes of the command-line tool.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// Writes display bytes (Windows-1252/1251) to stdout/stderr as UTF-8.
void PrintLine(const std::string& displayBytes, bool cyrillic);
void PrintError(const std::string& displayBytes);

// Opens the project in dir and loads its root as the desktop does. Null,
// with "Kein Projekt: DIR" on stderr, when dir holds no project. The
// inspecting commands open it ReadOnly: they never write to the project.
std::unique_ptr<CProjekt> OpenProjectForCli(const std::string& dir, ProjectAccess access = ProjectAccess::ReadWrite);
// The same without loading the root, for a command that loads it its own way.
std::unique_ptr<CProjekt> FindProjectForCli(const std::string& dir, ProjectAccess access);

// Follows a '/'-separated PATH from the root as "px920 ls" does: each element
// is a 1-based row number or the first child whose column 0 or 1 equals it
// ignoring case. Lists on the way are loaded as opening a window loads them.
// Returns null and sets exitCode (1: a list could not be loaded, message
// printed; 2: unknown element, message printed).
CNode* ResolveNodePath(CProjekt& root, const std::string& path, bool cyrillic, int& exitCode);
