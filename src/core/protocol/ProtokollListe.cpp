/*
 * Reads, writes, checks and lays out a protocol list file. The constructor probes only the file
 * header and the page layout. Load parses the whole image once through ParseFile into child lines,
 * and Save writes the image from Serialize. Serialize throws unless its image length equals
 * ComputeTotalLength, and Validate refuses lists whose computed length exceeds the 16-bit length
 * field. LineRange and HeadingOffsetMax derive the allowed line numbers from the page length and
 * the lines present.
 */
#include "protocol/ProtokollListe.h"

#include <memory>

#include "listfile/ByteStream.h"
#include "listfile/ListFileProbe.h"
#include "listfile/ListHeader.h"
#include "model/ProjectContext.h"
#include "project/Projekt.h"
#include "protocol/Organisationszeile.h"
#include "protocol/ProtocolLimits.h"
#include "protocol/ProtokollKopfFuss.h"
#include "protocol/ProtokollVFeld.h"
#include "protocol/Trennzeile.h"
#include "protocol/Ueberschrift.h"
#include "protocol/VFeldZeile.h"
#include "sysdata/SystemdatenListe.h"
#include "util/ErrorInfo.h"
#include "util/FileException.h"
#include "util/FileSystem.h"
#include "util/StringTable.h"
#include "util/Strings.h"

namespace {
constexpr int kIdsHeaders = 64009;
constexpr int kMsgTooBig = 62098, kMsgLineOutOfRange = 62165, kMsgDuplicateLine = 62164;
// The 16-bit total length sits right after the first header byte and is patched once the image is
// complete.
constexpr size_t kLengthFieldOffset = 1;
// Header (at most 3 + 81 + 3 + 81 bytes) and the flags, characters per line and page length.
constexpr size_t kProbeLength = 3 + 81 + 3 + 81 + 3;
// Type, length, two string length bytes, identifier, flags, characters per line, page length.
constexpr size_t kFixedLength = 11;
// The first lines a page keeps free, and the last.
constexpr int kTopLines = 4, kBottomLines = 3;

// This is an unchecked downcast: callers first test GetType, or use FindLine with the matching
// kind.
template <class T>
T* As(CNode* n)
{
    return static_cast<T*>(n);
}

// Writes the first column, the attribute byte, the escaped text and a NUL, which is 3 bytes plus
// the escaped text, as CProtokollKopfFuss::RecordLength counts.
void WriteTextLine(CByteWriter& w, int firstColumn, uint8_t attributes, const std::string& text)
{
    w.WriteU8(static_cast<uint8_t>(firstColumn));
    w.WriteU8(attributes);
    AppendEscapedText(w.Data(), text);
    w.WriteU8(0);
}

// A heading record holds its own 16-bit length, then the line offset, first column, attribute byte
// and NUL-terminated escaped text; the bytes written must match RecordLength.
void WriteHeading(CByteWriter& w, const CUeberschrift& h)
{
    size_t start = w.Size();
    if (h.RecordLength() > 0xFFFF) CFileException::ThrowGeneric("heading too long");
    w.WriteU16(static_cast<uint16_t>(h.RecordLength()));
    w.WriteU8(h.m_lineOffset);
    w.WriteU8(static_cast<uint8_t>(h.m_firstColumn));
    w.WriteU8(h.m_attributes.ToByte(false));
    AppendEscapedText(w.Data(), h.m_text);
    w.WriteU8(0);
    if (w.Size() - start != h.RecordLength()) CFileException::ThrowGeneric("heading length mismatch");
}

// The stored length is compared with the bytes actually consumed, so a text that ends early or
// late raises a file error.
void ReadHeading(CByteReader& in, CUeberschrift& h)
{
    size_t start = in.Position();
    uint16_t length = in.ReadU16();
    h.m_lineOffset = in.ReadU8();
    h.m_firstColumn = in.ReadU8();
    h.m_attributes = PrintAttributes::FromByte(in.ReadU8());
    h.m_text = UnescapeText(in.ReadEscapedTextView());
    if (in.Position() != start + length) CFileException::ThrowGeneric("heading length mismatch");
}
}  // namespace

