/*
 * Manages the standard text list file. The constructor probes only the file head, Load parses the
 * whole image into CStandardText children, and Save serializes them back. The file is the list
 * header, a u16 count, one u16 cumulative end offset per text and then all texts back to back.
 * ComputeTotalLength predicts that size so that Validate and Serialize can keep it within the u16
 * length field. Each add, insert or delete renumbers the children 1..n in list order, and the
 * child count is capped at kMaxStandardTexts.
 */
#include "texts/StandardTextListe.h"

#include "listfile/ByteStream.h"
#include "listfile/ListHeader.h"
#include "listfile/ListImageInHand.h"
#include "model/ProjectContext.h"
#include "util/ErrorInfo.h"
#include "util/FileException.h"
#include "util/FileSystem.h"
#include "util/StringTable.h"

// ------------------------------------------------------------ CStandardTextListe

CStandardTextListe::CStandardTextListe(CNode* parent, const std::string& fileName) : CFileList(parent, fileName)
{
    m_imageIndex = 10;
    m_name = LoadString(63257);
    m_valid = 0;
    std::string path = GetPath();
    std::vector<uint8_t> head;
    fsx::FileStatus st;
    // Only the head is read here: type byte, u16 length and a project name of at most 81 bytes.
    // Any failure leaves m_valid at 0.
    if (!ReadListHead(path, 3 + 81, head, st)) return;
    try {
        CByteReader in(head);
        ListHeader h;
        h.Read(in);
        // A file of another list type, or one whose header length disagrees with the file status,
        // stays invalid.
        if (h.type != LTC_STANDARD_TEXTS || !TakeFileStatus(st, h.length)) return;
        m_fileLength = h.length;
        m_valid = 1;
    } catch (const CFileException&) {
        m_valid = 0;
    }
}

std::string CStandardTextListe::GetColumnText(int column) const { return CFileList::GetColumnText(column); }

bool CStandardTextListe::Validate(CErrorInfo& err, int)
{
    // Fails at 0x10000 or more, the first size the header's u16 length cannot hold.
    if (ComputeTotalLength() >= 0x10000) {
        err.Set(62098, GetBaseName());
        return false;
    }
    return true;
}

