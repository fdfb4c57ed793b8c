#pragma once
#include <memory>
#include <string>

#include "CliCommon.h"

class IUserInteraction;

// What every px920 command starts with: the application knows the program's
// directory and answers questions on the terminal, the settings come from
// PX920WIN_INI when set, the list kinds are registered. While it exists.
class CCliStartup {
public:
    // options.cyrillic becomes the setting in force.
    CCliStartup(const std::string& executableDir, CliOptions& options);
    ~CCliStartup();
    CCliStartup(const CCliStartup&) = delete;
    CCliStartup& operator=(const CCliStartup&) = delete;

private:
    std::unique_ptr<IUserInteraction> m_ui;
};

// The directory of the running program, with a trailing '/'.
std::string ExecutableDir();
