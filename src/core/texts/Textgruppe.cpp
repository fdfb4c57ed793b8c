/*
 * Handles a text group file: a header with type, length, project, identifier and name, followed by
 * text list records, each holding its message texts in runs of equal DW. Constructing from a file
 * name probes only the head. Load parses the whole image into CTextliste and CMeldetext children,
 * sorts them and refreshes each list's record length, and Save writes the group back through
 * Serialize. Deleting a list first looks for picture references to it and asks before removing it.
 */
#include "texts/Textgruppe.h"

#include "project/PictureRelease.h"

#include "listfile/ByteStream.h"
#include "listfile/ListHeader.h"
#include "listfile/ListImageInHand.h"
#include "model/DocumentLink.h"
#include "model/GroupValidation.h"
#include "model/ProjectContext.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "model/RecordFields.h"
#include "util/ErrorInfo.h"
#include "util/FileException.h"
#include "util/FileSystem.h"
#include "util/Format.h"
#include "util/StringTable.h"
#include "util/Strings.h"

using namespace recfields;

namespace {
// The u16 total length follows the type code.
constexpr size_t kLengthFieldOffset = 1;
// The most a group file can hold: its length field has 16 bits.
constexpr size_t kMaxGroupFileSize = 0xFFFF;
}  // namespace

// ------------------------------------------------------------ CTextgruppe

CTextgruppe::CTextgruppe(CNode* parent, const std::string& fileName) : CTextgruppe(parent, fileName, true) {}

// probe is false only for a group that has no file yet. The name starts as kTextNameWidth spaces.
CTextgruppe::CTextgruppe(CNode* parent, std::string fileName, bool probe) : CFileList(parent, std::move(fileName))
{
    m_imageIndex = 4;
    m_displayConvert = 1;
    m_name = std::string(kTextNameWidth, ' ');
    if (probe) Probe();
}

CTextgruppe* CTextgruppe::CreateNew(CNode* parent, const std::string& extension)
{
    // A new group has no file to probe, so it is marked valid and loaded at once; its base name is
    // "T" until its properties are set.
    auto* g = new CTextgruppe(parent, "T." + extension, false);
    g->m_valid = 1;
    g->m_loaded = 1;
    return g;
}

void CTextgruppe::Probe()
{
    m_valid = 0;
    std::string base = GetBaseName();
    // The base name must be "T" plus 3 characters, and the header identifier must match those 3
    // ignoring case.
    if (base.size() != 4) return;
    std::string path = GetPath();
    std::vector<uint8_t> head;
    // Type, length, project (at most 81), identifier, name (at most 81).
    fsx::FileStatus st;
    if (!ReadListHead(path, 3 + 81 + 3 + 81, head, st)) return;
    try {
        CByteReader in(head);
        ListHeaderEx h;
        h.Read(in);
        if (h.type != LTC_TEXTGROUP && h.type != LTC_TEXTGROUP_PROTOCOL) return;
        if (!IEquals(h.identifier, base.substr(1))) return;
        // The header length must agree with the file status before any header value is taken over.
        if (!TakeFileStatus(st, h.length)) return;
        m_identifier = h.identifier;
        m_name = h.name;
        m_fileLength = h.length;
        m_valid = 1;
    } catch (const CFileException&) {
        m_valid = 0;
    }
}

bool CTextgruppe::Validate(CErrorInfo& err, int mode)
{
    std::string base = GetBaseName();
    if (GetChildCount() > kMaxTextListen) {
        err.Set(62097, base);
        return false;
    }
    // The checks run in this order: list count, total length above 0xFFFF, repeated list
    // identifiers, and only for a nonzero mode each list.
    if (ComputeTotalLength() > 0xFFFF) {
        err.Set(62098, base);
        return false;
    }
    auto identifier = [](const CNode* c) -> const std::string& {
        return static_cast<const CTextliste*>(c)->m_identifier;
    };
    // Text lists are reported by their label: N and the identifier.
    auto label = [&identifier](const CNode* c) { return "N" + identifier(c); };
    if (int i = groupcheck::FindRepeatedIdentifier(m_children, identifier); i >= 0) {
        err.Set(62099, label(m_children[i]));
        return false;
    }
    if (mode != 0 && !groupcheck::ValidateEachList(m_children, err, mode, label)) return false;
    return true;
}

bool CTextgruppe::IsCommandEnabled(int command, int s, int first)
{
    bool room = GetChildCount() < kMaxTextListen;
    switch (command) {
    case CMD_NEW: return room;
    case CMD_OPEN:
    case CMD_PROPERTIES: return s == 1;
    case CMD_CLOSE:
    case CMD_SAVE:
    case CMD_EPROM:
    case CMD_CLOSE_PROJECT: return true;
    case CMD_DELETE:
    case CMD_COPY:
    case CMD_CUT: return s >= 1;
    case CMD_PASTE: return room && ClipboardHasFormat(GetContext().Clipboard());
    case CMD_DEVICE_LOAD:
    case CMD_DEVICE_READ:
    case CMD_DEVICE_DELETE:
    case CMD_PAKDAT:
    case CMD_ROMGEN:
    case 35: return false;
    default: return CListNode::IsCommandEnabled(command, s, first);
    }
}