bool CStandardTextListe::IsCommandEnabled(int command, int s, int first)
{
    // New and paste stay disabled once the list holds kMaxStandardTexts children.
    bool room = GetChildCount() < kMaxStandardTexts;
    switch (command) {
    case CMD_NEW: return room;
    case CMD_OPEN:
    case CMD_PROPERTIES: return s == 1;
    case CMD_CLOSE:
    case CMD_SAVE:
    case CMD_CLOSE_PROJECT: return true;
    case CMD_DELETE:
    case CMD_COPY:
    case CMD_CUT: return s > 0;
    case CMD_PASTE: return room && ClipboardHasFormat(GetContext().Clipboard());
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

bool CStandardTextListe::RefuseWhenFull(CNode* node)
{
    // Takes ownership of node: when the list is full, the node is freed and the limit is reported.
    // After a true result the caller must not use the node.
    if (GetChildCount() < kMaxStandardTexts) return false;
    CErrorInfo err;
    err.Set(62086, kMaxStandardTexts);
    err.Report(GetContext().Ui());
    delete node;
    return true;
}

void CStandardTextListe::AddChild(CNode* node)
{
    if (RefuseWhenFull(node)) return;
    CListNode::AddChild(node);
    // Renumbering after each insertion keeps the numbers 1..n in list order, whatever number the
    // new node came with.
    Renumber();
}

void CStandardTextListe::InsertChildAfter(CNode* node, int index)
{
    if (RefuseWhenFull(node)) return;
    CListNode::InsertChildAfter(node, index);
    Renumber();
}

int CStandardTextListe::DeleteChild(CNode* node)
{
    int r = CListNode::DeleteChild(node);
    // Only a delete that succeeded renumbers the texts and marks the list modified.
    if (r) {
        Renumber();
        m_modified = 1;
    }
    return r;
}

int CStandardTextListe::ChildChanged(CNode* child)
{
    m_modified = 1;
    return CListNode::ChildChanged(child);
}

void CStandardTextListe::Sort()
{
    // The stable sort by Compare keeps texts with equal numbers in their current order.
    StableSort();
}

void CStandardTextListe::Renumber()
{
    uint16_t n = 0;
    // Example: three children get 1, 2 and 3 in list order; after the second is deleted, the
    // former third becomes 2.
    for (CNode* c : m_children) static_cast<CStandardText*>(c)->m_number = ++n;
}

int CStandardTextListe::GetColumnWidth(int column) const
{
    static const int widths[] = {7, 50};
    return column >= 0 && column < 2 ? widths[column] : 0;
}

CNode* CStandardTextListe::CreateChildFromRecord(int insertAfter, std::span<const uint8_t> record)
{
    // The limit is checked before the record is parsed, so a full list reports it and returns null
    // without allocating.
    if (GetChildCount() >= kMaxStandardTexts) {
        CErrorInfo err;
        err.Set(62086, kMaxStandardTexts);
        err.Report(GetContext().Ui());
        return nullptr;
    }
    auto* text = new CStandardText(this);
    // A record that fails to parse is freed and null is returned, with the list unchanged.
    if (!text->ReadRecord(record)) {
        delete text;
        return nullptr;
    }
    InsertChildAfter(text, insertAfter);
    return text;
}

std::string CStandardTextListe::GetColumnHeaders() const { return LoadString(64018); }

size_t CStandardTextListe::ComputeTotalLength() const
{
    // The size is 6 fixed bytes plus the project name, 2 offset bytes per text and the texts
    // themselves. Example: a 3-character project with texts of 2 and 5 bytes gives 6 + 3 + 4 + 7 =
    // 20.
    size_t len = 6 + GetContext().GetProjectName().size() + 2 * m_children.size();
    for (CNode* c : m_children) len += static_cast<CStandardText*>(c)->m_text.size();
    return len;
}

std::vector<uint8_t> CStandardTextListe::Serialize() const
{
    size_t total = ComputeTotalLength();
    if (total > 0xFFFF) CFileException::ThrowGeneric("standard text list too long");
    CByteWriter w;
    ListHeader h;
    h.type = LTC_STANDARD_TEXTS;
    h.length = static_cast<uint16_t>(total);
    h.project = GetContext().GetProjectName();
    h.Write(w);
    w.WriteU16(static_cast<uint16_t>(m_children.size()));
    // End offsets are cumulative from the start of the text area: texts of 2 and 5 bytes write 2
    // and 7.
    size_t end = 0;
    for (CNode* c : m_children) {
        end += static_cast<CStandardText*>(c)->m_text.size();
        w.WriteU16(static_cast<uint16_t>(end));
    }
    for (CNode* c : m_children) w.WriteChars(static_cast<CStandardText*>(c)->m_text);
    // This catches any drift between ComputeTotalLength and the bytes actually written.
    if (w.Size() != total) CFileException::ThrowGeneric("standard text list length mismatch");
    return std::move(w.Data());
}

void CStandardTextListe::ParseFile(std::span<const uint8_t> data)
{
    CByteReader in(data);
    ListHeader h;
    h.Read(in);
    if (h.type != LTC_STANDARD_TEXTS) CFileException::ThrowGeneric("not a standard text list");
    uint16_t count = in.ReadU16();
    std::vector<uint16_t> ends(count);
    for (auto& e : ends) e = in.ReadU16();
    // Offsets count from here, just after the offset table.
    size_t textStart = in.Position();
    uint16_t previous = 0;
    for (uint16_t i = 0; i < count; ++i) {
        // End offsets never go backwards; a smaller one marks a damaged file.
        if (ends[i] < previous) CFileException::ThrowGeneric("standard text offsets out of order");
        // Each text starts where the previous one ended: with ends 2 and 7, the first text is
        // bytes 0..2 and the second is bytes 2..7 of the text area.
        in.Seek(textStart + previous);
        // Numbers are 1..count in file order. Children are pushed directly, so no limit check or
        // renumbering runs while parsing.
        auto* t = new CStandardText(this, i + 1);
        m_children.push_back(t);
        t->SetText(in.ReadChars(ends[i] - previous));
        previous = ends[i];
    }
}

bool CStandardTextListe::Load()
{
    // A list that is already loaded is not parsed again, so edits held in memory survive repeated
    // calls.
    if (m_loaded) return true;
    return LoadFileImage([this](std::span<const uint8_t> image) { ParseFile(image); });
}

bool CStandardTextListe::Save()
{
    // An unloaded list holds none of its texts: writing it would empty the file.
    if (!m_loaded) return false;
    if (!SaveFileImage([this] { return Serialize(); })) return false;
    // The composite lists that name this list show its new date and length.
    GetContext().RenameInComposites(GetBaseName(), GetBaseName());
    return true;
}