CProtokollListe::CProtokollListe(CNode* parent, const std::string& fileName) : CProtokollListe(parent, fileName, true) {}

// Without probing, no file is read, as for a list created in memory.
CProtokollListe::CProtokollListe(CNode* parent, std::string fileName, bool probe) : CFileList(parent, std::move(fileName))
{
    m_imageIndex = 4;
    m_displayConvert = 1;
    m_name = std::string(32, ' ');
    if (probe) Probe();
}

CProtokollListe* CProtokollListe::CreateNew(CNode* parent, const std::string& extension)
{
    // The layout keeps the member defaults of 80 and 72 when SystemDataLayout finds no system data
    // list.
    auto* l = new CProtokollListe(parent, "P@." + extension, false);
    l->SystemDataLayout(l->m_charsPerLine, l->m_pageLength);
    l->MarkNew();
    return l;
}

bool CProtokollListe::SystemDataLayout(int& charsPerLine, int& pageLength) const
{
    CProjekt* root = GetRoot();
    if (!root) return false;
    auto* sdat = static_cast<CSystemdatenListe*>(root->FindFixedList(NT_SYSDATA));
    if (!sdat) return false;
    // A system data list that cannot be read still holds the values of its probe.
    if (!sdat->m_loaded) sdat->Load();
    charsPerLine = sdat->m_charsPerLine;
    pageLength = sdat->m_linesPerPage;
    return true;
}

void CProtokollListe::TakeLayout(uint8_t flags, uint8_t charsPerLine, uint8_t pageLength)
{
    // A missing kV3 bit marks a V2.x list. Only a V3.x list with both bytes 0 takes the system
    // data values; a V2.x list keeps 0 and 0.
    m_compatibility = (flags & kV3) ? 0 : 1;
    m_charsPerLine = charsPerLine;
    m_pageLength = pageLength;
    if (!IsV2() && charsPerLine == 0 && pageLength == 0) SystemDataLayout(m_charsPerLine, m_pageLength);
}

void CProtokollListe::Probe()
{
    // m_valid stays 0 when the probe or TakeFileStatus fails. The layout lambda reads the three
    // bytes that follow the header.
    m_valid = 0;
    ListFileProbe p;
    uint8_t flags = 0, cpl = 0, pl = 0;
    auto layout = [&](CByteReader& in) {
        flags = in.ReadU8();
        cpl = in.ReadU8();
        pl = in.ReadU8();
    };
    if (!ProbeListFile(GetPath(), GetBaseName(), LTC_PROTOCOL, kProbeLength, p, layout)) return;
    if (!TakeFileStatus(p.status, p.header.length)) return;
    m_name = p.header.name;
    m_fileLength = p.header.length;
    TakeLayout(flags, cpl, pl);
    m_valid = 1;
}

int CProtokollListe::GetNumber() const
{
    std::string base = GetBaseName();
    // Only a four-character base name with digits in its last two places has a number: P@07 gives
    // 7, and any other base name gives 0.
    if (base.size() != 4 || !isdigit(static_cast<unsigned char>(base[2])) || !isdigit(static_cast<unsigned char>(base[3])))
        return 0;
    return (base[2] - '0') * 10 + (base[3] - '0');
}

CNode* CProtokollListe::FindLine(int nodeType) const
{
    for (CNode* c : m_children)
        if (c->GetType() == nodeType) return c;
    return nullptr;
}

