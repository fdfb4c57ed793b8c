#pragma once
#include <string>
#include <vector>

#include "CliCommon.h"

// px920 render PROJECT BXXX -o FILE.png [--scale N] [--fill P] [--markers] [--data FILE]:
// draws a picture as the module shows it (with process data when given)
// and writes it as a PNG file.
int RunRenderCommand(const CliOptions& opt, const std::vector<std::string>& args);

// px920 simulate PROJECT BXXX SCENARIO -o DIR [--data FILE] [--scale N] [--markers]:
// one PNG per scenario step (0001.png, ...), each showing the data after it.
int RunSimulateCommand(const CliOptions& opt, const std::vector<std::string>& args);
