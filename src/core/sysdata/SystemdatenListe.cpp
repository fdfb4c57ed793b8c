/*
 * Reads and writes the SDAT file image and formats it for printing. The image holds a list header,
 * then the general values, then a printer block that starts with its own length word and ends with
 * the eleven zero-terminated control sequences. For firmware V4.0 it also holds a hardcopy block
 * and a cursor block. WriteTo and ReadFrom share the field order and bit layouts, and TotalLength
 * and PrinterBlockLength give the lengths WriteTo puts into the header and the block. Load parses
 * into a scratch copy built without a probe and takes its values only on success; GetPrintLine
 * lays the values out as 27 lines of two halves.
 */
#include "sysdata/SystemdatenListe.h"

#include "listfile/ByteStream.h"
#include "listfile/ListFileBuffer.h"
#include "listfile/ListHeader.h"
#include "listfile/ListImageInHand.h"
#include "listfile/ListLength.h"
#include "model/ProjectContext.h"
#include "util/Charset.h"
#include "util/FileException.h"
#include "util/FileSystem.h"
#include "util/Format.h"
#include "util/StringTable.h"

namespace {
constexpr int kIdsName = 63258;
constexpr int kIdsTextHalf = 64314;
constexpr int kIdsNumberHalf = 64315;
constexpr int kIdsThreeNumbersHalf = 64316;
// These are three consecutive captions; GetPrintLine uses 64514 + k - 2 for the right halves where
// k is 2 to 4.
constexpr int kIdsPitchCaption = 64514;   // .. 64516
// These are three consecutive printer type names for stored types 1 to 3.
constexpr int kIdsPrinterType = 64517;    // .. 64519

// Lengths of the two firmware V4.0 blocks, their length words included.
constexpr uint16_t kHardcopyBlock = 5;
// The hardcopy block is its 2-byte length word plus type, format and inverse, which makes 5. The
// cursor block is its length word plus one flag byte, which makes 3. These 8 bytes are what
// TotalLength adds and what ReadFrom looks for.
constexpr uint16_t kCursorBlock = 3;

// Handshake codes of interface byte 2 by index.
constexpr uint8_t kHandshakeBits[4] = {0x10, 0x04, 0x08, 0x0C};

// Literals with non-ASCII letters pass through here to become code page 1252 text for the print
// lines.
std::string Text(const char* utf8) { return Utf8ToCp1252(utf8); }

// An index beyond the table gives an empty half instead of reading past it. For example, a parity
// index of 3, which the two file bits allow, prints nothing.
std::string Item(const char* const* items, size_t count, unsigned index)
{
    return index < count ? Text(items[index]) : std::string();
}

// Each print line joins two of these halves, each built from a string-table template filled with
// caption and value.
std::string HalfText(const std::string& caption, const std::string& value)
{
    return FormatString(LoadString(kIdsTextHalf), {caption, value});
}

std::string HalfNumber(const std::string& caption, long value)
{
    return FormatString(LoadString(kIdsNumberHalf), {caption, value});
}

std::string YesNo(int flag) { return flag ? "Ja" : "Nein"; }
std::string OldNew(int isNew) { return isNew ? "Neuer" : "Alter"; }
}  // namespace

// Builds a node holding the default values without touching any file; SetDefaults and Load use it
// as a scratch copy.
CSystemdatenListe::CSystemdatenListe(CNode* parent, const std::string& fileName, NoProbe)
    : CFileList(parent, fileName)
{
    m_name = LoadString(kIdsName);
    m_valid = 0;
    m_colours = ColourPreset(true);
    m_controls = DefaultPrinterControls();
}

CSystemdatenListe::CSystemdatenListe(CNode* parent, const std::string& fileName)
    : CSystemdatenListe(parent, fileName, NoProbe{})
{
    // The probe: accepted when the short header carries this list's type
    // code. Any failure leaves the node invalid and says nothing.
    if (!IsInProject()) return;
    std::string path = GetPath();
    std::vector<uint8_t> head;
    fsx::FileStatus st;
    // Only the file's first 4 + 80 bytes are read, so the probe never parses the body.
    if (!ReadListHead(path, 4 + 80, head, st)) return;
    try {
        CByteReader in(head);
        ListHeader h;
        h.Read(in);
        // A foreign type code, or a header length that TakeFileStatus rejects against the file
        // status, leaves the node invalid without raising an error.
        if (h.type != LTC_SYSDATA || !TakeFileStatus(st, h.length)) return;
        m_projectName = h.project;
        m_fileLength = h.length;
        m_valid = 1;
    } catch (const CFileException&) {
        m_valid = 0;
    }
}

