/*
 * Implements a category folder of the project tree. It loads the category's list files from the
 * directory scan and keeps them sorted. It also keeps two derived structures in step with the
 * children array: a base-name index for look-ups, and a per-list length map behind the total shown
 * in the category's row. AddChild, ReplaceChild, DeleteChild, RescanFile and ChildChanged each
 * update or invalidate both structures. A process-wide text-group reference finder is also kept
 * here.
 */
#include "project/Category.h"

#include <algorithm>

#include "model/DocumentLink.h"
#include "project/ListKinds.h"
#include "project/Projekt.h"
#include "util/DirectoryIndex.h"
#include "util/FileSystem.h"
#include "util/StringTable.h"
#include "util/Strings.h"

namespace {
// A function-local static, so the finder exists on first use whatever the order of static
// initialisation across files.
TextGroupReferenceFinder& Finder()
{
    static TextGroupReferenceFinder finder;
    return finder;
}
}  // namespace

void SetTextGroupReferenceFinder(TextGroupReferenceFinder finder) { Finder() = std::move(finder); }

// Null while no finder has been set, since an empty std::function tests false.
const TextGroupReferenceFinder* GetTextGroupReferenceFinder() { return Finder() ? &Finder() : nullptr; }

CCategory::CCategory(CNode* root, int nodeType) : CListNode(root, 1, std::string()), m_type(nodeType)
{
    if (const ListKind* kind = FindListKindOfCategory(nodeType)) {
        m_name = LoadString(kind->categoryNameId);
        m_pattern = kind->pattern;
    }
}

std::string CCategory::GetColumnText(int column) const
{
    switch (column) {
    case 0: return m_name;
    case 1: return m_pattern;
    case 3: {
        CProjekt* root = GetRoot();
        return root ? root->GetDate() : std::string();
    }
    case 4: return std::to_string(m_totalLength);
    default: return {};
    }
}

// Categories stand first under the root, in their type order.
int CCategory::Compare(const CNode& other) const
{
    int t = other.GetType();
    if (IsCategoryType(t)) return m_type - t;
    return -1;
}

bool CCategory::IsCommandEnabled(int command, int s, int first)
{
    const ListKind* kind = FindListKindOfCategory(m_type);
    // For a shippedOnly kind, new, open, properties and delete are off, EPROM defers to the base
    // class and device directory is always on. For any other kind, EPROM is always on and device
    // directory defers.
    const bool options = kind && kind->shippedOnly;
    switch (command) {
    case CMD_NEW: return !options;
    case CMD_OPEN:
    case CMD_PROPERTIES: return !options && s == 1;
    case CMD_CLOSE:
    case CMD_CLOSE_PROJECT: return true;
    case CMD_EPROM: return options ? CListNode::IsCommandEnabled(command, s, first) : true;
    case CMD_SAVE:
    case CMD_COPY:
    case CMD_PASTE:
    case CMD_CUT: return false;
    case CMD_DELETE: return !options && s != 0;
    case CMD_DEVICE_DIRECTORY: return options ? true : CListNode::IsCommandEnabled(command, s, first);
    case CMD_PAKDAT:
    case CMD_ROMGEN: return s != 0;
    default: return CListNode::IsCommandEnabled(command, s, first);
    }
}

int CCategory::GetColumnWidth(int column) const
{
    static const int widths[] = {32, 7, 4, 18, 7};
    return column >= 0 && column < 5 ? widths[column] : 0;
}

std::string CCategory::GetColumnHeaders() const { return LoadString(63354); }

void CCategory::RecalcTotalLength()
{
    // Rebuilds both the total and the per-list map from scratch, so afterwards the map's size
    // equals the child count, which Recount relies on.
    m_totalLength = 0;
    m_counted.clear();
    m_counted.reserve(m_children.size());
    for (CNode* c : m_children) {
        int length = static_cast<CFileList*>(c)->m_fileLength;
        m_counted[c] = length;
        m_totalLength += length;
    }
}

void CCategory::Recount(CNode* child)
{
    // Children may have been removed or added past AddChild and DeleteChild:
    // then only a full sum is right.
    auto it = m_counted.find(child);
    // A size mismatch or an unknown child means the map no longer mirrors the array. Otherwise
    // only the difference counts: a list recorded at 100 that now has 140 adds 40 to the total.
    if (m_counted.size() != m_children.size() || it == m_counted.end()) {
        RecalcTotalLength();
        return;
    }
    int length = static_cast<CFileList*>(child)->m_fileLength;
    m_totalLength += length - it->second;
    it->second = length;
}

