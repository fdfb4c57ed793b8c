/*
 * Holds one step-sequence list within a group: its identifier, name, type and its
 * CSchrittkettenText children. It has two encodings. The clipboard record (WriteRecord/ReadRecord)
 * carries only the type, identifier and name. The group-file body (WriteBody/ReadBody) carries all
 * texts; for bit types it groups consecutive texts with the same address into runs, each run
 * headed by its address and text count, and otherwise it writes the address with each text. Every
 * change and every read runs Sort, which renumbers the texts, and UpdateRecordLength, and
 * ChildChanged then passes the change up to the group.
 */
#include "stepseq/SchrittkettenListe.h"

#include <algorithm>

#include "listfile/ByteStream.h"
#include "model/ProjectContext.h"
#include "model/RecordFields.h"
#include "stepseq/SchrittkettenGruppe.h"
#include "stepseq/SchrittkettenText.h"
#include "texts/Meldetext.h"
#include "texts/TextLimits.h"
#include "util/Charset.h"
#include "util/ErrorInfo.h"
#include "util/FileException.h"
#include "util/StringTable.h"
#include "util/Strings.h"

using namespace recfields;

namespace {
// Record header: identifier(3), record length(2), name length(1), type(1), count(2).
constexpr size_t kRecordHeaderLength = 9;
// A run of equal address in an E, A or M list: address and text count.
constexpr size_t kRunHeaderLength = 2;
// Clipboard record: size(4), type(4), identifier(3), name NUL-terminated.
constexpr size_t kClipNameOffset = 11;
// The 11 bytes before the name plus its NUL terminator.
constexpr size_t kClipFixedPart = 12;

CSchrittkettenText* TextAt(const std::vector<CNode*>& v, size_t i) { return static_cast<CSchrittkettenText*>(v[i]); }
}  // namespace

CSchrittkettenListe::CSchrittkettenListe(CNode* parent) : CListNode(parent, 2, std::string(kTextNameWidth, ' '))
{
    m_loaded = 1;
}

CSchrittkettenGruppe* CSchrittkettenListe::GetGroup() const
{
    // Null when the list has no parent or its parent is not a step-sequence group, so callers show
    // empty group columns.
    return m_parent && m_parent->GetType() == NT_SCHRITTKETTEN_GRUPPE ? static_cast<CSchrittkettenGruppe*>(m_parent)
                                                                       : nullptr;
}

std::string CSchrittkettenListe::GetLabel() const { return SchrittkettenTypLetter(m_type) + m_identifier; }

std::string CSchrittkettenListe::GetColumnText(int column) const
{
    CSchrittkettenGruppe* group = GetGroup();
    switch (column) {
    case 0: return ToDisplayCharset(m_name, GetContext().IsCyrillic());
    case 1: return GetLabel();
    case 2: return group ? group->GetExtension() : std::string();
    case 3: return Dec(m_recordLength);
    case 4: return group ? group->m_fileDate : std::string();
    default: return {};
    }
}

int CSchrittkettenListe::Compare(const CNode& other) const
{
    // Any other node type compares equal, so a stable sort leaves its position unchanged. Lists
    // compare by identifier, ignoring case.
    if (other.GetType() != NT_SCHRITTKETTE) return 0;
    return ICompare(m_identifier, static_cast<const CSchrittkettenListe&>(other).m_identifier);
}

bool CSchrittkettenListe::Validate(CErrorInfo& err, int)
{
    // The first text in list order that shares its address with another one.
    std::vector<std::pair<uint32_t, size_t>> keys;
    keys.reserve(m_children.size());
    for (size_t i = 0; i < m_children.size(); ++i) keys.emplace_back(TextAt(m_children, i)->Key(), i);
    std::sort(keys.begin(), keys.end());
    // npos is the largest size_t, so std::min replaces it with the first duplicate index found.
    size_t first = std::string::npos;
    for (size_t k = 0; k + 1 < keys.size(); ++k)
        if (keys[k].first == keys[k + 1].first) first = std::min({first, keys[k].second, keys[k + 1].second});
    if (first != std::string::npos) {
        err.Set(62095, TextAt(m_children, first)->AddressText());
        return false;
    }
    return true;
}

// For example, a 32-character name gives a record of 44 bytes.
uint16_t CSchrittkettenListe::GetRecordSize() const { return static_cast<uint16_t>(m_name.size() + kClipFixedPart); }

