/*
 * Keeps one composite list as a node whose children are CVerbundEintrag entries, each naming
 * another list file of the project by a 4-character base name. The constructor only probes whether
 * the list file exists. Load reads the file as consecutive 4-byte names and drops any name that is
 * invalid or whose entry is not valid, rewriting the file when it dropped some. Add, Remove and
 * CreateChildFromRecord edit the children and set m_modified, and Save writes the names back.
 * m_fileLength follows the sum of the children's lengths, and ChildChanged and Save pass changes
 * up to a list parent.
 */
#include "project/VerbundListe.h"

#include "listfile/ListFileBuffer.h"
#include "model/ProjectContext.h"
#include "util/ErrorInfo.h"
#include "util/FileException.h"
#include "util/FileSystem.h"
#include "util/Format.h"
#include "util/StringTable.h"
#include "util/Strings.h"

// --------------------------------------------------------- CVerbundListe

std::string CVerbundListe::BaseNameOf(int index)
{
    // Index 0 to 2 are the load composites and 3 to 5 the EPROM ones, which matches
    // IsLoadComposite's m_index < 3; any other index gives an empty string.
    static const char* names[] = {"LDAT1", "LDAT2", "LDAT3", "ROMGEN1", "ROMGEN2", "ROMGEN3"};
    return index >= 0 && index < 6 ? names[index] : std::string();
}

CVerbundListe::CVerbundListe(CListNode* root, int index) : CFileList(root, std::string()), m_index(index)
{
    const IProjectContext& project = GetContext();
    bool inProject = IsInProject();
    // Outside a project the bare base name is kept, and m_valid stays 0.
    m_fileName = inProject ? project.MakeFileName(BaseNameOf(index)) : BaseNameOf(index);
    // Each index has its own display name, taken from consecutive string ids.
    m_name = LoadString(63223 + index);
    m_valid = 0;
    if (inProject) {
        std::string found = project.FindFile(m_fileName);
        // An empty FindFile result means the file is absent; m_valid is set only for a regular
        // file, so a directory of that name still leaves it 0.
        auto st = found.empty() ? std::nullopt : fsx::Stat(project.GetDirectory() + found);
        if (st && st->isRegular) {
            m_valid = 1;
            m_fileDate = fsx::FormatFileTime(st->mtime);
        }
    }
}

CVerbundEintrag* CVerbundListe::Find(const std::string& baseName) const
{
    // The static_cast relies on every child being a CVerbundEintrag, which is what Add, Load and
    // CreateChildFromRecord create.
    for (CNode* c : m_children) {
        auto* e = static_cast<CVerbundEintrag*>(c);
        if (IEquals(e->GetBaseName(), baseName)) return e;
    }
    return nullptr;
}

bool CVerbundListe::Add(const std::string& baseName)
{
    // A name that is already present counts as success, and no duplicate is added.
    if (Find(baseName)) return true;
    if (!IsInProject() || baseName.empty() || !IsValidNamePart(baseName)) return false;
    // The entry decides its validity from the named file; an entry that is not valid is discarded
    // and the list stays unmodified.
    auto* e = new CVerbundEintrag(this, GetContext().MakeFileName(ToUpper(baseName)));
    if (!e->m_valid) {
        delete e;
        return false;
    }
    AddChild(e);
    m_modified = 1;
    return true;
}

bool CVerbundListe::Remove(const std::string& baseName)
{
    CVerbundEintrag* e = Find(baseName);
    if (!e) return false;
    DeleteChild(e);
    m_modified = 1;
    return true;
}

int CVerbundListe::TotalLength() const
{
    int total = 0;
    // Sums the children's m_fileLength; an empty list gives 0.
    for (CNode* c : m_children) total += static_cast<CFileList*>(c)->m_fileLength;
    return total;
}

int CVerbundListe::Compare(const CNode& other) const
{
    int t = other.GetType();
    // Composite lists are ordered by index, e.g. ROMGEN1 (3) comes after LDAT3 (2). They sort
    // before any node whose type lies in NT_SYSDATA..NT_STANDARD_TEXTS and after all other nodes.
    if (t == NT_COMPOSITE_LIST) return m_index - static_cast<const CVerbundListe&>(other).m_index;
    if (t >= NT_SYSDATA && t <= NT_STANDARD_TEXTS) return -1;
    return 1;
}

bool CVerbundListe::IsCommandEnabled(int command, int s, int first)
{
    switch (command) {
    case CMD_CLOSE:
    case CMD_SAVE:
    case CMD_CLOSE_PROJECT: return true;
    case CMD_DELETE:
    case CMD_COPY:
    // Delete, copy and cut need at least one selected entry; the commands listed below are always
    // off for a composite list.
    case CMD_CUT: return s > 0;
    case CMD_PASTE: return ClipboardHasFormat(GetContext().Clipboard());
    case CMD_NEW:
    case CMD_OPEN:
    case CMD_PROPERTIES:
    case CMD_DEVICE_LOAD:
    case CMD_DEVICE_READ:
    case CMD_DEVICE_DELETE:
    case CMD_EPROM:
    case CMD_PAKDAT:
    case CMD_ROMGEN:
    case 35: return false;
    default: return CListNode::IsCommandEnabled(command, s, first);
    }
}

int CVerbundListe::DeleteChild(CNode* node)
{
    if (IndexOf(node) < 0) return 0;
    // The length is computed before the base class removes the node, so the node's own length is
    // subtracted by hand. A node that is not a child returns 0 and leaves the length unchanged.
    m_fileLength = TotalLength() - static_cast<CFileList*>(node)->m_fileLength;
    return CListNode::DeleteChild(node);
}

