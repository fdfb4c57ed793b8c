/*
 * Builds and maintains the project tree rooted at a directory. The constructor only probes the
 * system data list for the project's name and date. Load fills the root with categories, up to six
 * composite lists and the fixed lists, and converts legacy containers first when the project is
 * writable. The composite upkeep methods edit a composite's entries and save its file at once, and
 * changes to lists under the root reach the composite entries that name them through ChildChanged.
 * A ScanScope open on the root lets FindFile answer from one directory reading; Load holds one for
 * most of its work.
 */
#include "project/Projekt.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <clocale>
#include <ctime>

#include "project/VerbundListe.h"
#include "listfile/ByteStream.h"
#include "listfile/ListHeader.h"
#include "project/Category.h"
#include "project/ContainerConversion.h"
#include "project/ListKinds.h"
#include "util/DirectoryIndex.h"
#include "util/ErrorInfo.h"
#include "util/FileException.h"
#include "util/FileSystem.h"
#include "util/StringTable.h"
#include "util/Strings.h"
#include "util/UserInteraction.h"

namespace {
// Temporary files of a save that was killed are removed at the next open
// once they are this old; younger ones may belong to a save still running.
constexpr std::time_t kStaleTempFileAge = 60 * 60;

// The earlier of creation and last-write time; creation where the file system keeps it.
std::time_t ProjectTime(const std::string& path)
{
    // Starts from the last-write time, or 0 when the file cannot be stat'ed. A birth time replaces
    // it only when the kernel reports one that is positive and earlier: mtime 5000 and btime 4200
    // give 4200.
    std::time_t t = 0;
    if (auto st = fsx::Stat(path)) t = st->mtime;
#ifdef STATX_BTIME
    struct statx sx {};
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME, &sx) == 0 && (sx.stx_mask & STATX_BTIME) &&
        sx.stx_btime.tv_sec > 0 && sx.stx_btime.tv_sec < t)
        t = sx.stx_btime.tv_sec;
#endif
    return t;
}

// Order of the root's children: categories, composites by index, then the fixed lists.
int RootRank(const CNode* n)
{
    // Categories rank by their own type value, composites at 10 plus their index (10..15), fixed
    // lists at the rank their kind gives, and anything else at 30.
    int t = n->GetType();
    if (IsCategoryType(t)) return t;
    if (t == NT_COMPOSITE_LIST) return 10 + static_cast<const CVerbundListe*>(n)->m_index;
    const ListKind* kind = FindListKind(t);
    return kind && !kind->category ? kind->rootRank : 30;
}

// Whether every fixed list the user may add is there already.
bool AllCreatableListsPresent(const CProjekt& root)
{
    // Category kinds are skipped. One creatable fixed-list kind without a node under the root is
    // enough for false; with no creatable kind at all the result is true.
    for (const ListKind& k : ListKinds())
        if (!k.category && k.creatable && !root.FindFixedList(k.listType)) return false;
    return true;
}
}  // namespace

CProjekt::CProjekt(const std::string& directory, const std::string& extension, ProjectAccess access)
    : CListNode(nullptr, 0, std::string()), m_directory(fsx::WithSlash(directory)), m_extension(extension),
      m_access(access)
{
    // List dates follow the user's locale.
    std::setlocale(LC_TIME, "");
    // Stays 0 through every early return below, so a directory without a readable system data list
    // of type LTC_SYSDATA gives an invalid root.
    m_valid = 0;
    if (m_directory.empty()) m_directory = "./";
    if (m_extension.empty()) {
        m_extension = "920";
        // The probe for SDAT.920 picks the extension before the system data file name is built
        // with it.
        if (fsx::FindIgnoreCase(m_directory, "SDAT.920").empty()) m_extension = "SYS";
    }
    std::string found = fsx::FindIgnoreCase(m_directory, MakeFileName("SDAT"));
    if (found.empty()) return;
    std::string path = m_directory + found;
    std::vector<uint8_t> head;
    // Only the first 4 + 81 bytes are read, which is what ListHeader::Read parses here; when
    // ReadFileHead fails the root stays invalid.
    if (!fsx::ReadFileHead(path, 4 + 81, head)) return;
    try {
        CByteReader in(head);
        ListHeader h;
        h.Read(in);
        if (h.type != LTC_SYSDATA) return;
        m_name = h.project;
        m_date = fsx::FormatFileTime(ProjectTime(path));
        m_valid = 1;
    } catch (const CFileException&) {
        m_valid = 0;
    }
}