int CTextgruppe::DeleteChild(CNode* node)
{
    // A node that is not a child is refused with 0 before any pictures are loaded.
    if (IndexOf(node) < 0) return 0;
    auto* list = static_cast<CTextliste*>(node);
    CProjekt* root = GetRoot();
    CCategory* pictures = root ? root->GetCategory(NT_CAT_BILDER) : nullptr;
    // If the pictures cannot be loaded, the delete is blocked, because their references could not
    // be checked.
    if (pictures && !pictures->m_loaded && !pictures->Load()) {
        ReportMessage(GetContext().Ui(), IDS_FILE_ACCESS, 0);
        return 0;
    }
    bool confirmed = true;
    if (const TextGroupReferenceFinder* finder = GetTextGroupReferenceFinder(); finder && pictures) {
        std::vector<CKennungVerwendung> usages;
        (*finder)(*pictures, GetBaseName(), list->m_identifier, usages);
        if (!usages.empty()) {
            std::string title = FormatString(LoadString(63297), {"N" + list->m_identifier});
            IProjectUi* ui = GetContext().ProjectUi();
            // When references were found but there is no project UI, the delete is refused.
            confirmed = ui && ui->ConfirmDeleteWithUsages(title, usages);
        }
        // Pictures loaded only for the search go back to disk.
        ReleaseUnshownPictures(*pictures, PictureRelease::keepModified, GetContext().Ui());
    }
    if (!confirmed) return 0;
    int r = CListNode::DeleteChild(node);
    if (r) m_modified = 1;
    return r;
}

int CTextgruppe::ChildChanged(CNode* child)
{
    m_modified = 1;
    return CListNode::ChildChanged(child);
}

void CTextgruppe::Sort() { StableSort(); }

int CTextgruppe::GetColumnWidth(int column) const
{
    static const int widths[] = {32, 7, 4, 7, 7, 18};
    return column >= 0 && column < 6 ? widths[column] : 0;
}

CNode* CTextgruppe::CreateChildFromRecord(int insertAfter, std::span<const uint8_t> record)
{
    if (GetChildCount() >= kMaxTextListen) {
        ReportMessage(GetContext().Ui(), 62086, kMaxTextListen);
        return nullptr;
    }
    auto list = std::make_unique<CTextliste>(this);
    // The unique_ptr frees the list on each early return.
    if (!list->ReadRecord(record)) return nullptr;
    // A record without a full identifier could never be saved: skip it.
    if (list->m_identifier.size() != 3) return nullptr;
    // The record length must reflect the parsed fields before the list joins the group.
    list->UpdateRecordLength();
    CTextliste* l = list.release();
    InsertChildAfter(l, insertAfter);
    return l;
}

std::string CTextgruppe::GetColumnHeaders() const { return LoadString(64015); }

CTextliste* CTextgruppe::FindList(const std::string& identifier) const
{
    // Identifiers match ignoring case, and the first match wins.
    for (CNode* c : m_children)
        if (IEquals(static_cast<CTextliste*>(c)->m_identifier, identifier)) return static_cast<CTextliste*>(c);
    return nullptr;
}

uint8_t CTextgruppe::ComputeTypeCode() const
{
    for (CNode* l : m_children)
        for (CNode* t : static_cast<CTextliste*>(l)->m_children)
            if (static_cast<CMeldetext*>(t)->m_protocolNumber != 0) return LTC_TEXTGROUP_PROTOCOL;
    return LTC_TEXTGROUP;
}

size_t CTextgruppe::ComputeTotalLength() const
{
    // The size is 9 fixed bytes plus the project and the name, then each list's record length.
    size_t len = 9 + GetContext().GetProjectName().size() + m_name.size();
    for (CNode* c : m_children) len += static_cast<CTextliste*>(c)->ComputeRecordLength();
    return len;
}

