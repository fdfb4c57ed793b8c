/*
 * Implements a picture's text window, which is both an element of the window list and the list
 * node of its text-group links. The window has two byte layouts. The file record is written by
 * WriteFileRecord and read by ReadBody, and its Y includes FileYOffset. The 32-byte clipboard
 * record holds plain values. The links go into a separate sub-record whose entry size
 * LinkEntrySize derives from the links. Changes to parameters or links recompute both lengths and
 * are passed to a parent list.
 */
#include "pictures/Fenster.h"

#include "pictures/Bild.h"
#include "listfile/ByteStream.h"
#include "model/DocumentLink.h"
#include "model/ProjectContext.h"
#include "model/RecordFields.h"
#include "pictures/Bearbeitungsfunktion.h"
#include "pictures/PictureBasics.h"
#include "pictures/TextgruppenLink.h"
#include "util/FileException.h"

using namespace recfields;

namespace {
// Link record: head(3) window number(2) count(1).
constexpr size_t kLinkRecordHead = 6;
constexpr size_t kShortLink = 3, kLongLink = 6;
constexpr size_t kClipSize = 32;
}  // namespace

std::string FensterTypeName(int t)
{
    static const char* const names[] = {"statisch", "dynamisch", "Schrittk.-Diagnose", "Trace8"};
    // Display types outside 0..3 give an empty name, so FensterTypeListText(5) yields "Typ 5 ".
    return t >= 0 && t < 4 ? names[t] : std::string();
}

std::string FensterTypeListText(int t) { return "Typ " + std::to_string(t) + " " + FensterTypeName(t); }

CFenster::CFenster(CNode* parent) : CBoundedChildList(parent, pic::kMaxTextLinks)
{
    SetNumber(1);
    UpdateRecordLength();
}

void CFenster::SetNumber(int number)
{
    m_number = static_cast<uint16_t>(number);
    m_name = pic::Text("Textgruppen-Verknüpfungen für Fenster F") + std::to_string(number);
    if (m_document) m_document->SetTitle(m_name);
}

CTextgruppenLink* CFenster::Link(int i) const { return static_cast<CTextgruppenLink*>(GetChild(i)); }

bool CFenster::Load()
{
    if (!m_loaded) {
        m_loaded = 1;
        // ReadBody clears m_loaded, so for a window read from a file the link names are looked up
        // here once, on its first load.
        for (CNode* c : m_children) static_cast<CTextgruppenLink*>(c)->LookUpNames();
    }
    return true;
}

std::string CFenster::GetColumnText(int column) const
{
    switch (column) {
    case 0: return "Fenster";
    case 1: return FensterTypeListText(m_displayType);
    case 2: return Dec(m_number);
    case 3: return Dec(m_posX);
    case 4: return Dec(m_posY);
    default: return {};
    }
}

void CFenster::SetChildNumber(CNode& child, int number)
{
    static_cast<CTextgruppenLink&>(child).m_index = static_cast<uint8_t>(number);
}

int CFenster::ChildChanged(CNode* child)
{
    // Lengths are updated first, because the sub-record length depends on the number of links and
    // on whether any of them names a text list.
    UpdateRecordLength();
    int r = CListNode::ChildChanged(child);
    if (m_parent && m_parent->IsList()) static_cast<CListNode*>(m_parent)->ChildChanged(this);
    return r;
}

int CFenster::GetColumnWidth(int column) const
{
    static const int widths[] = {7, 15, 25, 13, 25};
    return column >= 0 && column < 5 ? widths[column] : 0;
}

std::string CFenster::GetColumnHeaders() const
{
    return "Index\nTextGruppen-Nr.\nTextgruppen-Name\nTextlisten-Nr.\nTextlisten-Bezeichnung";
}

CNode* CFenster::CreateChildFromRecord(int insertAfter, std::span<const uint8_t> record)
{
    auto link = std::make_unique<CTextgruppenLink>(this);
    // The record is parsed before the room check; on either failure the link is freed and null is
    // returned. Unlike an element paste, nothing is announced to the module.
    if (!link->ReadRecord(record)) return nullptr;
    if (!CheckRoom()) return nullptr;
    link->LookUpNames();
    CTextgruppenLink* l = link.release();
    InsertChildAfter(l, insertAfter);
    return l;
}