CProjekt::~CProjekt() { DestroyChildren(); }

std::string CProjekt::GetColumnText(int column) const { return column == 0 ? m_name : std::string(); }

// ------------------------------------------------------ context of the tree

IProjectContext* CProjekt::ProvidedContext() const { return const_cast<CProjekt*>(this); }
CProjekt* CProjekt::ProjectRoot() const { return const_cast<CProjekt*>(this); }

// Program-wide settings, link state, clipboard and dialogs are forwarded to the default context;
// the root holds none of them.
bool CProjekt::IsCyrillic() const { return DefaultProjectContext().IsCyrillic(); }
unsigned CProjekt::GetMaxDwNumber() const { return DefaultProjectContext().GetMaxDwNumber(); }
bool CProjekt::IsOnline() const { return DefaultProjectContext().IsOnline(); }
bool CProjekt::IsLinkOpen() const { return DefaultProjectContext().IsLinkOpen(); }
bool CProjekt::IsLink3964R() const { return DefaultProjectContext().IsLink3964R(); }
IClipboard& CProjekt::Clipboard() const { return DefaultProjectContext().Clipboard(); }
IUserInteraction& CProjekt::Ui() const { return DefaultProjectContext().Ui(); }
IProjectUi* CProjekt::ProjectUi() const { return DefaultProjectContext().ProjectUi(); }

std::string CProjekt::FindFile(const std::string& fileName) const
{
    // Without an open ScanScope each call reads the directory again to find a case-insensitive
    // match.
    if (!m_scan) return fsx::FindIgnoreCase(m_directory, fileName);
    std::string found = m_scan->Find(fileName);
    // A hit, an empty name or a name with a '/' is answered from the index alone. Only a plain
    // name missing from the index is checked on disk under its exact spelling.
    if (!found.empty() || fileName.empty() || fileName.find('/') != std::string::npos) return found;
    // A file written since the reading (a save or an import while the scope
    // is open) has the spelling it was written under.
    struct stat st {};
    return ::lstat((m_directory + fileName).c_str(), &st) == 0 ? fileName : std::string();
}

CProjekt::ScanScope::ScanScope(CProjekt& root) : m_root(root)
{
    // An inner scope reuses the outer reading and owns nothing, so its destructor leaves m_scan
    // alone; only the outermost scope clears it.
    if (m_root.m_scan) return;
    m_own = std::make_unique<CDirectoryIndex>(m_root.m_directory);
    m_root.m_scan = m_own.get();
}

CProjekt::ScanScope::~ScanScope()
{
    if (m_own) m_root.m_scan = nullptr;
}

int CProjekt::GetColumnWidth(int column) const
{
    static const int widths[] = {30, 8, 4, 18, 7};
    // Five columns; an index outside 0..4 gets width 0.
    return column >= 0 && column < 5 ? widths[column] : 0;
}

std::string CProjekt::GetColumnHeaders() const { return LoadString(64007); }

CCategory* CProjekt::GetCategory(int nodeType) const
{
    // A type that is not a category type matches nothing, so the result is null even when a child
    // of that type exists.
    for (CNode* c : m_children)
        if (c->GetType() == nodeType && IsCategoryType(nodeType))
            return static_cast<CCategory*>(c);
    return nullptr;
}

CFileList* CProjekt::GetComposite(int index) const
{
    // Indices outside 0..5 give null, as does a slot whose composite Load found invalid and
    // EnsureComposite has not created since.
    return index >= 0 && index < 6 ? m_composites[index] : nullptr;
}

