#pragma once
#include <string>
#include <vector>

#include "CliCommon.h"

// "px920 check PROJECT [--json] [--strict]": every rule of the project check
// over the whole project. Exit 0 without errors, 1 with errors (with
// --strict also with warnings), 2 when the project cannot be read.
int RunCheckCommand(const CliOptions& opt, const std::vector<std::string>& args);