// Each channel is masked to 4 bits, so 16 tenths would become 0. For example, MakeColour(10, 0,
// 10) gives 0x00A | 0xA00 = 0x0A0A.
uint16_t CSystemdatenListe::MakeColour(int r, int g, int b)
{
    return static_cast<uint16_t>((r & 0xF) | ((g & 0xF) << 4) | ((b & 0xF) << 8));
}

// In the colour preset, bit 0 of the index turns blue fully on, bit 1 green and bit 2 red, so
// index 5 is red plus blue; the monochrome preset uses green levels only.
std::array<uint16_t, 8> CSystemdatenListe::ColourPreset(bool colour)
{
    if (colour)
        return {MakeColour(0, 0, 0),   MakeColour(0, 0, 10),  MakeColour(0, 10, 0),  MakeColour(0, 10, 10),
                MakeColour(10, 0, 0),  MakeColour(10, 0, 10), MakeColour(10, 10, 0), MakeColour(10, 10, 10)};
    return {MakeColour(0, 0, 0), MakeColour(0, 4, 0), MakeColour(0, 10, 0), MakeColour(0, 7, 0),
            MakeColour(0, 6, 0), MakeColour(0, 5, 0), MakeColour(0, 10, 0), MakeColour(0, 10, 0)};
}

void CSystemdatenListe::SetDefaults()
{
    // The scratch object carries the member initialisers plus the constructor's colour preset and
    // default sequences, so copying its values resets every file field at once.
    CSystemdatenListe fresh(nullptr, std::string(), NoProbe{});
    AssignValues(fresh);
    m_projectName.clear();
    m_loaded = 1;
    m_modified = 1;
}

// Copies only the values stored in the file; node state such as name, validity, loaded flag and
// file length stays with the target.
void CSystemdatenListe::AssignValues(const CSystemdatenListe& o)
{
    m_projectName = o.m_projectName;
    m_pictureFormat = o.m_pictureFormat;
    m_dprLength = o.m_dprLength;
    m_colours = o.m_colours;
    m_blinkColour8 = o.m_blinkColour8;
    m_transferDb = o.m_transferDb;
    m_transferDw = o.m_transferDw;
    m_language = o.m_language;
    m_baudIndex = o.m_baudIndex;
    m_parityIndex = o.m_parityIndex;
    m_stopBitsIndex = o.m_stopBitsIndex;
    m_coupling = o.m_coupling;
    m_dataBitsIndex = o.m_dataBitsIndex;
    m_handshakeIndex = o.m_handshakeIndex;
    m_linesPerPage = o.m_linesPerPage;
    m_charsPerLine = o.m_charsPerLine;
    m_controls = o.m_controls;
    m_firmwareV40 = o.m_firmwareV40;
    m_hardcopyType = o.m_hardcopyType;
    m_hardcopyFormat = o.m_hardcopyFormat;
    m_hardcopyInverse = o.m_hardcopyInverse;
    m_fieldCursorNew = o.m_fieldCursorNew;
    m_fieldCursorBlink = o.m_fieldCursorBlink;
    m_windowCursorNew = o.m_windowCursorNew;
    m_windowCursorBlink = o.m_windowCursorBlink;
}

size_t CSystemdatenListe::PrinterBlockLength() const
{
    // The 6 counts the length word, the two interface bytes, lines per page and characters per
    // line. Each sequence adds its bytes plus its terminating zero, so eleven empty sequences give
    // 17.
    size_t len = 6;
    for (const std::string& c : m_controls) len += c.size() + 1;
    return len;
}

size_t CSystemdatenListe::TotalLength() const
{
    // The 24 bytes of general values (format 1, DPR 2, colours 16, blink 1, DB 1, DW 2, language
    // 1) and the header's fixed bytes make 28. With the project name "TEST", eleven one-byte
    // sequences and the V4.0 blocks, the total is 28 + 4 + 28 + 8 = 68.
    return 28 + m_projectName.size() + PrinterBlockLength() + (m_firmwareV40 ? 8 : 0);
}

