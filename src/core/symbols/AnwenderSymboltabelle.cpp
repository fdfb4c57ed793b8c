/*
 * Keeps the user symbol table in memory and on disk. The constructor only probes the file header
 * to set m_valid. Load parses the whole image through ParseFile, Save writes the image Serialize
 * builds, and MakeEmpty starts a table without a file. ParseFile and MakeEmpty both pad the
 * children to 128 entries, and SetSymbolCount keeps each entry's m_valid in step with the count.
 */
#include "symbols/AnwenderSymboltabelle.h"

#include <algorithm>

#include "listfile/ByteStream.h"
#include "listfile/ListHeader.h"
#include "listfile/ListImageInHand.h"
#include "model/DocumentLink.h"
#include "model/ProjectContext.h"
#include "symbols/SymbolEintrag.h"
#include "util/FileException.h"
#include "util/FileSystem.h"
#include "util/StringTable.h"

namespace {
constexpr int kImageIndex = 8;
constexpr int kNameId = 63256;
constexpr int kColumnWidth = 5;
// Header bytes besides the project name (type, length, name length) and the count byte.
constexpr size_t kFixedLengthPart = 5;
constexpr size_t kProbeBytes = 3 + 81 + 1;

// Whether the length the header states leaves room for count patterns.
bool HoldsPatterns(const ListHeader& h, size_t count)
{
    // Example: a six-character project name and 12 symbols need a stated length of at least 5 + 6
    // + 72 = 83.
    return h.length >= kFixedLengthPart + h.project.size() + count * kSymbolPatternBytes;
}
}  // namespace

CAnwenderSymboltabelle::CAnwenderSymboltabelle(CNode* parent, const std::string& fileName) : CFileList(parent, fileName)
{
    m_imageIndex = kImageIndex;
    m_name = LoadString(kNameId);
    m_valid = 0;
    std::vector<uint8_t> head;
    fsx::FileStatus st;
    if (!ReadListHead(GetPath(), kProbeBytes, head, st)) return;
    try {
        CByteReader in(head);
        ListHeader h;
        h.Read(in);
        if (h.type != LTC_USER_SYMBOLS || !TakeFileStatus(st, h.length)) return;
        uint8_t count = in.ReadU8();
        // A count above 128, or a length too short for that many patterns, marks the file invalid
        // rather than loading part of it.
        if (count > kSymbolsPerTable || !HoldsPatterns(h, count)) return;
        m_symbolCount = count;
        m_fileLength = h.length;
        m_valid = 1;
    } catch (const CFileException&) {
        m_valid = 0;
    }
}

// Example: first 5 and end 8 give 6 | 9 << 16 = 589830; the +1 makes a first of 0 still give a
// nonzero low word.
int CAnwenderSymboltabelle::RangeHint(int first, int end) { return (first + 1) | ((end + 1) << 16); }

CSymbolEintrag* CAnwenderSymboltabelle::Symbol(int index) const { return static_cast<CSymbolEintrag*>(GetChild(index)); }

int CAnwenderSymboltabelle::GetColumnWidth(int column) const { return column == 0 ? kColumnWidth : 0; }

bool CAnwenderSymboltabelle::IsCommandEnabled(int command, int s, int first)
{
    switch (command) {
    // Open needs exactly one selected entry; copy and cut need the first selected symbol to be
    // defined.
    case CMD_OPEN: return s == 1;
    case CMD_CLOSE:
    case CMD_SAVE:
    case CMD_CLOSE_PROJECT: return true;
    case CMD_DELETE: return s > 0;
    case CMD_COPY:
    case CMD_CUT: {
        const CSymbolEintrag* sym = s > 0 ? Symbol(first) : nullptr;
        return sym && sym->m_valid;
    }
    case CMD_PASTE: return ClipboardHasFormat(GetContext().Clipboard());
    case CMD_NEW:
    case CMD_PROPERTIES:
    case CMD_PRINT:
    case CMD_DEVICE_LOAD:
    case CMD_DEVICE_READ:
    case CMD_DEVICE_DELETE:
    case CMD_EPROM:
    case CMD_PAKDAT:
    case CMD_ROMGEN: return false;
    default: return CListNode::IsCommandEnabled(command, s, first);
    }
}

int CAnwenderSymboltabelle::ChildChanged(CNode* child)
{
    // Any change in an entry marks the table for saving before the base class handles it.
    m_modified = 1;
    return CListNode::ChildChanged(child);
}

void CAnwenderSymboltabelle::SetSymbolCount(int count)
{
    if (count < 0 || count > kSymbolsPerTable || count == m_symbolCount) return;
    int old = m_symbolCount;
    bool growing = count > old;
    // Entries between the old and the new count are cleared; growing makes them defined and empty,
    // shrinking undefines them. Example: going from 5 to 8 clears entries 5 to 7 and defines them.
    int from = growing ? old : count;
    int to = growing ? count : old;
    for (int i = from; i < to; ++i) {
        if (CSymbolEintrag* sym = Symbol(i)) {
            sym->Clear();
            sym->m_valid = growing ? 1 : 0;
        }
    }
    m_symbolCount = static_cast<uint8_t>(count);
    m_modified = 1;
    if (m_document) m_document->RefreshViews(RangeHint(from, to));
}

