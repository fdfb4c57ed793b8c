// px920-print: "px920 print" in a program of its own, the only part of the
// command-line tool that needs Qt's GUI part. px920 starts it with its own
// directory and the command line as the user gave it.
#include <cstdio>
#include <string>
#include <vector>

#include "CliCommon.h"
#include "CliStartup.h"
#include "CommandLine.h"
#include "OutputFile.h"
#include "PrintCommand.h"

int main(int argc, char** argv)
{
    if (argc < 2) return kExitUsage;
    CCommandLine line = CCommandLine::Parse(std::vector<std::string>(argv + 2, argv + argc));
    // px920 answers help, versions and refusals itself: anything else here is no print.
    if (line.outcome != CCommandLine::Outcome::Run || line.command != "print") {
        std::fputs(line.text.c_str(), stderr);
        return kExitUsage;
    }
    CCliStartup startup(argv[1], line.options);
    int rc = RunPrintCommand(line.options, line.args);
    if (!FinishStandardOutput()) rc = kExitFailure;
    return rc;
}