CFileList* CProjekt::FindFixedList(int nodeType) const
{
    // The first five children are skipped: Sort ranks the categories, whose types the header gives
    // as 1..5, ahead of every other child. A root with five or fewer children gives null.
    for (size_t i = 5; i < m_children.size(); ++i)
        if (m_children[i]->GetType() == nodeType) return static_cast<CFileList*>(m_children[i]);
    return nullptr;
}

void CProjekt::Sort()
{
    // stable_sort keeps the load order of children with equal rank, such as two nodes that both
    // fall to rank 30.
    std::stable_sort(m_children.begin(), m_children.end(),
                     [](const CNode* a, const CNode* b) { return RootRank(a) < RootRank(b); });
}

bool CProjekt::IsCommandEnabled(int command, int s, int first)
{
    CNode* c = GetChild(first);
    const ListKind* kind = c ? FindListKind(c->GetType()) : nullptr;
    // Only fixed lists under the root (not a category's) are asked.
    if (kind && kind->category) kind = nullptr;
    // With exactly one fixed list selected, Delete and Properties follow its kind; otherwise they
    // are off. Print is on for any non-empty selection unless the first selected child is a fixed
    // list whose kind is not printable. New stays on while some creatable fixed list is missing.
    switch (command) {
    case CMD_NEW: return !AllCreatableListsPresent(*this);
    case CMD_OPEN: return s == 1;
    case CMD_CLOSE:
    case CMD_EPROM:
    case CMD_CLOSE_PROJECT: return true;
    case CMD_SAVE:
    case CMD_COPY:
    case CMD_PASTE:
    case CMD_CUT: return false;
    case CMD_DELETE: return s == 1 && kind && kind->deletable;
    case CMD_PROPERTIES: return s == 1 && kind && kind->hasProperties;
    case CMD_PAKDAT:
    case CMD_ROMGEN: return s != 0;
    case CMD_PRINT: return s != 0 && (!kind || kind->printable);
    default: return CListNode::IsCommandEnabled(command, s, first);
    }
}

int CProjekt::DeleteChild(CNode* node)
{
    // A node that is not a child of the root is refused with 0. So is any node whose type has no
    // fixed-list kind marked deletable.
    if (IndexOf(node) < 0) return 0;
    const ListKind* kind = FindListKind(node->GetType());
    if (!kind || kind->category || !kind->deletable) return 0;
    auto* list = static_cast<CFileList*>(node);
    // The file and its composite entries go first, while the node still supplies its path and base
    // name; the base-class delete then takes the node out of the tree.
    fsx::RemoveFile(list->GetPath());
    RemoveFromAllComposites(list->GetBaseName());
    return CListNode::DeleteChild(node);
}

