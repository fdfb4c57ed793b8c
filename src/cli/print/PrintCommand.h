#pragma once
#include <string>
#include <vector>

#include "CliCommon.h"

// px920 print PROJECT PATH... -o FILE.pdf [--pages FROM-TO] [--text]
int RunPrintCommand(const CliOptions& opt, std::vector<std::string> args);