size_t CFenster::LinkEntrySize() const
{
    // A single link with a text list makes every entry long, because all entries in the record
    // share one size.
    for (CNode* c : m_children)
        if (!static_cast<CTextgruppenLink*>(c)->m_textList.empty()) return kLongLink;
    return kShortLink;
}

size_t CFenster::ComputeSubRecordLength() const
{
    if (m_children.empty()) return 0;
    // Four links with none naming a text list give 6 + 3 × 4 = 18; if one of them names a list, 6
    // + 6 × 4 = 30.
    return kLinkRecordHead + LinkEntrySize() * m_children.size();
}

void CFenster::UpdateRecordLength()
{
    m_recordLength = static_cast<uint16_t>(ComputeRecordLength());
    m_subRecordLength = static_cast<uint16_t>(ComputeSubRecordLength());
}

void CFenster::ParametersChanged()
{
    UpdateRecordLength();
    if (m_parent && m_parent->IsList()) static_cast<CListNode*>(m_parent)->ChildChanged(this);
}

void CFenster::WriteFileRecord(CByteWriter& w) const
{
    w.WriteU8(PRC_FENSTER);
    w.WriteU16(static_cast<uint16_t>(ComputeRecordLength()));
    w.WriteU16(m_number);
    w.WriteU16(m_width);
    w.WriteU16(m_height);
    w.WriteU16(m_posX);
    // The file stores Y shifted by FileYOffset: size Y 2 and height 24 (3 lines) give 10 × 2 × 3 =
    // 60, so Pos Y 100 is written as 160.
    w.WriteU16(static_cast<uint16_t>(m_posY + FileYOffset()));
    w.WriteU8(pic::PackColours(m_background, m_foreground));
    w.WriteU8(pic::PackSizes(m_sizeX, m_sizeY));
    w.WriteU8(m_displayType);
    w.WriteU8(m_maxMessages);
    // Text colours are written only for display type 0, which is why its record is 18 bytes and
    // the others 17.
    if (m_displayType == 0) w.WriteU8(pic::PackColours(m_textBackground, m_textForeground));
}

void CFenster::ReadBody(CByteReader& in)
{
    SetNumber(in.ReadU16());
    m_width = in.ReadU16();
    m_height = in.ReadU16();
    m_posX = in.ReadU16();
    uint16_t fileY = in.ReadU16();
    uint8_t colours = in.ReadU8();
    // The background sits in the low bits of the colour byte and the foreground three bits above
    // it.
    m_background = colours & pic::kColourMask;
    m_foreground = (colours >> 3) & pic::kColourMask;
    pic::UnpackSizes(in.ReadU8(), m_sizeX, m_sizeY);
    m_displayType = in.ReadU8();
    m_maxMessages = in.ReadU8();
    if (m_displayType == 0) {
        uint8_t text = in.ReadU8();
        m_textBackground = text & pic::kColourMask;
        m_textForeground = (text >> 3) & pic::kColourMask;
    }
    // The offset depends on the size and height read above.
    m_posY = static_cast<uint16_t>(fileY - FileYOffset());
    // A window read from a file is left unloaded, so Load looks up the link names later.
    m_loaded = 0;
    UpdateRecordLength();
}

void CFenster::WriteLinkRecord(CByteWriter& w) const
{
    if (m_children.empty()) return;
    if (GetChildCount() > pic::kMaxTextLinks) CFileException::ThrowGeneric("more than 10 text-group links");
    size_t entry = LinkEntrySize();
    w.WriteU8(PRC_TEXT_UNION);
    w.WriteU16(static_cast<uint16_t>(ComputeSubRecordLength()));
    w.WriteU16(m_number);
    // The head holds code, length, window number and link count; then comes one entry per link in
    // list order, and in the long form every link gets a list identifier, whether or not it names
    // a text list.
    w.WriteU8(static_cast<uint8_t>(GetChildCount()));
    for (CNode* c : m_children) {
        auto* link = static_cast<CTextgruppenLink*>(c);
        WriteGroupIdentifier(w, link->m_textGroup);
        if (entry == kLongLink) WriteListIdentifier(w, link->m_textList);
    }
}

