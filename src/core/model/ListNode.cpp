/*
 * Implements the child array shared by every list node: ownership and order of children, command
 * enabling, column headers, collection for printing, and the clipboard block that copy writes and
 * paste reads back. Children are held as owned raw pointers in m_children and deleted on removal,
 * unload and destruction; DetachChild takes one out without deleting it. ChildChanged re-sorts and
 * refreshes the document after edits. Copy sums the whole block size first and checks each record
 * against GetRecordSize; paste parses the block with bounds checks, asks AcceptsPaste, then builds
 * children through CreateChildFromRecord.
 */
#include "model/ListNode.h"

#include <algorithm>

#include "listfile/ByteStream.h"
#include "model/Clipboard.h"
#include "model/DocumentLink.h"
#include "model/ProjectContext.h"
#include "util/ErrorInfo.h"
#include "util/StringTable.h"
#include "util/Strings.h"

// ------------------------------------------------------------ CListNode

CListNode::CListNode(CNode* parent, int imageIndex, std::string name)
    : CNode(parent, imageIndex, std::move(name)), m_clipFormat(0), m_loaded(0)
{
}

CListNode::~CListNode() { DestroyChildren(); }

void CListNode::DestroyChildren()
{
    // Children may look at their parent while they go; detach first.
    std::vector<CNode*> children;
    children.swap(m_children);
    for (CNode* c : children) delete c;
}

bool CListNode::IsCommandEnabled(int command, int selectedCount, int)
{
    const IProjectContext& context = GetContext();
    switch (command) {
    case CMD_DEVICE_LOAD:
    case CMD_DEVICE_READ:
    case CMD_DEVICE_DELETE:
        // Device load, read and delete need a selection; then, like directory and keyboard, they
        // need the device online with no link open.
        if (selectedCount == 0) return false;
        [[fallthrough]];
    case CMD_DEVICE_DIRECTORY:
    case CMD_KEYBOARD:
        return context.IsOnline() && !context.IsLinkOpen();
    case CMD_TEVOWIN:
    case CMD_PRINTER_FONT:
    case CMD_PAGE_SETUP:
    case CMD_PRINTER_SETUP:
        return true;
    case CMD_PRINT:
        return selectedCount != 0;
    case CMD_ONLINE_PICTURE:
    case CMD_ONLINE_SYMBOLS:
        return context.IsOnline() && context.IsLink3964R();
    default:
        return false;
    }
}

void CListNode::AddChild(CNode* node) { m_children.push_back(node); }

int CListNode::DeleteChild(CNode* node)
{
    int i = IndexOf(node);
    // A null or unknown node returns 0 and is neither removed nor deleted.
    if (i < 0) return 0;
    m_children.erase(m_children.begin() + i);
    delete node;
    return 1;
}

CNode* CListNode::DetachChild(CNode* node)
{
    int i = IndexOf(node);
    if (i < 0) return nullptr;
    m_children.erase(m_children.begin() + i);
    return node;
}

void CListNode::InsertChildAfter(CNode* node, int index)
{
    // An index out of range appends; otherwise the node goes right after it, e.g. index 0 puts it
    // at position 1.
    if (index < 0 || index >= GetChildCount())
        m_children.push_back(node);
    else
        m_children.insert(m_children.begin() + index + 1, node);
}

int CListNode::ChildChanged(CNode* child)
{
    if (child) {
        int i = IndexOf(child);
        if (i < 0) return -1;
        // Only the neighbours are compared: a child still in order against both is left in place,
        // so an edit that kept the order costs no sort. An unknown child returns -1 without a
        // refresh.
        bool outOfPlace = (i > 0 && child->Compare(*m_children[i - 1]) < 0) ||
                          (i + 1 < GetChildCount() && child->Compare(*m_children[i + 1]) > 0);
        if (outOfPlace) Sort();
    } else {
        Sort();
    }
    if (m_document) m_document->RefreshViews(0);
    return 0;
}

// A base list has nothing to write, so Save reports failure.
bool CListNode::Save() { return false; }

void CListNode::Unload()
{
    // Frees the children and marks the node unloaded and unmodified, so the next Load starts from
    // nothing and no pending change survives.
    DestroyChildren();
    m_loaded = 0;
    m_modified = 0;
}

void CListNode::Sort() {}