void CSystemdatenListe::WriteTo(CByteWriter& out) const
{
    size_t total = TotalLength();
    // The header holds the length in 16 bits, so a longer image is refused before anything is
    // written.
    if (total > 0xFFFF) CFileException::ThrowGeneric("system data list longer than 65535 bytes");
    ListHeader h;
    h.type = LTC_SYSDATA;
    h.length = static_cast<uint16_t>(total);
    h.project = m_projectName;
    h.Write(out);

    out.WriteU8(m_pictureFormat);
    out.WriteU16(m_dprLength);
    for (uint16_t c : m_colours) out.WriteU16(c);
    out.WriteU8(m_blinkColour8);
    out.WriteU8(m_transferDb);
    out.WriteU16(m_transferDw);
    out.WriteU8(static_cast<uint8_t>(m_language));

    out.WriteU16(static_cast<uint16_t>(PrinterBlockLength()));
    // Baud goes in bits 0-2, parity in bits 3-4 and stop bits in bits 5-6; masking keeps an
    // out-of-range index from spilling into the next field.
    out.WriteU8(static_cast<uint8_t>((m_baudIndex & 0x07) | ((m_parityIndex & 0x03) << 3) | ((m_stopBitsIndex & 0x03) << 5)));
    uint8_t b2 = 0;
    if (m_coupling) b2 |= 0x01;
    if (m_dataBitsIndex) b2 |= 0x02;
    // Indexes 0 to 3 become codes 0x10, 0x04, 0x08 and 0x0C. A larger index writes no handshake
    // code, and ReadFrom then leaves the index as it was.
    if (m_handshakeIndex < 4) b2 |= kHandshakeBits[m_handshakeIndex];
    out.WriteU8(b2);
    out.WriteU8(m_linesPerPage);
    out.WriteU8(m_charsPerLine);
    // A zero byte inside a sequence would end it early on reading; the
    // control page never produces one.
    for (const std::string& c : m_controls) {
        if (c.find('\0') != std::string::npos) CFileException::ThrowGeneric("zero byte in a printer control sequence");
        out.WriteZString(c);
    }

    // The V4.0 blocks are written only when the flag is set; TotalLength counts their 8 bytes
    // under the same condition.
    if (m_firmwareV40) {
        out.WriteU16(kHardcopyBlock);
        out.WriteU8(m_hardcopyType);
        out.WriteU8(m_hardcopyFormat);
        out.WriteU8(m_hardcopyInverse);
        out.WriteU16(kCursorBlock);
        uint8_t cursor = 0;
        if (m_fieldCursorNew) cursor |= 0x01;
        if (m_fieldCursorBlink) cursor |= 0x02;
        if (m_windowCursorNew) cursor |= 0x10;
        if (m_windowCursorBlink) cursor |= 0x20;
        out.WriteU8(cursor);
    }
}