void CCategory::Uncount(CNode* child)
{
    auto it = m_counted.find(child);
    if (it == m_counted.end()) {
        // Out of step already: the next change sums all lists again.
        m_totalLength -= static_cast<const CFileList*>(child)->m_fileLength;
        m_counted.clear();
        return;
    }
    m_totalLength -= it->second;
    m_counted.erase(it);
}

int CCategory::ChildChanged(CNode* child)
{
    int index = -1;
    if (child) {
        // The index answers directly when the child kept its name; a linear search covers the
        // rest.
        index = m_byBaseName.PositionOf(m_children, child);
        if (index < 0) {
            // Not under its name in the index: renamed, or not a child at all.
            index = IndexOf(child);
            // The search found it but the index did not, so its name changed and the index must
            // rebuild.
            if (index >= 0) m_byBaseName.Invalidate();
        }
        if (index < 0) return -1;
        Recount(child);
        // A child still in order against both neighbours stays put, so a change that only alters a
        // length moves nothing.
        bool outOfPlace = (index > 0 && child->Compare(*m_children[index - 1]) < 0) ||
                          (index + 1 < GetChildCount() && child->Compare(*m_children[index + 1]) > 0);
        if (outOfPlace) MoveIntoPlace(static_cast<size_t>(index));
    } else {
        // With no child given, everything is redone: index, total and order.
        m_byBaseName.Invalidate();
        RecalcTotalLength();
        Sort();
    }
    if (m_document) m_document->RefreshViews(0);
    CProjekt* root = GetRoot();
    if (!root) return 0;
    if (child) root->ListFileChanged(static_cast<CFileList*>(child)->GetBaseName());
    // The category's own row in the project window shows the total length.
    if (m_parent == root && root->m_document) root->m_document->RefreshViews(root->IndexOf(this) + 1);
    return 0;
}

void CCategory::Sort()
{
    StableSort();
    m_byBaseName.Invalidate();
}

void CCategory::AddChild(CNode* node)
{
    CListNode::AddChild(node);
    m_byBaseName.Added(m_children);
    // The map takes the new node at length 0 and Recount then adds its real length, but only when
    // the map mirrored the array before the add. A duplicate or a mismatch sums everything again.
    if (m_counted.size() + 1 == m_children.size() && m_counted.emplace(node, 0).second)
        Recount(node);
    else
        RecalcTotalLength();
}

bool CCategory::ReplaceChild(CFileList* old, CFileList* node)
{
    int index = m_byBaseName.PositionOf(m_children, old);
    if (index < 0) index = IndexOf(old);
    if (index < 0) return false;
    Uncount(old);
    // The index keeps its position when the name is the same but for case.
    if (!IEquals(old->GetBaseName(), node->GetBaseName())) m_byBaseName.Invalidate();
    // The node takes the old slot as it is. RescanFile calls ChildChanged afterwards, which moves
    // the node if it is out of place.
    m_children[static_cast<size_t>(index)] = node;
    node->m_parent = this;
    delete old;
    if (m_counted.size() + 1 == m_children.size() && m_counted.emplace(node, 0).second)
        Recount(node);
    else
        RecalcTotalLength();
    return true;
}

void CCategory::MoveIntoPlace(size_t index)
{
    // Erasing first lets is_sorted test the rest. upper_bound then places the child after any
    // equal ones, keeping their order.
    auto less = [](const CNode* a, const CNode* b) { return a->Compare(*b) < 0; };
    CNode* child = m_children[index];
    m_children.erase(m_children.begin() + static_cast<long>(index));
    // One list out of place among sorted ones (one that joined or was
    // renamed) moves to its place; anything else is sorted as a whole.
    if (std::is_sorted(m_children.begin(), m_children.end(), less)) {
        m_children.insert(std::upper_bound(m_children.begin(), m_children.end(), child, less), child);
        m_byBaseName.Invalidate();
    } else {
        m_children.insert(m_children.begin() + static_cast<long>(index), child);
        Sort();
    }
}