void CListNode::StableSort()
{
    auto less = [](const CNode* a, const CNode* b) { return a->Compare(*b) < 0; };
    // Lists mostly come in order from their files: then there is nothing to move.
    if (std::is_sorted(m_children.begin(), m_children.end(), less)) return;
    std::stable_sort(m_children.begin(), m_children.end(), less);
}

std::string CListNode::GetStatusText(int pane) const
{
    if (pane == 0) return TrimRight(GetContext().GetProjectName());
    return {};
}

uint16_t CListNode::GetNestedRecordSize() const
{
    // The 2-byte child count plus each child's record, e.g. three 10-byte records give 32, kept in
    // 16 bits.
    unsigned size = 2;
    for (CNode* c : m_children) size += c->GetRecordSize();
    return static_cast<uint16_t>(size);
}

std::string CListNode::GetClipboardFormatName() const { return {}; }

void CListNode::CollectPrintLists(std::vector<CListNode*>& lists)
{
    // User-symbol lists are skipped with their children. An unloaded list is loaded first so its
    // children count; only lists with children are added, each before its descendants.
    if (GetType() == NT_USER_SYMBOLS) return;
    if (!m_loaded) Load();
    if (!m_children.empty()) lists.push_back(this);
    for (CNode* c : m_children) {
        if (!c->IsList()) continue;
        auto* ln = static_cast<CListNode*>(c);
        ln->CollectPrintLists(lists);
        if (c->GetType() == NT_GSYMBOL) {
            // The G-symbol's single-symbol list is the one child kept outside m_children.
            if (CListNode* singles = ln->GetEinzelSymbolListe()) singles->CollectPrintLists(lists);
        }
    }
}

CListNode* CListNode::GetEinzelSymbolListe() { return nullptr; }

bool CListNode::HasOwnPrintLayout() const { return false; }

CNode* CListNode::CreateChildFromRecord(int, std::span<const uint8_t>) { return nullptr; }

int CListNode::IndexOf(const CNode* child) const
{
    if (!child) return -1;
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i] == child) return static_cast<int>(i);
    return -1;
}

