#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/Node.h"
#include "model/ProjectContext.h"

class CCategory;
class CDirectoryIndex;
class CErrorInfo;
struct CKennungVerwendung;

// How a project is opened. ReadWrite is the desktop's way: opening repairs
// what it finds (composite entries whose list is missing or damaged are
// dropped from their files, legacy containers are converted). ReadOnly is
// for inspecting: the tree is built the same way but no file is written.
enum class ProjectAccess { ReadWrite, ReadOnly };

// A composite entry left out when the project was opened: its list is
// missing or damaged.
struct DroppedCompositeEntry {
    std::string composite;  // base name of the composite list, e.g. LDAT1
    std::string baseName;   // the member it named
};

// The project root: a directory holding a system data list and the list files.
// It is the context of every node of its tree; what belongs to the program
// rather than the project (settings, clipboard, dialogs, the link) it takes
// from the default context.
class CProjekt : public CListNode, public IProjectContext {
public:
    // extension empty: "920" when SDAT.920 exists, otherwise "SYS".
    CProjekt(const std::string& directory, const std::string& extension = {},
             ProjectAccess access = ProjectAccess::ReadWrite);
    ~CProjekt() override;

    int GetType() const override { return NT_PROJEKT; }
    std::string GetColumnText(int column) const override;
    bool IsCommandEnabled(int command, int selectedCount, int firstSelected) override;
    int DeleteChild(CNode* node) override;
    // A list directly under the root changed (a save, a read): the
    // composite lists show its new length and date too.
    int ChildChanged(CNode* child) override;
    bool Load() override;
    void Sort() override;
    int GetColumnCount() const override { return 5; }
    int GetColumnWidth(int column) const override;
    std::string GetColumnHeaders() const override;

    // IProjectContext
    const std::string& GetDirectory() const override { return m_directory; }  // ends with '/'
    const std::string& GetProjectName() const override { return m_name; }
    const std::string& GetExtension() const override { return m_extension; }
    bool IsReadOnly() const override { return m_access == ProjectAccess::ReadOnly; }
    bool IsCyrillic() const override;
    unsigned GetMaxDwNumber() const override;
    bool IsOnline() const override;
    bool IsLinkOpen() const override;
    bool IsLink3964R() const override;
    IClipboard& Clipboard() const override;
    IUserInteraction& Ui() const override;
    IProjectUi* ProjectUi() const override;
    void RenameInComposites(const std::string& oldBase, const std::string& newBase) override;
    void RemoveFromAllComposites(const std::string& baseName) override;

    const std::string& GetDate() const { return m_date; }
    std::string FindFile(const std::string& fileName) const override;
    CProjekt* ProjectRoot() const override;

    // While one exists, the name look-ups of the project (FindFile, PathOf,
    // the category scans) use one reading of the directory instead of
    // reading it again for every name; a name the reading does not hold is
    // still found under the spelling asked for (files the program writes
    // meanwhile). Scopes nest; the outermost reads.
    class ScanScope {
    public:
        explicit ScanScope(CProjekt& root);
        ~ScanScope();
        ScanScope(const ScanScope&) = delete;
        ScanScope& operator=(const ScanScope&) = delete;
        const CDirectoryIndex& Index() const { return *m_root.m_scan; }

    private:
        CProjekt& m_root;
        std::unique_ptr<CDirectoryIndex> m_own;
    };

    // Called for each list that Load takes into the tree (the lists of the
    // categories and of the root) right after its probe, while what the
    // probe read is still in hand: a check of every list then reads each
    // file once. Empty: nothing is called.
    using ListTakenHook = std::function<void(CFileList& list)>;
    void SetListTakenHook(ListTakenHook hook) { m_listTaken = std::move(hook); }
    void ListTaken(CFileList& list)
    {
        if (m_listTaken) m_listTaken(list);
    }

    // The composite entries the last Load left out, in composite order.
    const std::vector<DroppedCompositeEntry>& GetDroppedEntries() const { return m_dropped; }
    // The notice that names them for the user (display bytes); empty when none.
    std::string DescribeDroppedEntries() const;

    CCategory* GetCategory(int nodeType) const;  // 1..5
    CFileList* GetComposite(int index) const;    // 0..5, null when missing
    CFileList* FindFixedList(int nodeType) const;  // searched from position 5 on

    // Composite upkeep.
    bool IsInComposite(int index, const std::string& baseName) const;
    bool AddToComposite(int index, const std::string& baseName);
    bool RemoveFromComposite(int index, const std::string& baseName);
    bool AddAllToComposite(int index, const std::vector<std::string>& names);
    bool RemoveAllFromComposite(int index, const std::vector<std::string>& names);
    // Creates composite list index when it does not exist (valid, loaded, empty).
    CFileList* EnsureComposite(int index);

    // A file was written from outside the tree (a list read from the module).
    void RefreshAfterOutsideWrite(const std::string& baseName);
    // The file of a list changed on disk: the composite entries naming it
    // read its length, date and name again and their rows are refreshed.
    void ListFileChanged(const std::string& baseName);

    // Legacy container conversion (LISA.SYS, PROP.SYS, PINHV.SYS).
    bool ConvertContainer(const std::string& containerName, uint8_t requiredType, char prefix, CErrorInfo& err);
    bool ConvertPinhv(CErrorInfo& err);

    std::string m_directory;
    std::string m_extension;
    std::string m_date;
    std::array<CFileList*, 6> m_composites {};

protected:
    ProjectAccess m_access;
    std::vector<DroppedCompositeEntry> m_dropped;

    IProjectContext* ProvidedContext() const override;

private:
    const CDirectoryIndex* m_scan = nullptr;  // the reading of the open ScanScope
    ListTakenHook m_listTaken;
};

// Project test: true and the name without trailing blanks when dir holds a project.
bool TestProject(const std::string& directory, std::string& name);
