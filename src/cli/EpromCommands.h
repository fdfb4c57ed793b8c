#pragma once
#include <string>
#include <vector>

#include "CliCommon.h"

// "px920 eprom build|ls|write|read": card images of the EPROM composite
// lists, the content of a card file, and writing and reading cards through
// the programmer tool.
int RunEpromCommand(const CliOptions& opt, const std::vector<std::string>& args);