bool CProjekt::Load()
{
    // Kinds are registered before any lookup. The earlier tree, the composite slots and the
    // dropped entries are cleared so that Load can run again on the same root.
    RegisterBuiltInListKinds();
    DestroyChildren();
    m_composites.fill(nullptr);
    m_dropped.clear();
    CErrorInfo err;
    IUserInteraction& ui = Ui();
    // Converting writes the lists and deletes the container: not while inspecting.
    const bool convert = !IsReadOnly();

    // One reading of the directory serves the whole tree; only the legacy
    // conversions, which write list files, make a second one necessary.
    auto scan = std::make_unique<ScanScope>(*this);
    // Removing what a killed save left behind is a write too.
    if (convert) fsx::RemoveStaleTempFiles(m_directory, scan->Index().Entries(), std::time(nullptr) - kStaleTempFileAge);
    bool converted = false;
    for (int category : CategoryTypes()) {
        const ListKind* kind = FindListKindOfCategory(category);
        // Only categories with both a legacy container name and a type code are converted, and
        // none when read-only. The first type code is the one each converted list must carry.
        if (!convert || kind->legacyContainer.empty() || kind->typeCodes.empty()) continue;
        if (FindFile(kind->legacyContainer).empty()) continue;
        converted = true;
        if (!ConvertContainer(kind->legacyContainer, static_cast<uint8_t>(kind->typeCodes.front()), kind->letter, err))
            err.Report(ui);
    }
    // The converted lists were written after the reading was taken, so the index is replaced. The
    // old scope must go first; otherwise the new one would find m_scan still set and reuse the
    // stale reading.
    if (converted) {
        scan.reset();
        scan = std::make_unique<ScanScope>(*this);
    }

    for (int t : CategoryTypes()) AddChild(new CCategory(this, t));

    // Each composite slot is probed by constructing it, and an invalid one is deleted with its
    // slot left null. Entries that a composite's Load dropped are recorded as the composite's base
    // name plus the member's name.
    for (int i = 0; i < 6; ++i) {
        auto* composite = new CVerbundListe(this, i);
        if (composite->m_valid) {
            AddChild(composite);
            m_composites[i] = composite;
            composite->Load();
            for (const std::string& base : composite->m_dropped)
                m_dropped.push_back({CVerbundListe::BaseNameOf(i), base});
        } else {
            delete composite;
        }
    }

    const std::vector<const ListKind*> fixed = FixedListKinds();
    for (const ListKind* k : fixed) {
        const ListFactory* factory = &k->factory;
        // A kind without a factory is skipped, and a list whose probe fails is deleted. So only
        // valid lists reach the tree and the ListTaken hook.
        if (!*factory) continue;
        CFileList* node = (*factory)(this, MakeFileName(k->baseName));
        if (node && node->m_valid) {
            AddChild(node);
            ListTaken(*node);
        } else {
            delete node;
        }
    }

    // Every category type was added above, so GetCategory returns a node here; the categories scan
    // while the index is still open.
    for (int t : CategoryTypes()) GetCategory(t)->Load();

    // PINHV.SYS is looked up while the index is open. The index is released before the conversion,
    // which saves composite files and removes PINHV.SYS.
    bool pinhv = convert && !FindFile("PINHV.SYS").empty();
    scan.reset();
    if (pinhv && !ConvertPinhv(err)) err.Report(ui);

    // Conversion failures are reported through the UI, and Load still returns true.
    m_loaded = 1;
    return true;
}

std::string CProjekt::DescribeDroppedEntries() const
{
    // The literal is split right after the \xE4 escape because the following 'd' is a hex digit
    // and would otherwise extend the escape. One line per entry follows, written as composite:
    // member.
    if (m_dropped.empty()) return {};
    std::string text = "Folgende Eintr\xE4ge wurden aus den Verbund-Dateien entfernt, weil ihre Liste fehlt oder "
                       "besch\xE4" "digt ist:";
    for (const DroppedCompositeEntry& d : m_dropped) text += "\n" + d.composite + ": " + d.baseName;
    return text;
}

// ------------------------------------------------------ composite upkeep

CFileList* CProjekt::EnsureComposite(int index)
{
    // A new composite is marked valid and loaded without reading any file, so it starts empty.
    // ChildChanged announces the new row; its file is first written by a later Finish.
    if (index < 0 || index > 5) return nullptr;
    if (m_composites[index]) return m_composites[index];
    auto* composite = new CVerbundListe(this, index);
    composite->m_valid = 1;
    composite->m_loaded = 1;
    m_composites[index] = composite;
    AddChild(composite);
    ChildChanged(composite);
    return composite;
}

namespace {
CVerbundListe* AsComposite(CFileList* f) { return static_cast<CVerbundListe*>(f); }

// Refreshes the composite's rows and then writes its file. The upkeep methods below call it only
// after a change.
void Finish(CVerbundListe* c)
{
    c->ChildChanged(nullptr);
    c->Save();
}
}  // namespace

bool CProjekt::IsInComposite(int index, const std::string& baseName) const
{
    CFileList* c = GetComposite(index);
    return c && AsComposite(c)->Find(baseName) != nullptr;
}