// Example for a V3.x list with page length 72, on page 1, with header, separator, footer and
// organisation line: lo = 4 + 2 = 6 and hi = 72 - 3 - 2 - 2 = 65. The header narrows page 1 only,
// and hi never falls below lo.
void CProtokollListe::LineRange(int page, int& lo, int& hi) const
{
    if (IsV2()) {
        lo = 1;
        hi = kMaxV2LineNumber;
        return;
    }
    bool header = HasLine(NT_PROT_HEADER), footer = HasLine(NT_PROT_FOOTER);
    bool separator = HasLine(NT_PROT_SEPARATOR), organisation = HasLine(NT_PROT_ORGANISATION);
    lo = kTopLines;
    if (page == 1 && header) lo = separator ? kTopLines + 2 : kTopLines + 1;
    hi = m_pageLength - kBottomLines;
    if (footer) hi -= separator ? 2 : 1;
    if (organisation) hi -= footer ? 2 : 1;
    if (hi < lo) hi = lo;
}

int CProtokollListe::HeadingOffsetMax() const
{
    if (IsV2()) return kMaxV2LineNumber;
    // Measures the range of the page after the highest V-field page. With no V-field lines that is
    // page 1, where a header raises lo; a range of 6 to 65 gives 60.
    int page = 0;
    for (CNode* c : m_children)
        if (c->GetType() == NT_PROT_VFELD_LINE && As<CVFeldZeile>(c)->m_page > page) page = As<CVFeldZeile>(c)->m_page;
    int lo = 0, hi = 0;
    LineRange(page + 1, lo, hi);
    return hi - lo + 1;
}

CVFeldZeile* CProtokollListe::FindVFeldLine(int page, int line, const CNode* self) const
{
    for (CNode* c : m_children) {
        if (c == self || c->GetType() != NT_PROT_VFELD_LINE) continue;
        auto* v = As<CVFeldZeile>(c);
        if (v->m_page == page && v->m_line == line) return v;
    }
    return nullptr;
}

bool CProtokollListe::AddOrganisationLineIfMissing()
{
    if (HasLine(NT_PROT_ORGANISATION)) return false;
    auto* o = new COrganisationszeile(this);
    AddChild(o);
    ChildChanged(o);
    return true;
}

bool CProtokollListe::Validate(CErrorInfo& err, int)
{
    if (ComputeTotalLength() > kMaxProtocolFileSize) {
        err.Set(kMsgTooBig, GetBaseName());
        return false;
    }
    for (CNode* c : m_children) {
        if (c->GetType() != NT_PROT_VFELD_LINE) continue;
        auto* v = As<CVFeldZeile>(c);
        int lo = 0, hi = 0;
        LineRange(v->m_page, lo, hi);
        if (v->m_line < lo || v->m_line > hi) {
            err.Set(kMsgLineOutOfRange, v->m_line);
            return false;
        }
        // Two lines on the same page and line each find the other, so the first of them in child
        // order is the one reported.
        if (FindVFeldLine(v->m_page, v->m_line, v)) {
            err.Set(kMsgDuplicateLine, std::to_string(v->m_page) + " / " + std::to_string(v->m_line));
            return false;
        }
    }
    // Heading offsets are checked after all V-field lines, because the allowed range depends on
    // their highest page.
    int maxOffset = HeadingOffsetMax();
    for (CNode* c : m_children) {
        if (c->GetType() != NT_PROT_MELDE_HEADING && c->GetType() != NT_PROT_SCHRITT_HEADING) continue;
        int offset = As<CUeberschrift>(c)->m_lineOffset;
        if (offset < 1 || offset > maxOffset) {
            err.Set(kMsgLineOutOfRange, offset);
            return false;
        }
    }
    return true;
}

