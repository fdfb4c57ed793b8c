#pragma once
#include <string>
#include <vector>

#include "CliCommon.h"

// px920 export / import / diff: every list as a JSON document.
int RunExportCommand(const CliOptions& opt, const std::vector<std::string>& args);
int RunImportCommand(const CliOptions& opt, const std::vector<std::string>& args);
// Exit 0 when the projects are equal, 1 when they differ, 2 on error.
int RunDiffCommand(const CliOptions& opt, const std::vector<std::string>& args);
