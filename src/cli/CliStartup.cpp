#include "CliStartup.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "app/Application.h"
#include "project/ContainerConversion.h"
#include "project/ListKinds.h"
#include "util/FileSystem.h"
#include "util/UserInteraction.h"

namespace {
// Messages on the terminal: printed, answered with the default button.
class CTerminalUserInteraction : public IUserInteraction {
public:
    int MessageBox(const std::string& text, unsigned style) override
    {
        PrintError(text);
        unsigned type = style & mb::TYPEMASK;
        return type == mb::YESNO || type == mb::YESNOCANCEL ? IDYES : IDOK;
    }
};
}  // namespace

std::string ExecutableDir()
{
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "./";
    buf[n] = 0;
    return fsx::DirName(buf);
}

CCliStartup::CCliStartup(const std::string& executableDir, CliOptions& opt)
    : m_ui(std::make_unique<CTerminalUserInteraction>())
{
    CWinPX920App& app = App();
    app.SetExecutableDir(executableDir);
    app.SetUi(m_ui.get());
    // Questions here are answered yes: converting a legacy container must
    // not replace a list of the project on that answer.
    SetConversionReplace(ConversionReplace::Refuse);
    if (const char* ini = std::getenv("PX920WIN_INI"); ini && *ini) app.Settings().Read(ini);
    if (opt.cyrillic) app.Settings().cyrillic = true;
    opt.cyrillic = app.Settings().cyrillic;
    RegisterBuiltInListKinds();
}

CCliStartup::~CCliStartup() { App().SetUi(nullptr); }