// s is the number of selected lines. Open and Properties need exactly one, and Delete, Copy and
// Cut need at least one. Device transfer commands are always off for this list.
bool CProtokollListe::IsCommandEnabled(int command, int s, int first)
{
    switch (command) {
    case CMD_NEW:
    case CMD_CLOSE:
    case CMD_SAVE:
    case CMD_CLOSE_PROJECT: return true;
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

int CProtokollListe::ChildChanged(CNode* child)
{
    m_modified = 1;
    return CListNode::ChildChanged(child);
}

int CProtokollListe::GetColumnWidth(int column) const
{
    static const int widths[] = {5, 8, 6, 132};
    return column >= 0 && column < 4 ? widths[column] : 0;
}

CNode* CProtokollListe::CreateChildFromRecord(int insertAfter, std::span<const uint8_t> record)
{
    // The unique_ptr deletes the line when its record is rejected; only a line that read its
    // record is handed to the list.
    auto line = std::make_unique<CVFeldZeile>(this);
    if (!line->ReadRecord(record)) return nullptr;
    CVFeldZeile* l = line.release();
    InsertChildAfter(l, insertAfter);
    return l;
}

std::string CProtokollListe::GetColumnHeaders() const { return LoadString(kIdsHeaders); }

size_t CProtokollListe::VFeldBlockLength() const
{
    // Each change of page in child order opens a 3-byte page group head (page and 16-bit length),
    // and the block adds its own 2-byte length. Two lines on page 1 and one on page 2 give 2 + 3 +
    // 3 plus their records. With no V-field lines there is no block at all.
    size_t len = 0;
    int page = -1;
    for (CNode* c : m_children) {
        if (c->GetType() != NT_PROT_VFELD_LINE) continue;
        auto* v = As<CVFeldZeile>(c);
        if (v->m_page != page) {
            len += 3;
            page = v->m_page;
        }
        len += v->FileRecordLength();
    }
    return len == 0 ? 0 : len + 2;
}

size_t CProtokollListe::ComputeTotalLength() const
{
    // kFixedLength plus the project name and list name covers the list header and the three layout
    // bytes. Each optional part is counted only when its line exists, in the sizes Serialize must
    // produce.
    size_t len = kFixedLength + GetContext().GetProjectName().size() + m_name.size();
    auto* header = As<CProtokollKopfFuss>(FindLine(NT_PROT_HEADER));
    auto* footer = As<CProtokollKopfFuss>(FindLine(NT_PROT_FOOTER));
    // Header and footer share one block with a single 2-byte length.
    if (header || footer) len += 2 + (header ? header->RecordLength() : 0) + (footer ? footer->RecordLength() : 0);
    if (auto* h = As<CUeberschrift>(FindLine(NT_PROT_MELDE_HEADING))) len += h->RecordLength();
    if (auto* h = As<CUeberschrift>(FindLine(NT_PROT_SCHRITT_HEADING))) len += h->RecordLength();
    if (HasLine(NT_PROT_SEPARATOR)) len += CTrennzeile::kRecordLength;
    return len + VFeldBlockLength();
}

std::vector<uint8_t> CProtokollListe::Serialize() const
{
    std::string base = GetBaseName();
    // The identifier written is the base name without its first character, so a numbered
    // four-character name is required.
    if (base.size() != 4) CFileException::ThrowGeneric("protocol list without a number");
    auto* header = As<CProtokollKopfFuss>(FindLine(NT_PROT_HEADER));
    auto* footer = As<CProtokollKopfFuss>(FindLine(NT_PROT_FOOTER));
    auto* melde = As<CUeberschrift>(FindLine(NT_PROT_MELDE_HEADING));
    auto* schritt = As<CUeberschrift>(FindLine(NT_PROT_SCHRITT_HEADING));
    auto* separator = As<CTrennzeile>(FindLine(NT_PROT_SEPARATOR));

    CByteWriter w;
    ListHeaderEx h;
    h.type = LTC_PROTOCOL;
    h.project = GetContext().GetProjectName();
    h.identifier = base.substr(1);
    h.name = m_name;
    h.Write(w);
    // The flags record V3.x and which lines exist; ParseFile rebuilds exactly these lines from
    // them.
    uint8_t flags = IsV2() ? 0 : kV3;
    if (header) flags |= kHasHeader;
    if (footer) flags |= kHasFooter;
    if (melde) flags |= kHasMeldeHeading;
    if (schritt) flags |= kHasSchrittHeading;
    if (HasLine(NT_PROT_ORGANISATION)) flags |= kHasOrganisation;
    if (separator) flags |= kHasSeparator;
    w.WriteU8(flags);
    w.WriteU8(static_cast<uint8_t>(m_charsPerLine));
    w.WriteU8(static_cast<uint8_t>(m_pageLength));
    // The separator's four bytes come right after the layout and before any length-prefixed block,
    // in ParseFile's read order.
    if (separator) {
        w.WriteU8(separator->m_attributes.ToByte(false));
        w.WriteU8(separator->m_character);
        w.WriteU8(static_cast<uint8_t>(separator->m_firstColumn));
        w.WriteU8(static_cast<uint8_t>(separator->m_count));
    }
    if (header || footer) {
        size_t block = 2 + (header ? header->RecordLength() : 0) + (footer ? footer->RecordLength() : 0);
        if (block > 0xFFFF) CFileException::ThrowGeneric("header and footer too long");
        size_t start = w.Size();
        w.WriteU16(static_cast<uint16_t>(block));
        if (header) WriteTextLine(w, header->m_firstColumn, header->m_attributes.ToByte(false), header->m_text);
        if (footer) WriteTextLine(w, footer->m_firstColumn, footer->m_attributes.ToByte(false), footer->m_text);
        if (w.Size() - start != block) CFileException::ThrowGeneric("header and footer length mismatch");
    }
    if (melde) WriteHeading(w, *melde);
    if (size_t block = VFeldBlockLength(); block > 0) {
        if (block > 0xFFFF) CFileException::ThrowGeneric("V-field block too long");
        size_t blockStart = w.Size();
        w.WriteU16(static_cast<uint16_t>(block));
        // One page group per run of lines with the same page.
        size_t i = 0;
        // Children are walked in order and other kinds are skipped. A group ends at the first
        // V-field line of another page, so lines of one page split by another page form two
        // groups, just as VFeldBlockLength counts them.
        while (i < m_children.size()) {
            if (m_children[i]->GetType() != NT_PROT_VFELD_LINE) {
                ++i;
                continue;
            }
            uint8_t page = As<CVFeldZeile>(m_children[i])->m_page;
            // The group starts with the page byte and a zero length, which is patched after its
            // lines are written and then includes this 3-byte head.
            size_t groupStart = w.Size();
            w.WriteU8(page);
            w.WriteU16(0);
            for (; i < m_children.size(); ++i) {
                CNode* c = m_children[i];
                if (c->GetType() != NT_PROT_VFELD_LINE) continue;
                if (As<CVFeldZeile>(c)->m_page != page) break;
                As<CVFeldZeile>(c)->WriteBody(w);
            }
            size_t group = w.Size() - groupStart;
            if (group > 0xFFFF) CFileException::ThrowGeneric("page group too long");
            w.PatchU16(groupStart + 1, static_cast<uint16_t>(group));
        }
        if (w.Size() - blockStart != block) CFileException::ThrowGeneric("V-field block length mismatch");
    }
    if (schritt) WriteHeading(w, *schritt);
    // Both checks run before the length is patched, so an image that overflows the 16-bit field or
    // disagrees with ComputeTotalLength is never returned.
    if (w.Size() > kMaxProtocolFileSize) CFileException::ThrowGeneric("protocol list too long");
    if (w.Size() != ComputeTotalLength()) CFileException::ThrowGeneric("protocol list length mismatch");
    w.PatchU16(kLengthFieldOffset, static_cast<uint16_t>(w.Size()));
    return std::move(w.Data());
}

void CProtokollListe::ParseFile(std::span<const uint8_t> data)
{
    CByteReader in(data);
    ListHeaderEx h;
    h.Read(in);
    // The header must name a protocol list with the same identifier as the file name (case
    // ignored), and it must state exactly the length of the data.
    if (h.type != LTC_PROTOCOL) CFileException::ThrowGeneric("not a protocol list");
    std::string base = GetBaseName();
    if (base.size() != 4 || !IEquals(h.identifier, base.substr(1)))
        CFileException::ThrowGeneric("identifier does not match the file name");
    size_t total = h.length;
    if (total != data.size()) CFileException::ThrowGeneric("length differs from the data");
    m_name = h.name;
    uint8_t flags = in.ReadU8();
    uint8_t cpl = in.ReadU8();
    uint8_t pl = in.ReadU8();
    // The layout is taken first because IsV2, which decides the organisation line below, depends
    // on it.
    TakeLayout(flags, cpl, pl);
    // Lines are appended straight to m_children without change notification; Sort at the end puts
    // them in kind order.
    auto add = [this](CNode* n) { m_children.push_back(n); return n; };

    if (flags & kHasSeparator) {
        auto* t = As<CTrennzeile>(add(new CTrennzeile(this)));
        t->m_attributes = PrintAttributes::FromByte(in.ReadU8());
        t->m_character = in.ReadU8();
        t->m_firstColumn = in.ReadU8();
        t->m_count = in.ReadU8();
    }
    if (flags & (kHasHeader | kHasFooter)) {
        size_t start = in.Position();
        uint16_t block = in.ReadU16();
        // The header comes before the footer inside the shared block, and each is read only when
        // its flag is set.
        for (int kind : {NT_PROT_HEADER, NT_PROT_FOOTER}) {
            if (!(flags & (kind == NT_PROT_HEADER ? kHasHeader : kHasFooter))) continue;
            auto* l = As<CProtokollKopfFuss>(add(new CProtokollKopfFuss(this, kind)));
            l->m_firstColumn = in.ReadU8();
            l->m_attributes = PrintAttributes::FromByte(in.ReadU8());
            l->m_text = UnescapeText(in.ReadEscapedTextView());
        }
        if (in.Position() != start + block) CFileException::ThrowGeneric("header and footer length mismatch");
    }
    if (flags & kHasMeldeHeading) ReadHeading(in, *As<CUeberschrift>(add(new CUeberschrift(this, NT_PROT_MELDE_HEADING))));

    // The V-field block has no flag of its own, so with a step-sequence heading the next two bytes
    // are either the block length or the heading's length. For example, with total 200, position
    // 180 and value 20, the value reaches the end, so it was the heading and the reader goes back.
    size_t a = in.Position();
    if (a < total) {
        uint16_t b = in.ReadU16();
        if ((flags & kHasSchrittHeading) && a + b >= total) {
            // It was the length of the step-sequence heading: no V-field lines.
            in.Seek(a);
        } else {
            while (in.Position() < a + b) {
                size_t groupStart = in.Position();
                uint8_t page = in.ReadU8();
                uint16_t group = in.ReadU16();
                // Lines are read up to the group's stated end, and each ReadBody also checks its
                // own record length.
                while (in.Position() < groupStart + group) {
                    auto* v = As<CVFeldZeile>(add(new CVFeldZeile(this)));
                    v->m_page = page;
                    v->ReadBody(in);
                }
                if (in.Position() != groupStart + group) CFileException::ThrowGeneric("page group length mismatch");
            }
            if (in.Position() != a + b) CFileException::ThrowGeneric("V-field block length mismatch");
        }
    }
    if (flags & kHasSchrittHeading) ReadHeading(in, *As<CUeberschrift>(add(new CUeberschrift(this, NT_PROT_SCHRITT_HEADING))));
    if (in.Position() != total) CFileException::ThrowGeneric("protocol list parts do not add up");
    // The organisation line has no bytes in the file. It is added when its flag is set, or in a
    // V2.x list when any of the header, footer, heading or organisation flags is set.
    constexpr uint8_t kAnyOrganised = kHasHeader | kHasFooter | kHasMeldeHeading | kHasSchrittHeading | kHasOrganisation;
    if ((flags & kHasOrganisation) || (IsV2() && (flags & kAnyOrganised))) add(new COrganisationszeile(this));
    Sort();
}

bool CProtokollListe::Load()
{
    return LoadFileImageOnce([this](std::span<const uint8_t> image) { ParseFile(image); });
}

bool CProtokollListe::Save()
{
    return SaveLoadedFileImage([this] { return Serialize(); });
}