CFileList* CCategory::MakeChild(const std::string& fileName)
{
    const ListFactory* factory = CategoryFactory(m_type);
    if (!factory) return nullptr;
    CFileList* node = (*factory)(this, fileName);
    if (!node) return nullptr;
    // A factory may construct a node that rejects the file; that node is deleted instead of being
    // added.
    if (!node->m_valid) {
        delete node;
        return nullptr;
    }
    return node;
}

CFileList* CCategory::CreateChild(const std::string& fileName)
{
    CFileList* node = MakeChild(fileName);
    if (node) AddChild(node);
    return node;
}

bool CCategory::Load()
{
    CProjekt* root = GetRoot();
    if (!root) return false;
    DestroyChildren();
    m_byBaseName.Invalidate();
    m_counted.clear();
    m_totalLength = 0;
    if (CategoryFactory(m_type)) {
        // The root's reading of the directory when it is building the tree, else one of our own.
        CProjekt::ScanScope scan(*root);
        std::string pattern = m_pattern + "." + root->GetExtension();
        // Two spellings of one name on a case-sensitive disk: the first one counts.
        for (const fsx::DirEntry& e : scan.Index().MatchFiles(pattern)) {
            // Only eight-character names are category files, the same length FindRefusedFiles
            // checks.
            if (e.name.size() != 8) continue;
            if (CFileList* list = CreateChild(ToUpper(e.name))) root->ListTaken(*list);
        }
        if (const ListKind* kind = FindListKindOfCategory(m_type)) {
            for (const std::string& base : kind->moreBaseNames) {
                std::string more = root->MakeFileName(base);
                // A kind's extra base names are taken whenever their file exists, without the
                // length check.
                if (!root->FindFile(more).empty())
                    if (CFileList* list = CreateChild(ToUpper(more))) root->ListTaken(*list);
            }
        }
    }
    RecalcTotalLength();
    Sort();
    m_loaded = 1;
    return true;
}

CFileList* CCategory::FindByBaseName(const std::string& baseName) const { return m_byBaseName.Find(m_children, baseName); }

bool CCategory::IsBaseNameTaken(const std::string& baseName, const CNode* self) const
{
    // With self null, any list holding the name makes it taken.
    if (CFileList* other = FindByBaseName(baseName)) return other != self;
    // Not in the tree: a file on disk is no list's own but a stranger's.
    return !GetContext().FindFile(GetContext().MakeFileName(baseName)).empty();
}

void CCategory::RescanFile(const std::string& baseName)
{
    CProjekt* root = GetRoot();
    if (!root) return;
    CFileList* existing = FindByBaseName(baseName);
    // A loaded list keeps its in-memory state; only unloaded or unknown lists follow the disk.
    if (existing && existing->m_loaded) return;
    std::string fileName = root->MakeFileName(baseName);
    std::string found = fsx::FindIgnoreCase(root->GetDirectory(), fileName);
    CFileList* node = nullptr;
    // The file must exist under some spelling, be eight characters long and not be a directory;
    // otherwise the existing node is removed below.
    if (!found.empty() && found.size() == 8 && !fsx::IsDirectory(root->GetDirectory() + found))
        node = MakeChild(ToUpper(found));
    if (node) {
        // The new node takes the old one's place, or joins.
        if (!existing || !ReplaceChild(existing, node)) AddChild(node);
        ChildChanged(node);
        return;
    }
    if (existing) {
        Uncount(existing);
        CListNode::DeleteChild(existing);
        m_byBaseName.Invalidate();
    }
    ChildChanged(nullptr);
}

int CCategory::DeleteChild(CNode* node)
{
    int index = IndexOf(node);
    if (index < 0) return 0;
    CProjekt* root = GetRoot();
    auto* list = static_cast<CFileList*>(node);

    // A kind's confirmDelete hook can veto the delete, and it is consulted only when the category
    // has a project root.
    if (const ListKind* kind = FindListKindOfCategory(m_type); kind && kind->confirmDelete && root)
        if (!kind->confirmDelete(*this, *list)) return 0;

    if (root) {
        // Without a root nothing on disk or in composites is touched; the node still leaves the
        // tree.
        fsx::RemoveFile(list->GetPath());
        root->RemoveFromAllComposites(list->GetBaseName());
    }
    Uncount(list);
    m_byBaseName.Invalidate();
    return CListNode::DeleteChild(node);
}