uint16_t CSystemdatenListe::ReadFrom(CByteReader& in)
{
    ListHeader h;
    h.Read(in);
    if (h.type != LTC_SYSDATA) CFileException::ThrowGeneric("not a system data list");
    m_projectName = h.project;

    m_pictureFormat = in.ReadU8();
    m_dprLength = in.ReadU16();
    for (uint16_t& c : m_colours) c = in.ReadU16();
    m_blinkColour8 = in.ReadU8();
    m_transferDb = in.ReadU8();
    m_transferDw = in.ReadU16();
    m_language = static_cast<char>(in.ReadU8());

    uint16_t blockLength = in.ReadU16();
    // The block must hold at least its length word and the four fixed bytes.
    if (blockLength < 6) CFileException::ThrowGeneric("printer block too short");
    // The sub-reader covers the block minus the 2-byte length word already read, so its end marks
    // where the sequences must stop.
    CByteReader block = in.Sub(blockLength - 2u);
    uint8_t b1 = block.ReadU8();
    m_baudIndex = b1 & 0x07;
    m_parityIndex = (b1 >> 3) & 0x03;
    m_stopBitsIndex = (b1 >> 5) & 0x03;
    uint8_t b2 = block.ReadU8();
    m_coupling = b2 & 0x01;
    m_dataBitsIndex = (b2 >> 1) & 0x01;
    // Bit 0x10 wins over everything. Bit 0x04 together with 0x08 gives index 3, and 0x04 alone
    // gives index 1; 0x08 alone gives index 2. With none of these bits set, the index stays as it
    // was. A byte of 0x0D thus gives TTY coupling, 8 data bits and handshake 3.
    if (b2 & 0x10) m_handshakeIndex = 0;
    else if (b2 & 0x04) m_handshakeIndex = (b2 & 0x08) ? 3 : 1;
    else if (b2 & 0x08) m_handshakeIndex = 2;
    m_linesPerPage = block.ReadU8();
    m_charsPerLine = block.ReadU8();
    for (std::string& c : m_controls) c = block.ReadZString();
    // Bytes left after the eleventh sequence are refused rather than ignored.
    if (!block.AtEnd()) CFileException::ThrowGeneric("printer block longer than its sequences");

    size_t end = h.length;
    // The V4.0 blocks are recognised only through the header length and are read when 8 or more
    // bytes remain before it. With the reader at position 60, a header length of 68 reads them and
    // a header length of 60 does not.
    if (end < in.Position() + 8) {
        m_firmwareV40 = 0;
    } else {
        m_firmwareV40 = 1;
        if (in.ReadU16() != kHardcopyBlock) CFileException::ThrowGeneric("bad hardcopy block");
        m_hardcopyType = in.ReadU8();
        m_hardcopyFormat = in.ReadU8();
        m_hardcopyInverse = in.ReadU8();
        if (in.ReadU16() != kCursorBlock) CFileException::ThrowGeneric("bad cursor block");
        uint8_t cursor = in.ReadU8();
        m_fieldCursorNew = (cursor & 0x01) ? 1 : 0;
        m_fieldCursorBlink = (cursor & 0x02) ? 1 : 0;
        m_windowCursorNew = (cursor & 0x10) ? 1 : 0;
        m_windowCursorBlink = (cursor & 0x20) ? 1 : 0;
    }
    return h.length;
}

bool CSystemdatenListe::Load()
{
    // Without a project there is no directory to read from.
    if (!IsInProject()) return false;
    try {
        CListFileBuffer buffer(GetPath(), CListFileBuffer::modeRead);
        // Read into a copy so that a damaged file leaves the values as they
        // were; a handshake without any code keeps its current index.
        if (!ListLengthOf(buffer.Bytes()).Matches()) CFileException::ThrowGeneric("list length differs from the file size");
        CSystemdatenListe parsed(nullptr, std::string(), NoProbe{});
        // Besides the handshake, the V4.0 fields keep their current values when the file is older
        // and has none.
        parsed.AssignValues(*this);
        uint16_t length = parsed.ReadFrom(buffer.Reader());
        buffer.Close();
        AssignValues(parsed);
        // The header length returned by ReadFrom, not the buffer size, becomes the list's file
        // length.
        m_fileLength = length;
        m_loaded = 1;
        return true;
    } catch (const CFileException&) {
        // The list's own values were never touched by the failed parse, so they stay as they were
        // before Load.
        Unload();
        return false;
    }
}

bool CSystemdatenListe::Save()
{
    if (!IsInProject() || GetContext().IsReadOnly()) return false;
    try {
        CListFileBuffer buffer(GetPath(), CListFileBuffer::modeWrite);
        WriteTo(buffer.Writer());
        buffer.Close();
    } catch (const CFileException&) {
        // A failed write returns false and leaves m_valid unchanged, and AfterSave is not called.
        return false;
    }
    // A written file makes the node valid, including a list created by newList that was never
    // probed.
    m_valid = 1;
    AfterSave();
    return true;
}

int CSystemdatenListe::Compare(const CNode& other) const
{
    int t = other.GetType();
    // The list sorts before the user symbols, fixed symbols and standard texts and after every
    // other node; it never returns 0, not even against another list of its own type.
    return t == NT_USER_SYMBOLS || t == NT_FIXED_SYMBOLS || t == NT_STANDARD_TEXTS ? -1 : 1;
}

