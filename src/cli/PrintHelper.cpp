/*
 * Looks for an executable helper beside this program, then in ../lib/px920win relative to it. It
 * replaces the process with the helper, passing the program's directory as the first argument
 * ahead of the original arguments. If no helper is found or exec fails, it prints the reason and
 * returns the failure exit code.
 */
#include "PrintHelper.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "CliCommon.h"
#include "CliStartup.h"
#include "util/FileSystem.h"

int RunPrintHelper(int argc, char** argv)
{
    const std::string dir = ExecutableDir();
    std::string helper;
    for (const std::string& candidate : {dir + kPrintHelperName, dir + "../lib/px920win/" + kPrintHelperName}) {
        if (fsx::IsRegularFile(candidate) && ::access(candidate.c_str(), X_OK) == 0) {
            helper = candidate;
            break;
        }
    }
    // ENOENT is what gets reported when neither candidate is a runnable regular file.
    int failure = ENOENT;
    if (!helper.empty()) {
        // The helper takes settings and templates from px920's directory, as px920 would.
        std::vector<char*> args {const_cast<char*>(helper.c_str()), const_cast<char*>(dir.c_str())};
        for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
        args.push_back(nullptr);
        ::execv(helper.c_str(), args.data());
        // execv returns only when it fails, so errno holds its reason here.
        failure = errno;
    }
    PrintError(std::string(kPrintHelperName) + " kann nicht gestartet werden: " + std::strerror(failure));
    return kExitFailure;
}
