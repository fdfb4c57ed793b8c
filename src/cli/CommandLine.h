#pragma once
#include <string>
#include <vector>

#include "CliCommon.h"

// px920's command line, parsed from the table of its commands: each command
// names the options it takes, so an option of another command is refused,
// and its usage and help come from the same row.
class CCommandLine {
public:
    enum class Outcome {
        Run,      // command, args and options are set
        Help,     // text is the help to print on stdout
        Version,  // text is the version line
        Refused,  // text is the message and usage for stderr (exit code 2)
    };

    static CCommandLine Parse(const std::vector<std::string>& arguments);

    // The overview of every command, as "px920 --help" prints it.
    static std::string GeneralHelp();

    Outcome outcome = Outcome::Refused;
    std::string command;              // the first word: "ls", "texts", "eprom", ...
    std::vector<std::string> args;    // the words after it ("-o FILE" at the end when given)
    CliOptions options;
    std::string text;                 // UTF-8, ends with a newline
};
