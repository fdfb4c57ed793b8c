#pragma once
#include <string>
#include <vector>

#include "CliCommon.h"

// px920 render PROJECT BXXX -o FILE.png [--scale N] [--fill P] [--markers]:
// draws a picture as the module shows it and writes it as a PNG file.
int RunRenderCommand(const CliOptions& opt, const std::vector<std::string>& args);