bool CProjekt::AddToComposite(int index, const std::string& baseName)
{
    return AddAllToComposite(index, {baseName});
}

bool CProjekt::RemoveFromComposite(int index, const std::string& baseName)
{
    return RemoveAllFromComposite(index, {baseName});
}

bool CProjekt::AddAllToComposite(int index, const std::vector<std::string>& names)
{
    // The composite is created if missing, so even an empty name list leaves an empty composite
    // node. Names already present count as done; any failed Add makes the result false. With {A,
    // B}, A present and B refused, the result is false and nothing is saved.
    auto* c = AsComposite(EnsureComposite(index));
    if (!c) return false;
    bool changed = false, all = true;
    for (const std::string& n : names) {
        if (c->Find(n)) continue;
        if (c->Add(n)) changed = true;
        else all = false;
    }
    if (changed) Finish(c);
    return all;
}

bool CProjekt::RemoveAllFromComposite(int index, const std::vector<std::string>& names)
{
    // Unlike adding, a missing composite is not created and the result is false. The result tells
    // whether any name was removed, and the file is saved only then.
    auto* c = AsComposite(GetComposite(index));
    if (!c) return false;
    bool changed = false;
    for (const std::string& n : names) changed |= c->Remove(n);
    if (changed) Finish(c);
    return changed;
}

void CProjekt::RemoveFromAllComposites(const std::string& baseName)
{
    // Every slot is tried. Empty slots return at once, and composites without the name are not
    // saved.
    for (int i = 0; i < 6; ++i) RemoveAllFromComposite(i, {baseName});
}

void CProjekt::RenameInComposites(const std::string& oldBase, const std::string& newBase)
{
    for (int i = 0; i < 6; ++i) {
        auto* c = AsComposite(GetComposite(i));
        // Only composites holding oldBase are touched: the entry is removed, re-added under
        // newBase, and the file is saved.
        if (!c || !c->Find(oldBase)) continue;
        c->Remove(oldBase);
        c->Add(newBase);
        Finish(c);
    }
}

int CProjekt::ChildChanged(CNode* child)
{
    // Categories and composites keep their own rows; a list of the root
    // (system data, standard texts) is named in composites.
    if (child && !child->IsFolder() && IsFileListType(child->GetType()))
        ListFileChanged(static_cast<CFileList*>(child)->GetBaseName());
    return CListNode::ChildChanged(child);
}

void CProjekt::ListFileChanged(const std::string& baseName)
{
    // Empty slots and composites not loaded yet are skipped.
    for (CFileList* c : m_composites) {
        if (!c || !c->m_loaded) continue;
        auto* composite = AsComposite(c);
        CVerbundEintrag* entry = composite->Find(baseName);
        if (!entry) continue;
        // The entry keeps its place (and its row its selection); only what
        // it read from the file is taken over.
        CVerbundEintrag fresh(composite, entry->m_fileName);
        entry->m_name = fresh.m_name;
        entry->m_fileLength = fresh.m_fileLength;
        entry->m_fileDate = fresh.m_fileDate;
        entry->m_displayConvert = fresh.m_displayConvert;
        entry->m_valid = fresh.m_valid;
        // The temporary entry probes the same file, so a file that has become unreadable also
        // turns the kept entry invalid.
        composite->ChildChanged(entry);
    }
}