std::vector<uint8_t> CTextgruppe::Serialize() const
{
    if (GetChildCount() > kMaxTextListen) CFileException::ThrowGeneric("too many text lists");

    // One pass over the texts: the length fields are written as 0 and
    // filled in once the bytes they count are written.
    CByteWriter w;
    // Reserving the largest possible file size up front keeps the buffer from reallocating while
    // the record fields are later patched.
    w.Data().reserve(kMaxGroupFileSize);
    ListHeaderEx h;
    h.type = ComputeTypeCode();
    h.project = GetContext().GetProjectName();
    h.identifier = m_identifier;
    h.name = m_name;
    h.Write(w);
    w.WriteU8(static_cast<uint8_t>(m_children.size()));
    for (CNode* c : m_children) {
        auto* list = static_cast<CTextliste*>(c);
        if (list->m_identifier.size() != 3) CFileException::ThrowGeneric("list identifier must have 3 characters");
        // start marks the identifier; the record length counts from here, including the identifier
        // and the length field itself.
        size_t start = w.Size();
        w.WriteChars(list->m_identifier);
        size_t recordLengthAt = w.Size();
        w.WriteU16(0);
        w.WriteShortString(list->m_name);
        w.WriteU8(list->m_db);
        size_t runCountAt = w.Size();
        w.WriteU16(0);
        size_t runs = 0;
        const auto& texts = list->m_children;
        // Consecutive texts with the same DW form one run. Example: DWs 5, 5, 7 give two runs, (5
        // with 2 texts) and (7 with 1 text). A DW that comes back later after another one starts a
        // new run.
        for (size_t i = 0; i < texts.size();) {
            uint16_t dw = static_cast<CMeldetext*>(texts[i])->m_dw;
            size_t j = i;
            while (j < texts.size() && static_cast<CMeldetext*>(texts[j])->m_dw == dw) ++j;
            // A run's text count is a single byte, hence this limit.
            if (j - i > static_cast<size_t>(kMaxTextsPerRun)) CFileException::ThrowGeneric("more than 255 texts with one DW");
            ++runs;
            w.WriteU16(dw);
            w.WriteU8(static_cast<uint8_t>(j - i));
            for (; i < j; ++i) {
                auto* t = static_cast<CMeldetext*>(texts[i]);
                w.WriteU8(t->m_bit);
                w.WriteU8(t->ProtocolByte());
                AppendMeldetextStored(w.Data(), t->m_text);
            }
        }
        if (runs > 0xFFFF) CFileException::ThrowGeneric("too many DW runs");
        if (w.Size() - start > 0xFFFF) CFileException::ThrowGeneric("text list too long");
        // Both placeholders are filled now that the record is complete.
        w.PatchU16(recordLengthAt, static_cast<uint16_t>(w.Size() - start));
        w.PatchU16(runCountAt, static_cast<uint16_t>(runs));
    }
    if (w.Size() > kMaxGroupFileSize) CFileException::ThrowGeneric("text group too long");
    // The total length sits just after the type byte and is patched last, once every byte is
    // written.
    w.PatchU16(kLengthFieldOffset, static_cast<uint16_t>(w.Size()));
    return std::move(w.Data());
}

void CTextgruppe::ParseFile(std::span<const uint8_t> data)
{
    CByteReader in(data);
    ListHeaderEx h;
    h.Read(in);
    if (h.type != LTC_TEXTGROUP && h.type != LTC_TEXTGROUP_PROTOCOL) CFileException::ThrowGeneric("not a text group");
    std::string base = GetBaseName();
    // As in Probe, the header identifier must match the file name; a mismatch rejects the file.
    if (base.size() != 4 || !IEquals(h.identifier, base.substr(1))) CFileException::ThrowGeneric("identifier does not match the file name");
    m_identifier = h.identifier;
    m_name = h.name;

    int count = in.ReadU8();
    for (int i = 0; i < count; ++i) {
        auto* list = new CTextliste(this);
        // Each list is attached before it is filled, so the lists read before a failure stay in
        // the group.
        CListNode::AddChild(list);
        size_t start = in.Position();
        list->m_identifier = in.ReadChars(3);
        uint16_t recordLength = in.ReadU16();
        list->m_name = in.ReadShortString();
        list->m_db = in.ReadU8();
        uint16_t runs = in.ReadU16();
        for (int r = 0; r < runs; ++r) {
            // This check runs before each run and again after the last one: reading past
            // recordLength means a damaged record.
            if (in.Position() - start > recordLength) CFileException::ThrowGeneric("text list record overrun");
            uint16_t dw = in.ReadU16();
            int texts = in.ReadU8();
            for (int k = 0; k < texts; ++k) {
                auto* t = new CMeldetext(list);
                list->m_children.push_back(t);
                t->m_dw = dw;
                t->m_bit = in.ReadU8();
                uint8_t protocol = in.ReadU8();
                // The protocol byte holds the number in its low 5 bits and the mode in its top 3
                // bits: 0x43 gives number 3 and mode 2.
                t->m_protocolNumber = protocol & 0x1F;
                t->m_protocolMode = static_cast<uint8_t>(protocol >> 5);
                t->m_text = UnescapeText(in.ReadEscapedTextView());
            }
        }
        if (in.Position() - start > recordLength) CFileException::ThrowGeneric("text list record overrun");
        // Seeking to start + recordLength skips any bytes the record holds beyond those read.
        in.Seek(start + recordLength);
        // Each list is sorted first, then its record length is recomputed for the sorted content.
        list->Sort();
        list->UpdateRecordLength();
    }
    // The lists of the group are sorted only after all of them are read.
    Sort();
}

bool CTextgruppe::Load()
{
    // A group that is already loaded is not parsed again, so edits held in memory survive.
    if (m_loaded) return true;
    return LoadFileImage([this](std::span<const uint8_t> image) { ParseFile(image); });
}

bool CTextgruppe::Save()
{
    // An unloaded group holds none of its lists: writing it would empty the file.
    if (!m_loaded) return false;
    if (!SaveFileImage([this] { return Serialize(); })) return false;
    return true;
}
