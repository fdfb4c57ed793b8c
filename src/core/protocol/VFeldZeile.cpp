/*
 * Implements the V-field line, a list node whose children are the variable fields of one printed
 * line. Content lays each field's display text at its column, and the clipboard record carries
 * only page, line and flag. In the list file, WriteBody and ReadBody frame the fields with the
 * line number and a 16-bit length, and both check it. The fields are re-sorted after reading and
 * after each change.
 */
#include "protocol/VFeldZeile.h"

#include <memory>

#include "listfile/ByteStream.h"
#include "model/ProjectContext.h"
#include "model/RecordFields.h"
#include "protocol/ProtocolText.h"
#include "protocol/ProtokollListe.h"
#include "protocol/ProtokollVFeld.h"
#include "util/FileException.h"
#include "util/Format.h"
#include "util/StringTable.h"

using namespace recfields;

namespace {
constexpr int kIdsHeaders = 64010, kIdsPage = 64237, kIdsLine = 64238;
// Clipboard record: size(2), page, line, flag, 3 spare, four 32-bit attribute words (all 0).
constexpr size_t kClipPage = 2, kClipLine = 3, kClipFlag = 4;

CProtokollVFeld* FieldAt(const std::vector<CNode*>& v, size_t i) { return static_cast<CProtokollVFeld*>(v[i]); }
}  // namespace

// m_loaded is set at once because the line lives in its list's file, so Load and Unload have
// nothing to do.
CVFeldZeile::CVFeldZeile(CNode* parent) : CListNode(parent, 2, std::string()) { m_loaded = 1; }

CProtokollListe* CVFeldZeile::GetList() const
{
    return m_parent && m_parent->GetType() == NT_PROTOKOLL_LISTE ? static_cast<CProtokollListe*>(m_parent) : nullptr;
}

std::string CVFeldZeile::Content() const
{
    std::string text;
    for (size_t i = 0; i < m_children.size(); ++i) {
        const CProtokollVFeld* f = FieldAt(m_children, i);
        // Column 1 means no padding. Blanks fill up to the field's column, or a longer earlier
        // text is cut back to it so the later field overwrites it. For example, VVVV at column 1
        // and a field at column 3 leave VV before the second field's text.
        size_t before = f->m_column > 1 ? static_cast<size_t>(f->m_column - 1) : 0;
        if (text.size() < before) text.append(before - text.size(), ' ');
        else text.resize(before);
        text += f->DisplayText();
    }
    return prottext::CutToLine(text);
}

std::string CVFeldZeile::GetColumnText(int column) const
{
    switch (column) {
    case 0: return prottext::LineTypeText(NT_PROT_VFELD_LINE);
    case 1: return Dec(m_page);
    case 2: return Dec(m_line);
    case 3: return prottext::Display(*this, Content());
    default: return {};
    }
}

int CVFeldZeile::Compare(const CNode& other) const
{
    if (int k = prottext::CompareKinds(*this, other); k != 0) return k;
    const auto& o = static_cast<const CVFeldZeile&>(other);
    int a = m_page * 256 + m_line, b = o.m_page * 256 + o.m_line;
    return a == b ? 0 : (a < b ? -1 : 1);
}

bool CVFeldZeile::WriteRecord(std::vector<uint8_t>& out) const
{
    size_t start = out.size();
    // The record is zero-filled first, so the spare bytes and the four attribute words stay 0.
    out.resize(start + kClipRecordSize, 0);
    uint8_t* p = out.data() + start;
    ::PutU16(p, kClipRecordSize);
    p[kClipPage] = m_page;
    p[kClipLine] = m_line;
    p[kClipFlag] = m_flag;
    return true;
}

bool CVFeldZeile::ReadRecord(std::span<const uint8_t> rec)
{
    // Refuses a record shorter than 24 bytes, or one whose stored size claims more bytes than were
    // given.
    if (rec.size() < kClipRecordSize || GetU16(rec.data()) > rec.size()) return false;
    m_page = rec[kClipPage];
    m_line = rec[kClipLine];
    m_flag = rec[kClipFlag];
    return true;
}