std::string CListNode::GetColumnHeader(int column) const
{
    std::string all = GetColumnHeaders();
    size_t start = 0;
    // Skips one line feed per column: column 2 of "A\nB\nC" gives "C"; a column past the last
    // gives an empty text.
    for (int i = 0; i < column; ++i) {
        size_t nl = all.find('\n', start);
        if (nl == std::string::npos) return {};
        start = nl + 1;
    }
    size_t end = all.find('\n', start);
    return all.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool CListNode::ClipboardHasFormat(const IClipboard& clipboard)
{
    std::string name = GetClipboardFormatName();
    if (name.empty()) return false;
    m_clipFormat = RegisterClipboardFormat(name);
    return clipboard.HasFormat(name);
}

// The clipboard block: u16 count; per entry the record, then the nested size
// (0 for a child without children of its own) and the nested block.
bool CListNode::CopyToClipboard(IClipboard& clipboard, const std::vector<int>& selectedRows, CErrorInfo& err)
{
    std::string name = GetClipboardFormatName();
    if (name.empty()) return false;
    m_clipFormat = RegisterClipboardFormat(name);
    // The format is registered even when nothing is then copied.
    if (selectedRows.empty() || m_children.empty()) return false;

    // The size is summed before writing: 2 for the count, per row the record plus 2 for the
    // nested-size field, plus the nested block for a list. Two plain 10-byte records give 2 + 12 +
    // 12 = 26.
    size_t total = 2;
    for (int row : selectedRows) {
        CNode* c = GetChild(row);
        if (!c) return false;
        total += c->GetRecordSize() + 2u;
        if (c->IsList()) total += static_cast<const CListNode*>(c)->GetNestedRecordSize();
    }
    // A block of 65536 bytes or more is refused before anything is written, with 65535 reported as
    // the limit.
    if (total >= 65536) {
        err.Set(IDS_CLIPBOARD_TOO_BIG, 65535);
        return false;
    }

    std::vector<uint8_t> block;
    block.reserve(total);
    CByteWriter w;
    w.WriteU16(static_cast<uint16_t>(selectedRows.size()));
    block = std::move(w.Data());
    for (int row : selectedRows) {
        CNode* c = GetChild(row);
        size_t before = block.size();
        // Each record must write exactly GetRecordSize bytes, else the layout and the summed total
        // would disagree.
        if (!c->WriteRecord(block) || block.size() - before != c->GetRecordSize()) return false;
        if (c->IsList()) {
            auto* ln = static_cast<CListNode*>(c);
            uint16_t nested = ln->GetNestedRecordSize();
            // Nested size and child count are written low byte first; the nested size already
            // includes the count's two bytes.
            block.push_back(static_cast<uint8_t>(nested & 0xFF));
            block.push_back(static_cast<uint8_t>(nested >> 8));
            uint16_t n = static_cast<uint16_t>(ln->GetChildCount());
            block.push_back(static_cast<uint8_t>(n & 0xFF));
            block.push_back(static_cast<uint8_t>(n >> 8));
            for (CNode* gc : ln->m_children) {
                size_t b2 = block.size();
                if (!gc->WriteRecord(block) || block.size() - b2 != gc->GetRecordSize()) return false;
            }
        } else {
            // A zero nested size tells the reader that no nested block follows.
            block.push_back(0);
            block.push_back(0);
        }
    }
    // The written block must match the total summed beforehand.
    if (block.size() != total) return false;
    return clipboard.SetData(name, block);
}

bool CListNode::AcceptsPaste(const std::vector<ClipboardEntry>&) { return true; }

namespace {
// Reads the entries of a clipboard block. The block may come from another
// program: every step is bounds-checked, and a damaged block ends the list
// after the entries read so far.
std::vector<ClipboardEntry> ReadClipboardEntries(std::span<const uint8_t> block)
{
    std::vector<ClipboardEntry> entries;
    try {
        CByteReader in(block);
        uint16_t count = in.ReadU16();
        for (int i = 0; i < count; ++i) {
            size_t start = in.Position();
            // Every record begins with its own u16 size: it is read, then the position is reset so
            // the slice includes it. A size below 2 cannot hold even itself and ends the list.
            uint16_t size = in.ReadU16();
            if (size < 2) break;
            in.Seek(start);
            // The spans point into block, so entries are valid only while that block lives.
            entries.push_back({in.Sub(size).Data(), {}});
            uint16_t nestedSize = in.ReadU16();
            if (nestedSize == 0) continue;
            CByteReader nested = in.Sub(nestedSize);
            uint16_t n = nested.ReadU16();
            for (int j = 0; j < n; ++j) {
                size_t s2 = nested.Position();
                uint16_t rs = nested.ReadU16();
                if (rs < 2) break;
                nested.Seek(s2);
                entries.back().nested.push_back(nested.Sub(rs).Data());
            }
        }
    } catch (const std::exception&) {
        // A truncated block: keep what was read.
    }
    return entries;
}
}  // namespace

CNode* CListNode::PasteFromClipboard(IClipboard& clipboard, int firstSelected)
{
    // Cleared first so PasteRefused reflects only this call, also when it returns early.
    m_pasteRefused = false;
    std::string name = GetClipboardFormatName();
    if (name.empty()) return nullptr;
    m_clipFormat = RegisterClipboardFormat(name);
    std::vector<uint8_t> block;
    if (!clipboard.GetData(name, block)) return nullptr;

    std::vector<ClipboardEntry> entries = ReadClipboardEntries(block);
    // Refused as a whole before anything is created, so nothing changes
    // (nor is anything announced to the module).
    if (!AcceptsPaste(entries)) {
        m_pasteRefused = true;
        return nullptr;
    }
    CNode* last = nullptr;
    for (size_t i = 0; i < entries.size(); ++i) {
        // Entries follow one another after the first selected row: with firstSelected 4, entry 0
        // goes after row 4 and entry 1 after row 5; with -1 each is appended.
        int index = firstSelected < 0 ? -1 : firstSelected + static_cast<int>(i);
        CNode* child = CreateChildFromRecord(index, entries[i].record);
        last = child;
        if (entries[i].nested.empty() || !child || !child->IsList()) continue;
        auto* ln = static_cast<CListNode*>(child);
        for (size_t j = 0; j < entries[i].nested.size(); ++j)
            ln->CreateChildFromRecord(static_cast<int>(j) - 1, entries[i].nested[j]);
        // Each nested list is sorted once all its children exist, and this list once at the end,
        // rather than after every insertion.
        ln->ChildChanged(nullptr);
    }
    ChildChanged(nullptr);
    // The child of the last entry; null when nothing was pasted or that entry could not be
    // created.
    return last;
}