bool CSchrittkettenListe::WriteRecord(std::vector<uint8_t>& out) const
{
    // A list without a three-character identifier, or with a name too long for the record size,
    // writes nothing and returns false.
    if (m_identifier.size() != 3 || m_name.size() + kClipFixedPart > 0xFFFF) return false;
    PutU32(out, GetRecordSize());
    PutU32(out, m_type);
    PutIdentifierAndName(out, m_identifier, m_name);
    return true;
}

bool CSchrittkettenListe::ReadRecord(std::span<const uint8_t> rec)
{
    // The record must hold the fixed part, and the size it states must not exceed the bytes
    // actually given.
    if (rec.size() < kClipFixedPart || GetU32(rec.data()) > rec.size()) return false;
    uint32_t type = GetU32(rec.data() + 4);
    if (!IsValidSchrittkettenTyp(static_cast<int>(type))) return false;
    // A name without a NUL terminator rejects the whole record.
    size_t end = FindTerminator(rec, kClipNameOffset);
    if (end == std::string::npos) return false;
    m_type = static_cast<uint8_t>(type);
    // The identifier is the three bytes after the size and type fields.
    m_identifier = FixedField(rec.data() + 8, 3);
    // Names are 32 characters wide in the group file whatever the sender held.
    m_name = PadRight(TerminatedString(rec, kClipNameOffset, end), kTextNameWidth);
    return true;
}

bool CSchrittkettenListe::IsCommandEnabled(int command, int s, int first)
{
    switch (command) {
    case CMD_NEW:
    case CMD_CLOSE:
    case CMD_EPROM:
    case CMD_CLOSE_PROJECT: return true;
    case CMD_OPEN:
    case CMD_PROPERTIES: return s == 1;
    case CMD_DELETE:
    case CMD_COPY:
    case CMD_CUT: return s >= 1;
    case CMD_PASTE: return ClipboardHasFormat(GetContext().Clipboard());
    // A list has no file of its own, so Save and the device commands are off at this level.
    case CMD_SAVE:
    case CMD_DEVICE_LOAD:
    case CMD_DEVICE_READ:
    case CMD_DEVICE_DELETE:
    case CMD_PAKDAT:
    case CMD_ROMGEN: return false;
    default: return CListNode::IsCommandEnabled(command, s, first);
    }
}

int CSchrittkettenListe::ChildChanged(CNode* child)
{
    // Sorting comes first because the record length depends on order: texts with equal addresses
    // form one run only when they are adjacent.
    Sort();
    UpdateRecordLength();
    int r = CListNode::ChildChanged(child);
    // The group is told too, so it is marked modified.
    if (CSchrittkettenGruppe* group = GetGroup()) group->ChildChanged(this);
    return r;
}

void CSchrittkettenListe::Sort()
{
    StableSort();
    Renumber();
}

void CSchrittkettenListe::Renumber()
{
    int n = 0;
    // Line numbers run from 1 in the sorted order.
    for (CNode* c : m_children) static_cast<CSchrittkettenText*>(c)->m_lineNumber = ++n;
}

int CSchrittkettenListe::GetColumnWidth(int column) const
{
    static const int widths[] = {10, 10, 13, 13, 50};
    return column >= 0 && column < 5 ? widths[column] : 0;
}

std::string CSchrittkettenListe::GetStatusText(int pane) const
{
    CSchrittkettenGruppe* group = GetGroup();
    switch (pane) {
    case 1:
    case 2: return group ? group->GetStatusText(pane) : std::string();
    case 3: return GetLabel();
    case 4: return ToDisplayCharset(m_name, GetContext().IsCyrillic());
    case 5: return SchrittkettenTypName(m_type);
    default: return CListNode::GetStatusText(pane);
    }
}

CNode* CSchrittkettenListe::CreateChildFromRecord(int insertAfter, std::span<const uint8_t> record)
{
    auto text = std::make_unique<CSchrittkettenText>(this);
    if (!text->ReadRecord(record)) return nullptr;
    CSchrittkettenText* t = text.release();
    InsertChildAfter(t, insertAfter);
    return t;
}

std::string CSchrittkettenListe::GetColumnHeaders() const { return LoadString(64013); }

int CSchrittkettenListe::RunCount() const
{
    // Counts each start of a new address in child order. For example, addresses 1, 1, 2, 1 give 3
    // runs.
    int runs = 0;
    for (size_t i = 0; i < m_children.size(); ++i)
        if (i == 0 || TextAt(m_children, i)->m_address != TextAt(m_children, i - 1)->m_address) ++runs;
    return runs;
}

