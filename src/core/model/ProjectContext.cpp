/*
 * Supplies the fallback context for nodes outside a project, and the file-lookup helpers every
 * context shares. A process-wide neutral context answers with empty strings, false flags, a MAX DW
 * number of 255, an in-memory clipboard and a silent user interaction. Once
 * SetDefaultProjectContext installs a context, DefaultProjectContext returns it instead. Both
 * singletons are function-local statics, built on first use.
 */
#include "model/ProjectContext.h"

#include "model/Clipboard.h"
#include "util/FileSystem.h"
#include "util/UserInteraction.h"

namespace {
// Answers for nodes that belong to no project while no application is there.
class CNeutralContext : public IProjectContext {
public:
    const std::string& GetDirectory() const override { return m_empty; }
    const std::string& GetProjectName() const override { return m_empty; }
    const std::string& GetExtension() const override { return m_empty; }
    bool IsReadOnly() const override { return false; }
    bool IsCyrillic() const override { return false; }
    unsigned GetMaxDwNumber() const override { return kDefaultMaxDw; }
    bool IsOnline() const override { return false; }
    bool IsLinkOpen() const override { return false; }
    bool IsLink3964R() const override { return false; }
    IClipboard& Clipboard() const override { return m_clipboard; }
    IUserInteraction& Ui() const override { return m_ui; }
    IProjectUi* ProjectUi() const override { return nullptr; }
    void RenameInComposites(const std::string&, const std::string&) override {}
    void RemoveFromAllComposites(const std::string&) override {}

private:
    static constexpr unsigned kDefaultMaxDw = 255;
    // The three string getters return references to this member, so it must outlive their callers;
    // as part of a static object it does.
    std::string m_empty;
    // mutable because the const getters hand out non-const references.
    mutable CMemoryClipboard m_clipboard;
    mutable CSilentUserInteraction m_ui;
};

CNeutralContext& Neutral()
{
    static CNeutralContext neutral;
    return neutral;
}

// Returns a reference to the pointer so SetDefaultProjectContext can overwrite it;
// DefaultProjectContext reads it on every call, so a change takes effect at once.
IProjectContext*& Installed()
{
    static IProjectContext* installed = nullptr;
    return installed;
}
}  // namespace

std::string IProjectContext::FindFile(const std::string& fileName) const
{
    return fsx::FindIgnoreCase(GetDirectory(), fileName);
}

std::string IProjectContext::PathOf(const std::string& fileName) const
{
    std::string found = FindFile(fileName);
    // Uses the name as given when no case-insensitive match exists, so a file not yet on disk
    // still gets a path in the directory.
    return fsx::JoinPath(GetDirectory(), found.empty() ? fileName : found);
}

IProjectContext& DefaultProjectContext()
{
    IProjectContext* installed = Installed();
    return installed ? *installed : Neutral();
}

void SetDefaultProjectContext(IProjectContext* context) { Installed() = context; }