int CVerbundListe::ChildChanged(CNode* child)
{
    // A null child stands for a change of the list itself and marks it modified. The length is
    // recomputed in either case, and the parent is told after the base class has handled the
    // change.
    if (!child) m_modified = 1;
    m_fileLength = TotalLength();
    int r = CListNode::ChildChanged(child);
    if (m_parent && m_parent->IsList()) static_cast<CListNode*>(m_parent)->ChildChanged(this);
    return r;
}

void CVerbundListe::Sort()
{
    StableSort();
}

bool CVerbundListe::Load()
{
    if (!IsInProject()) return false;
    const IProjectContext& project = GetContext();
    try {
        // Opening the buffer throws before DestroyChildren runs, so a failed open keeps the
        // present children.
        CListFileBuffer buffer(GetPath(), CListFileBuffer::modeRead);
        const std::vector<uint8_t>& data = buffer.Bytes();
        DestroyChildren();
        m_dropped.clear();
        // Each 4 bytes are one base name, and trailing bytes short of 4 are ignored; for example,
        // 10 bytes give 2 names.
        size_t n = data.size() / 4;
        for (size_t i = 0; i < n; ++i) {
            std::string base(reinterpret_cast<const char*>(&data[i * 4]), 4);
            // A base name with a path character could point outside the project: drop it.
            auto* e = IsValidNamePart(base) ? new CVerbundEintrag(this, project.MakeFileName(ToUpper(base))) : nullptr;
            if (e && e->m_valid) {
                AddChild(e);
            } else {
                delete e;
                // Dropped names are kept in m_dropped for the caller, and they mark the list
                // modified so that the file is rewritten below.
                m_dropped.push_back(base);
                m_modified = 1;
            }
        }
        // The length is summed only over the accepted entries.
        m_fileLength = TotalLength();
        Sort();
        m_loaded = 1;
    } catch (const CFileException&) {
        return false;
    }
    // The file no longer names what was dropped, unless the project is only being inspected.
    if (m_loaded && m_modified && !project.IsReadOnly()) Save();
    return m_loaded != 0;
}

bool CVerbundListe::Save()
{
    // A read-only project is never written, and the list stays modified.
    if (GetContext().IsReadOnly()) return false;
    try {
        CListFileBuffer buffer(GetPath(), CListFileBuffer::modeWrite);
        for (CNode* c : m_children) {
            std::string base = static_cast<CFileList*>(c)->GetBaseName();
            // A name of any other length would break the 4-byte layout that Load reads. The throw
            // lands in the catch below, so Save returns false with m_modified still set.
            if (base.size() != 4) CFileException::ThrowGeneric("composite entry name must have 4 characters");
            buffer.Writer().WriteChars(base);
        }
        buffer.Close();
    } catch (const CFileException&) {
        return false;
    }
    // These run only after a complete write: the flag is cleared, the file is marked present and
    // its date is taken from the file system.
    m_modified = 0;
    m_valid = 1;
    if (auto st = fsx::Stat(GetPath())) m_fileDate = fsx::FormatFileTime(st->mtime);
    // The parent list is notified through ChildChanged, just as this class's own ChildChanged
    // does.
    if (m_parent && m_parent->IsList()) static_cast<CListNode*>(m_parent)->ChildChanged(this);
    return true;
}

int CVerbundListe::GetColumnWidth(int column) const
{
    static const int widths[] = {7, 4, 30, 2, 18, 7};
    // There are six columns; any other column index gets width 1.
    return column >= 0 && column < 6 ? widths[column] : 1;
}

std::string CVerbundListe::GetStatusText(int pane) const
{
    // Pane 3 shows the summed length of the entries, panes 0 to 2 come from the base class, and
    // any other pane is empty.
    if (pane == 3) return FormatString(LoadString(64236), {static_cast<long>(TotalLength())});
    if (pane == 1 || pane == 2 || pane == 0) return CFileList::GetStatusText(pane);
    return {};
}

CNode* CVerbundListe::CreateChildFromRecord(int, std::span<const uint8_t> record)
{
    // The name starts at byte 2 and ends at the first 0 byte or the end of the record, e.g. bytes
    // ?,?,A,B,C,D,0 give ABCD. A record shorter than 3 bytes has no name.
    if (record.size() < 3) return nullptr;
    std::string base;
    for (size_t i = 2; i < record.size() && record[i] != 0; ++i) base += static_cast<char>(record[i]);
    CErrorInfo err;
    // A name that is already present is reported with 62101 and yields no node, unlike Add, which
    // treats it as success.
    if (Find(base)) {
        err.Set(62101, base);
        err.Report(GetContext().Ui());
        return nullptr;
    }
    CVerbundEintrag* e = nullptr;
    // Only a valid name of exactly 4 characters inside a project gets an entry; any other name, or
    // an entry that is not valid, is reported with 62100.
    if (IsInProject() && base.size() == 4 && IsValidNamePart(base))
        e = new CVerbundEintrag(this, GetContext().MakeFileName(ToUpper(base)));
    if (!e || !e->m_valid) {
        delete e;
        err.Set(62100, base);
        err.Report(GetContext().Ui());
        return nullptr;
    }
    AddChild(e);
    m_modified = 1;
    return e;
}

std::string CVerbundListe::GetColumnHeaders() const { return LoadString(64006); }