bool CFenster::WriteRecord(std::vector<uint8_t>& out) const
{
    // Clipboard layout, 32 bytes: size, number, width, height, X and Y as 16-bit values at 0..10;
    // the colours as 32-bit values at 12 and 16; sizes, type and message count at 20..23; text
    // colours at 24 and 28. Y is stored without the file offset.
    PutU16(out, kClipSize);
    PutU16(out, m_number);
    PutU16(out, m_width);
    PutU16(out, m_height);
    PutU16(out, m_posX);
    PutU16(out, m_posY);
    PutU32(out, m_foreground);
    PutU32(out, m_background);
    out.push_back(m_sizeX);
    out.push_back(m_sizeY);
    out.push_back(m_displayType);
    out.push_back(m_maxMessages);
    PutU32(out, m_textForeground);
    PutU32(out, m_textBackground);
    return true;
}

bool CFenster::ReadRecord(std::span<const uint8_t> rec)
{
    if (rec.size() < kClipSize || GetU16(rec.data()) > rec.size()) return false;
    const uint8_t* p = rec.data();
    int sx = p[20], sy = p[21];
    // Sizes outside pic::kMinSize..kMaxSize or a display type above 3 reject the record. All
    // checks come before any field is set, so a rejected record leaves the window unchanged.
    if (sx < pic::kMinSize || sx > pic::kMaxSize || sy < pic::kMinSize || sy > pic::kMaxSize || p[22] > 3) return false;
    SetNumber(GetU16(p + 2));
    m_width = GetU16(p + 4);
    m_height = GetU16(p + 6);
    m_posX = GetU16(p + 8);
    m_posY = GetU16(p + 10);
    m_foreground = static_cast<uint8_t>(GetU32(p + 12) & pic::kColourMask);
    m_background = static_cast<uint8_t>(GetU32(p + 16) & pic::kColourMask);
    m_sizeX = static_cast<uint8_t>(sx);
    m_sizeY = static_cast<uint8_t>(sy);
    m_displayType = p[22];
    m_maxMessages = p[23];
    m_textForeground = static_cast<uint8_t>(GetU32(p + 24) & pic::kColourMask);
    m_textBackground = static_cast<uint8_t>(GetU32(p + 28) & pic::kColourMask);
    UpdateRecordLength();
    // Its links follow as the nested block.
    m_subRecordLength = 0;
    return true;
}

std::string CFenster::GetPrintLine(int line) const
{
    using namespace pic;
    bool textColours = m_displayType == 0;
    // Width and height are printed in characters and lines of the current size: width 120 with
    // size X 2 gives 120 / 12 = 10, and a zero size prints 0 instead of dividing.
    int charWidth = 6 * m_sizeX, lineHeight = 8 * m_sizeY;
    switch (line) {
    case 0:
        return WideCell("Nummer", m_number) + NarrowCell("Position X", m_posX) +
               NarrowCell("Fensterbreite", charWidth ? m_width / charWidth : 0) +
               (textColours ? NarrowCell("TextVordergrund", ColourName(m_textForeground)) : EmptyNarrowCell());
    case 1:
        return WideTextCell(FensterTypeName(m_displayType)) + NarrowCell("Position Y", m_posY) +
               NarrowCell(Text("Fensterhöhe"), lineHeight ? m_height / lineHeight : 0) +
               (textColours ? NarrowCell("TextHintergrund", ColourName(m_textBackground)) : EmptyNarrowCell());
    case 2:
        return WideCell("Vordergrund", ColourName(m_foreground)) + NarrowCell(Text("Größe X"), m_sizeX) +
               NarrowCell("Max.Anzahl", m_maxMessages) + EmptyNarrowCell();
    case 3:
        return WideCell("Hintergrund", ColourName(m_background)) + NarrowCell(Text("Größe Y"), m_sizeY) +
               EmptyNarrowCell() + EmptyNarrowCell();
    default: return {};
    }
}

bool CFenster::Validate(CErrorInfo& err, int mode) { return ValidateOwningPicture(*this, err, mode); }

bool CFenster::Save() { return SaveOwningPicture(*this); }