void CProjekt::RefreshAfterOutsideWrite(const std::string& baseNameIn)
{
    // Kinds are looked up by the upper-cased name, so the caller may pass any case.
    std::string baseName = ToUpper(baseNameIn);
    const ListKind* kind = FindListKindOfName(baseName);
    if (kind && !kind->category && kind->creatable) {
        int type = kind->listType;
        CFileList* existing = FindFixedList(type);
        // A loaded fixed list keeps its node and contents. Only a missing or unloaded one is
        // probed again.
        if (existing && existing->m_loaded) return;
        const ListFactory* factory = FixedListFactory(type);
        if (!factory) return;
        // The base-class delete is used rather than this root's, so the list file and its
        // composite entries survive; only the stale node goes.
        if (existing) CListNode::DeleteChild(existing);
        CFileList* node = (*factory)(this, MakeFileName(baseName));
        if (node && node->m_valid) {
            AddChild(node);
            Sort();
            ChildChanged(node);
        } else {
            delete node;
            // A failed probe still signals a change without a child, since an old node may just
            // have been removed.
            ChildChanged(nullptr);
        }
        return;
    }
    // A name of a category kind is rescanned only when that category is loaded; an unknown name
    // changes nothing.
    int category = kind ? kind->category : 0;
    CCategory* cat = category ? GetCategory(category) : nullptr;
    if (cat && cat->m_loaded) cat->RescanFile(baseName);
}

// ------------------------------------------------- legacy containers

bool CProjekt::ConvertContainer(const std::string& containerName, uint8_t requiredType, char prefix, CErrorInfo& err)
{
    err.Clear();
    std::string path = fsx::ResolvePath(m_directory, containerName);
    std::vector<uint8_t> data;
    if (!fsx::ReadWholeFile(path, data)) {
        err.Set(IDS_FILE_ACCESS);
        return false;
    }
    // The first 384 bytes are the directory: 64 entries of 6 bytes each, as the loop below reads
    // them.
    if (data.size() < 384) {
        err.Set(IDS_INVALID_DATA, containerName);
        return false;
    }
    // Every entry is checked before anything is written: a container with a
    // bad entry converts nothing and stays, so a later open does not write
    // its first lists again over the ones the user has edited since.
    struct Converted {
        std::string fileName;
        const uint8_t* list;
        uint16_t length;
    };
    std::vector<Converted> lists;
    for (int e = 0; e < 64; ++e) {
        const uint8_t* entry = &data[e * 6];
        // Each entry holds a 3-byte identifier, a 16-bit start block and an 8-bit block count.
        // Blocks are 128 bytes, and a start block of 0 ends the directory.
        std::string identifier(reinterpret_cast<const char*>(entry), 3);
        size_t startBlock = GetU16(entry + 3);
        size_t blocks = entry[5];
        if (startBlock == 0) break;
        size_t offset = startBlock * 128, size = blocks * 128;
        // Start block 3 with 2 blocks gives offset 384 and size 256, so the data must hold at
        // least 640 bytes. A size under 3 leaves no room for the type byte and the 16-bit length.
        if (offset > data.size() || size > data.size() - offset || size < 3) {
            err.Set(IDS_INVALID_DATA, containerName);
            return false;
        }
        const uint8_t* list = &data[offset];
        // length is the byte count written out. It may be less than the blocks hold but never
        // more.
        uint16_t length = GetU16(list + 1);
        // An identifier with a path character would write outside the project.
        if (list[0] != requiredType || length > size || identifier.find('\0') != std::string::npos ||
            !IsValidNamePart(identifier)) {
            err.Set(IDS_INVALID_DATA, containerName);
            return false;
        }
        // The lists are written with the project's extension: under another
        // one the project would not show them once the container is gone.
        std::string fileName = MakeFileName(std::string(1, prefix) + ToUpper(identifier));
        // Two entries for one list: which one is meant cannot be told.
        for (const Converted& c : lists)
            if (c.fileName == fileName) {
                err.Set(IDS_INVALID_DATA, containerName);
                return false;
            }
        // Only pointers into data are kept, and data lives until the write loop below is done.
        // Prefix X and identifier ab1 give the base XAB1 before MakeFileName adds the extension.
        lists.push_back({fileName, list, length});
    }
    // A list of that name in the project is replaced only when the user says so.
    std::string existing;
    // All clashes are gathered first, so the user is asked once. The message lists them
    // comma-separated under their spelling on disk.
    for (const Converted& c : lists) {
        std::string onDisk = FindFile(c.fileName);
        if (!onDisk.empty()) existing += (existing.empty() ? "" : ", ") + onDisk;
    }
    if (!existing.empty()) {
        std::string text = "Die Datei " + containerName + " enth\xE4lt Listen, die im Projekt schon vorhanden sind: " + existing;
        // Unless the setting is Ask, nothing is replaced and the container stays unconverted.
        bool replace = GetConversionReplace() == ConversionReplace::Ask &&
                       Ui().MessageBox(text + ".\nSollen sie durch die Listen aus " + containerName + " ersetzt werden?",
                                       mb::YESNO | mb::ICONQUESTION) == IDYES;
        if (!replace) {
            err.SetFormatted(IDS_FILE_ACCESS, text + ".\n" + containerName + " wurde nicht umgesetzt und bleibt im Projektverzeichnis.");
            return false;
        }
    }
    // The container is removed only after every write has succeeded, so a failed write leaves it
    // in place.
    for (const Converted& c : lists) {
        if (!fsx::WriteFileAtomic(fsx::ResolvePath(m_directory, c.fileName), c.list, c.length)) {
            err.Set(IDS_FILE_ACCESS);
            return false;
        }
    }
    if (!fsx::RemoveFile(path)) {
        err.Set(IDS_FILE_ACCESS);
        return false;
    }
    return true;
}