bool CAnwenderSymboltabelle::IsSymbolEmpty(int number) const
{
    // number is a symbol number, not an index: 130 is entry 2, and with a count of 2 that symbol
    // counts as empty.
    int index = number - kFirstUserSymbol;
    if (index < 0 || index >= m_symbolCount) return true;
    const CSymbolEintrag* sym = Symbol(index);
    return !sym || sym->IsEmpty();
}

CNode* CAnwenderSymboltabelle::CreateChildFromRecord(int index, std::span<const uint8_t> record)
{
    if (index == -1) {
        // With -1 the record goes right after the last defined symbol; a full table refuses it.
        if (m_symbolCount >= kSymbolsPerTable) return nullptr;
        index = m_symbolCount;
    }
    if (index < 0 || index >= kSymbolsPerTable) return nullptr;
    CSymbolEintrag* sym = Symbol(index);
    if (!sym) return nullptr;
    // The count grows before the record is read because SetSymbolCount clears the entries it
    // defines, which would erase a pattern read first.
    if (index >= m_symbolCount) SetSymbolCount(index + 1);
    if (!sym->ReadRecord(record)) return nullptr;
    m_modified = 1;
    return sym;
}

void CAnwenderSymboltabelle::AppendPlaceholders()
{
    // Starts at the current child count, so after ParseFile with 12 symbols it adds entries 140 to
    // 255 and the table again has 128.
    for (int i = GetChildCount(); i < kSymbolsPerTable; ++i) {
        auto* sym = new CSymbolEintrag(this, kFirstUserSymbol + i);
        sym->m_valid = 0;
        m_children.push_back(sym);
    }
}

void CAnwenderSymboltabelle::MakeEmpty()
{
    DestroyChildren();
    m_symbolCount = 0;
    AppendPlaceholders();
    // Marked loaded so that Save accepts the new table.
    m_loaded = 1;
}

std::vector<uint8_t> CAnwenderSymboltabelle::Serialize() const
{
    ListHeader h;
    h.type = LTC_USER_SYMBOLS;
    h.project = GetContext().GetProjectName();
    // Example: a six-character project name and 12 symbols give 6 + 72 + 5 = 83 bytes, which must
    // fit the 16-bit header length.
    size_t total = h.project.size() + kSymbolPatternBytes * m_symbolCount + kFixedLengthPart;
    if (total > 0xFFFF) CFileException::ThrowGeneric("user symbol table too long");
    h.length = static_cast<uint16_t>(total);
    CByteWriter w;
    h.Write(w);
    w.WriteU8(m_symbolCount);
    for (int i = 0; i < m_symbolCount; ++i) {
        const CSymbolEintrag* sym = Symbol(i);
        if (!sym) CFileException::ThrowGeneric("user symbol missing");
        w.WriteBytes(sym->m_pattern);
    }
    // The written size must equal the stated length, so a header that writes more or fewer bytes
    // than kFixedLengthPart allows is caught here.
    if (w.Size() != total) CFileException::ThrowGeneric("user symbol table length mismatch");
    return std::move(w.Data());
}

void CAnwenderSymboltabelle::ParseFile(std::span<const uint8_t> data)
{
    CByteReader in(data);
    ListHeader h;
    h.Read(in);
    if (h.type != LTC_USER_SYMBOLS) CFileException::ThrowGeneric("not a user symbol table");
    uint8_t count = in.ReadU8();
    // More entries than the table has cannot be placed: the file is damaged.
    if (count > kSymbolsPerTable) CFileException::ThrowGeneric("user symbol count above 128");
    // A count above the patterns present would turn the missing ones into
    // defined empty symbols, which a save writes as real patterns.
    if (!HoldsPatterns(h, count)) CFileException::ThrowGeneric("fewer patterns than the symbol count");
    for (int i = 0; i < count; ++i) {
        auto* sym = new CSymbolEintrag(this, kFirstUserSymbol + i);
        sym->m_valid = 1;
        m_children.push_back(sym);
        in.ReadBytes(sym->m_pattern.data(), kSymbolPatternBytes);
    }
    m_symbolCount = count;
    AppendPlaceholders();
}

bool CAnwenderSymboltabelle::Load()
{
    if (m_loaded) return true;
    return LoadFileImage([this](std::span<const uint8_t> image) { ParseFile(image); });
}

bool CAnwenderSymboltabelle::Save()
{
    // An unloaded table holds none of its patterns: writing it would empty the file.
    if (!m_loaded) return false;
    if (!SaveFileImage([this] { return Serialize(); })) return false;
    // The composite lists that name this table show its new date and length.
    GetContext().RenameInComposites(GetBaseName(), GetBaseName());
    return true;
}
