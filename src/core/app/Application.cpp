#include "app/Application.h"

#include "model/Clipboard.h"
#include "util/Charset.h"
#include "project/Projekt.h"
#include "util/FileSystem.h"
#include "util/Strings.h"
#include "util/UserInteraction.h"

namespace {
// Where an installation below a prefix (/usr/bin/px920) keeps its 920/ and HLP/.
constexpr const char* kDataSubdir = "share/px920win/";
}  // namespace

CWinPX920App::CWinPX920App()
    : m_defaultUi(std::make_unique<CSilentUserInteraction>()),
      m_defaultClipboard(std::make_unique<CMemoryClipboard>()),
      m_ui(m_defaultUi.get()),
      m_clipboard(m_defaultClipboard.get())
{
}

CWinPX920App::~CWinPX920App()
{
    // The project's nodes may still ask for the context while they go.
    m_project.reset();
    if (&DefaultProjectContext() == this) SetDefaultProjectContext(nullptr);
}

void CWinPX920App::SetExecutableDir(const std::string& exeDirIn)
{
    m_exeDir = exeDirIn;
    if (!m_exeDir.empty() && m_exeDir.back() != '/') m_exeDir += '/';
    m_installRoot.clear();
    // Only a directory named "bin" counts; "/cabin/" ends with the same letters
    // but has no installation above it.
    if (m_exeDir.size() > 4 && IEndsWith(m_exeDir, "/bin/"))
        m_installRoot = m_exeDir.substr(0, m_exeDir.size() - 4);
    // An installation below a prefix (/usr/bin, /usr/share/px920win) keeps the
    // templates and the help in the data directory; the build tree keeps them
    // beside bin/.
    if (!m_installRoot.empty() && !fsx::IsDirectory(m_installRoot + "920") &&
        fsx::IsDirectory(m_installRoot + kDataSubdir))
        m_installRoot += kDataSubdir;
}

std::string CWinPX920App::TemplateDir() const { return m_installRoot + "920/"; }

std::string CWinPX920App::HelpDir() const
{
    return m_installRoot.empty() ? m_exeDir + "HLP/" : m_installRoot + "HLP/";
}

void CWinPX920App::SetUi(IUserInteraction* ui) { m_ui = ui ? ui : m_defaultUi.get(); }

void CWinPX920App::SetClipboard(IClipboard* clipboard)
{
    m_clipboard = clipboard ? clipboard : m_defaultClipboard.get();
}

void CWinPX920App::SetProject(std::unique_ptr<CProjekt> project) { m_project = std::move(project); }

CWinPX920App& App()
{
    static CWinPX920App app;
    // The one application object, not any other instance, answers for nodes outside a project.
    [[maybe_unused]] static const bool installed = (SetDefaultProjectContext(&app), true);
    return app;
}

namespace {
// The application is the default context from the start, not only once
// someone has asked for it.
[[maybe_unused]] const bool kApplicationIsDefaultContext = (App(), true);
}  // namespace

std::string ToDisplayCharset(const std::string& device) { return ToDisplayCharset(device, App().IsCyrillic()); }
std::string ToDeviceCharset(const std::string& display) { return ToDeviceCharset(display, App().IsCyrillic()); }
std::string FirstCharNotInDeviceSet(const std::string& utf8) { return FirstCharNotInDeviceSet(utf8, App().IsCyrillic()); }