size_t CSchrittkettenListe::ComputeRecordLength() const
{
    // For example, a bit-type list with a 32-character name and texts at addresses 1, 1, 2 takes 9
    // + 32 + 2 × 2 = 45 bytes plus each text's own length.
    size_t len = kRecordHeaderLength + m_name.size();
    if (IsBitTyp(m_type)) len += kRunHeaderLength * static_cast<size_t>(RunCount());
    for (CNode* c : m_children) len += static_cast<CSchrittkettenText*>(c)->FileRecordLength();
    return len;
}

void CSchrittkettenListe::UpdateRecordLength()
{
    // The stored length saturates at 0xFFFF. WriteBody raises an error for a body longer than that
    // instead of writing it.
    m_recordLength = static_cast<uint16_t>(std::min<size_t>(ComputeRecordLength(), 0xFFFF));
}

void CSchrittkettenListe::WriteBody(CByteWriter& w) const
{
    if (m_identifier.size() != 3) CFileException::ThrowGeneric("list identifier must have 3 characters");
    if (!IsValidSchrittkettenTyp(m_type)) CFileException::ThrowGeneric("unknown step-sequence list type");
    // The record length counts from the identifier onward.
    size_t start = w.Size();
    w.WriteChars(m_identifier);
    size_t recordLengthAt = w.Size();
    // The length and count are written as zero placeholders and patched once the body is complete.
    w.WriteU16(0);
    w.WriteShortString(m_name);
    w.WriteU8(m_type);
    size_t countAt = w.Size();
    w.WriteU16(0);
    size_t count = 0;
    const auto& texts = m_children;
    if (IsBitTyp(m_type)) {
        for (size_t i = 0; i < texts.size();) {
            uint8_t address = TextAt(texts, i)->m_address;
            size_t j = i;
            while (j < texts.size() && TextAt(texts, j)->m_address == address) ++j;
            if (j - i > static_cast<size_t>(kMaxSchrittTextsPerRun)) CFileException::ThrowGeneric("too many texts with one address");
            // For bit types the stored count is the number of runs, not the number of texts.
            ++count;
            w.WriteU8(address);
            w.WriteU8(static_cast<uint8_t>(j - i));
            for (; i < j; ++i) {
                auto* t = TextAt(texts, i);
                // Only bit types store a bit byte in front of each text.
                w.WriteU8(t->m_bit);
                w.WriteU8(t->ProtocolByte());
                AppendMeldetextStored(w.Data(), t->m_text);
            }
        }
    } else {
        for (CNode* c : texts) {
            auto* t = static_cast<CSchrittkettenText*>(c);
            w.WriteU8(t->m_address);
            w.WriteU8(t->ProtocolByte());
            AppendMeldetextStored(w.Data(), t->m_text);
        }
        count = texts.size();
    }
    if (count > 0xFFFF) CFileException::ThrowGeneric("too many step texts");
    if (w.Size() - start > 0xFFFF) CFileException::ThrowGeneric("step-sequence list too long");
    // Both placeholders are patched only after the size checks above have passed.
    w.PatchU16(recordLengthAt, static_cast<uint16_t>(w.Size() - start));
    w.PatchU16(countAt, static_cast<uint16_t>(count));
}

void CSchrittkettenListe::ReadBody(CByteReader& in)
{
    size_t start = in.Position();
    m_identifier = in.ReadChars(3);
    uint16_t recordLength = in.ReadU16();
    m_name = in.ReadShortString();
    m_type = in.ReadU8();
    if (!IsValidSchrittkettenTyp(m_type)) CFileException::ThrowGeneric("unknown step-sequence list type");
    uint16_t count = in.ReadU16();
    // The body must not read past its stated record length. This is checked before each entry and
    // once after the last.
    auto overrun = [&] {
        if (in.Position() - start > recordLength) CFileException::ThrowGeneric("step-sequence list record overrun");
    };
    auto readText = [&](uint8_t address, bool withBit) {
        auto* t = new CSchrittkettenText(this);
        // Each text is added to the children before its fields are read.
        m_children.push_back(t);
        t->m_address = address;
        if (withBit) t->m_bit = in.ReadU8();
        t->SetProtocolByte(in.ReadU8());
        t->m_text = UnescapeText(in.ReadEscapedTextView());
    };
    for (int i = 0; i < count; ++i) {
        overrun();
        if (IsBitTyp(m_type)) {
            uint8_t address = in.ReadU8();
            int texts = in.ReadU8();
            for (int k = 0; k < texts; ++k) readText(address, true);
        } else {
            readText(in.ReadU8(), false);
        }
    }
    overrun();
    // Seeking to the stated end skips any bytes the body did not read, so the next list is read
    // from its recorded start.
    in.Seek(start + recordLength);
    Sort();
    // The stored record length is replaced by one computed from the contents just read.
    UpdateRecordLength();
}