bool CVFeldZeile::IsCommandEnabled(int command, int s, int first)
{
    switch (command) {
    case CMD_NEW:
    case CMD_CLOSE:
    case CMD_CLOSE_PROJECT: return true;
    case CMD_SAVE: return false;
    case CMD_OPEN:
    case CMD_PROPERTIES: return s == 1;
    case CMD_DELETE:
    case CMD_COPY:
    case CMD_CUT: return s >= 1;
    case CMD_PASTE: return ClipboardHasFormat(GetContext().Clipboard());
    case CMD_DEVICE_LOAD:
    case CMD_DEVICE_READ:
    case CMD_DEVICE_DELETE:
    case CMD_EPROM:
    case CMD_PAKDAT:
    case CMD_ROMGEN:
    case CMD_WORK_LIST + 1: return false;
    default: return CListNode::IsCommandEnabled(command, s, first);
    }
}

int CVFeldZeile::ChildChanged(CNode* child)
{
    // A changed field may change its place, so the fields are re-sorted first. The parent list is
    // told too, because its row shows this line's content.
    Sort();
    int r = CListNode::ChildChanged(child);
    if (CListNode* list = GetList()) list->ChildChanged(this);
    return r;
}

int CVFeldZeile::GetColumnWidth(int column) const
{
    static const int widths[] = {10, 15, 7, 7, 7, 7, 136};
    return column >= 0 && column < 7 ? widths[column] : 0;
}

std::string CVFeldZeile::GetStatusText(int pane) const
{
    CProtokollListe* list = GetList();
    switch (pane) {
    case 1:
    case 2: return list ? list->GetStatusText(pane) : std::string();
    case 3: return FormatString(LoadString(kIdsPage), {static_cast<long>(m_page)});
    case 4: return FormatString(LoadString(kIdsLine), {static_cast<long>(m_line)});
    default: return CListNode::GetStatusText(pane);
    }
}

CNode* CVFeldZeile::CreateChildFromRecord(int insertAfter, std::span<const uint8_t> record)
{
    // The field is freed if its record is rejected; the line takes it over only on success.
    auto field = std::make_unique<CProtokollVFeld>(this);
    if (!field->ReadRecord(record)) return nullptr;
    CProtokollVFeld* f = field.release();
    InsertChildAfter(f, insertAfter);
    return f;
}

std::string CVFeldZeile::GetColumnHeaders() const { return LoadString(kIdsHeaders); }

size_t CVFeldZeile::FileRecordLength() const
{
    // 3 bytes: the line number byte and the 16-bit length word.
    size_t len = 3;
    for (CNode* c : m_children) len += static_cast<CProtokollVFeld*>(c)->FileRecordLength();
    return len;
}

void CVFeldZeile::WriteBody(CByteWriter& w) const
{
    size_t start = w.Size();
    size_t length = FileRecordLength();
    // The length word is 16 bits, so a longer line cannot be framed.
    if (length > 0xFFFF) CFileException::ThrowGeneric("V-field line too long");
    w.WriteU8(m_line);
    w.WriteU16(static_cast<uint16_t>(length));
    for (CNode* c : m_children) static_cast<CProtokollVFeld*>(c)->WriteBody(w);
    // Checks that the fields wrote exactly what FileRecordLength predicted, so the stored length
    // matches the bytes.
    if (w.Size() - start != length) CFileException::ThrowGeneric("V-field line length mismatch");
}

void CVFeldZeile::ReadBody(CByteReader& in)
{
    size_t start = in.Position();
    m_line = in.ReadU8();
    uint16_t length = in.ReadU16();
    // The stated length includes the 3-byte header, so a length of 3 means no fields.
    while (in.Position() < start + length) {
        auto* f = new CProtokollVFeld(this);
        m_children.push_back(f);
        f->ReadBody(in);
    }
    if (in.Position() != start + length) CFileException::ThrowGeneric("V-field line length mismatch");
    Sort();
}