std::string CSystemdatenListe::GetPrintLine(int line) const
{
    static const char* const kLanguages[] = {"Deutsch", "Englisch", "Französisch", "Kyrillisch"};
    static const char* const kBaud[] = {"110", "200", "300", "600", "1200", "2400", "4800", "9600"};
    static const char* const kParity[] = {"keine", "ungerade", "gerade"};
    static const char* const kStopBits[] = {"1", "1.5", "2"};
    static const char* const kDataBits[] = {"8", "7"};
    static const char* const kHandshake[] = {"Hardware", "XON/XOFF", "ETX", "XON/XOFF + ETX"};
    static const char* const kFormats[] = {"einfach", "doppelte Höhe", "Querformat"};
    static const char* const kLeftControls[] = {"Grundzustand", "CR", "LF", "Papierlänge", "Breitschrift ein",
                                                "Breitschrift aus"};

    // Stored tenths print as percent, so the word 0x0A0A shows R 100, G 0, B 100.
    auto colourHalf = [this](int k) {
        uint16_t c = m_colours[static_cast<size_t>(k)];
        return FormatString(LoadString(kIdsThreeNumbersHalf),
                            {Text("Farbe ") + std::to_string(k + 1), static_cast<long>((c & 0xF) * 10),
                             static_cast<long>(((c >> 4) & 0xF) * 10), static_cast<long>(((c >> 8) & 0xF) * 10)});
    };

    switch (line) {
    case 0:
        return HalfText("Projektname", m_projectName);
    case 1: {
        // Any letter other than E, F or K prints as Deutsch.
        int lang = m_language == 'E' ? 1 : m_language == 'F' ? 2 : m_language == 'K' ? 3 : 0;
        return HalfNumber(Text("DPR-Länge"), m_dprLength) + HalfText("Sprache", Item(kLanguages, 4, lang));
    }
    case 2:
        return HalfNumber("DB-Nummer", m_transferDb) +
               HalfText("Bildformat", m_pictureFormat == 2 ? "512*512" : "256*512");
    case 3:
        return HalfNumber("DW_Nummer", m_transferDw) + HalfText("Blinken Farbe 8", YesNo(m_blinkColour8));
    case 4: case 10: case 14: case 22:
        return {};
    case 5:
        return HalfText("Farbe", "R    G    B") + HalfText("Farbe", "R    G    B");
    case 6: case 7: case 8: case 9:
        return colourHalf(line - 6) + colourHalf(line - 2);
    case 11:
        return HalfText("Kopplungsart", m_coupling ? "TTY" : "V24") +
               HalfText("Stop Bits", Item(kStopBits, 3, m_stopBitsIndex));
    case 12:
        return HalfText("Baudrate", Item(kBaud, 8, m_baudIndex)) +
               HalfText(Text("Parität"), Item(kParity, 3, m_parityIndex));
    case 13:
        return HalfText("Daten Bits", Item(kDataBits, 2, m_dataBitsIndex)) +
               HalfText("Handshake", Item(kHandshake, 4, m_handshakeIndex));
    case 15:
        return HalfNumber(Text("Papierlänge"), m_linesPerPage) + HalfNumber("Zeichen/Zeile", m_charsPerLine);
    case 16: case 17: case 18: case 19: case 20: case 21: {
        int k = line - 16;
        std::string left = HalfText(Text(kLeftControls[k]), FormatControlHex(m_controls[static_cast<size_t>(k)]));
        if (line == 21) return left;
        std::string caption = k == 0 ? std::string("Unterstreichen ein")
                              : k == 1 ? std::string("Unterstreichen aus")
                                       : LoadString(kIdsPitchCaption + k - 2);
        return left + HalfText(caption, FormatControlHex(m_controls[static_cast<size_t>(k + 6)]));
    }
    case 23: {
        // A type outside 1 to 3 prints an empty value.
        std::string type = m_hardcopyType >= 1 && m_hardcopyType <= 3 ? LoadString(kIdsPrinterType + m_hardcopyType - 1)
                                                                        : std::string();
        return HalfText("Drucker-Typ", type) + HalfText("FeldCursor", OldNew(m_fieldCursorNew));
    }
    case 24:
        // The subtraction is unsigned, so format 0 becomes a huge index and Item prints nothing;
        // formats 1 to 3 select entries 0 to 2.
        return HalfText("Format", Item(kFormats, 3, m_hardcopyFormat - 1u)) +
               HalfText("Blinken", YesNo(m_fieldCursorBlink));
    case 25:
        return HalfText("Invers", YesNo(m_hardcopyInverse)) + HalfText("FensterCursor", OldNew(m_windowCursorNew));
    case 26:
        // An empty left half keeps the window cursor's blink flag in the right column.
        return HalfText("", "") + HalfText("Blinken", YesNo(m_windowCursorBlink));
    default:
        return {};
    }
}