bool CProjekt::ConvertPinhv(CErrorInfo& err)
{
    err.Clear();
    std::string path = fsx::ResolvePath(m_directory, "PINHV.SYS");
    std::vector<uint8_t> data;
    if (!fsx::ReadWholeFile(path, data)) {
        err.Set(IDS_FILE_ACCESS);
        return false;
    }
    // The tables start at byte 847, where the reader seeks below. Byte 0 and the 16-bit field at
    // 35 must match before anything is parsed.
    if (data.size() < 847 || data[0] != 0 || GetU16(&data[35]) != 810) {
        err.Set(IDS_INVALID_DATA, std::string("PINHV.SYS"));
        return false;
    }
    std::vector<std::vector<std::string>> tables(8);
    try {
        CByteReader in(data);
        in.Seek(847);
        for (int t = 0; t < 8; ++t) {
            // Each of the eight tables is a 16-bit byte count followed by count/81 records of 81
            // bytes. A count of 405 gives 5 records; the first two are skipped and three are read.
            uint16_t n = in.ReadU16();
            for (int r = 0; r < n / 81; ++r) {
                uint8_t record[81];
                in.ReadBytes(record, 81);
                if (r < 2) continue;
                // record[0] is the text length, capped at the 80 bytes that follow. Only texts of
                // at least 8 bytes contribute, and they give their bytes 4..7 as a base name.
                size_t len = std::min<size_t>(record[0], 80);
                std::string text(reinterpret_cast<const char*>(record + 1), len);
                if (text.size() >= 8) tables[t].push_back(text.substr(4, 4));
            }
        }
    } catch (const CFileException&) {
        err.Set(IDS_FILE_ACCESS);
        return false;
    }
    // Tables 0 and 1 are never used. Tables 2..7 feed composites 3, 4, 5, 0, 1 and 2 in that
    // order, and each composite is saved as it changes.
    static const int compositeOf[8] = {-1, -1, 3, 4, 5, 0, 1, 2};
    for (int t = 2; t < 8; ++t)
        if (!tables[t].empty()) AddAllToComposite(compositeOf[t], tables[t]);
    // The file is removed once the composites are updated; the add results do not affect this.
    if (!fsx::RemoveFile(path)) {
        err.Set(IDS_FILE_ACCESS);
        return false;
    }
    return true;
}

bool TestProject(const std::string& directory, std::string& name)
{
    // Builds a default root: the extension is chosen as in the constructor and only the system
    // data header is read. Nothing is loaded or written.
    CProjekt root(directory);
    if (!root.m_valid) {
        name.clear();
        return false;
    }
    name = TrimRight(root.m_name);
    return true;
}
