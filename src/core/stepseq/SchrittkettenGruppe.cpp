/*
 * Keeps one step-sequence group file, made of a header (type, total length, project, identifier,
 * name), a one-byte list count and the bodies of its step-sequence lists. The public constructor
 * reads only the header, so identifier, name and length are known without loading. Load parses the
 * whole image through ParseFile, which creates each CSchrittkettenListe and lets it read its own
 * body. Save writes Serialize's image, whose length field is patched in after all bodies are
 * written. Validate and CheckRoomForList keep the list count and the 16-bit file length within the
 * limits that Serialize checks again before writing.
 */
#include "stepseq/SchrittkettenGruppe.h"

#include "listfile/ByteStream.h"
#include "listfile/ListFileProbe.h"
#include "listfile/ListHeader.h"
#include "model/GroupValidation.h"
#include "model/HeaderIdentifier.h"
#include "model/ProjectContext.h"
#include "model/RecordFields.h"
#include "texts/TextLimits.h"
#include "util/ErrorInfo.h"
#include "util/FileException.h"
#include "util/FileSystem.h"
#include "util/StringTable.h"
#include "util/Strings.h"

using namespace recfields;

namespace {
// The u16 total length follows the type code.
constexpr size_t kLengthFieldOffset = 1;
// The most a group file can hold: its length field has 16 bits.
constexpr size_t kMaxGroupFileSize = 0xFFFF;
// Header bytes the probe needs: type, length, project (at most 81), identifier, name (at most 81).
constexpr size_t kProbeLength = 3 + 81 + 3 + 81;
// Header fields besides the strings: type(1), length(2), two length bytes, identifier(3); list count(1).
constexpr size_t kGroupFixedLength = 9;
}  // namespace

CSchrittkettenGruppe::CSchrittkettenGruppe(CNode* parent, const std::string& fileName)
    : CSchrittkettenGruppe(parent, fileName, true)
{
}

CSchrittkettenGruppe::CSchrittkettenGruppe(CNode* parent, std::string fileName, bool probe)
    : CFileList(parent, std::move(fileName))
{
    m_imageIndex = 4;
    m_displayConvert = 1;
    // A group starts with a name of kTextNameWidth blanks, the width names have in the file.
    m_name = std::string(kTextNameWidth, ' ');
    if (probe) Probe();
}

CSchrittkettenGruppe* CSchrittkettenGruppe::CreateNew(CNode* parent, const std::string& extension)
{
    // No file exists yet for a new group, so probing is skipped.
    auto* g = new CSchrittkettenGruppe(parent, "G." + extension, false);
    g->MarkNew();
    return g;
}

void CSchrittkettenGruppe::Probe()
{
    // The group is marked invalid first, so any failed probe step below leaves it invalid.
    m_valid = 0;
    ListFileProbe p;
    // kProbeLength bytes cover the header even with the longest project and name strings.
    if (!ProbeListFile(GetPath(), GetBaseName(), LTC_STEPSEQUENCE, kProbeLength, p)) return;
    if (!TakeFileStatus(p.status, p.header.length)) return;
    // Identifiers of this kind are upper case (the dialog makes them so);
    // a header from elsewhere may hold a lower-case one.
    m_identifier = ToUpper(p.header.identifier);
    m_name = p.header.name;
    m_fileLength = p.header.length;
    m_valid = 1;
}

bool CSchrittkettenGruppe::Validate(CErrorInfo& err, int mode)
{
    std::string base = GetBaseName();
    if (GetChildCount() > kMaxSchrittkettenListen) {
        err.Set(62097, base);
        return false;
    }
    if (ComputeTotalLength() > kMaxGroupFileSize) {
        err.Set(62098, base);
        return false;
    }
    auto identifier = [](const CNode* c) -> const std::string& {
        return static_cast<const CSchrittkettenListe*>(c)->m_identifier;
    };
    // A repeated identifier is reported by the identifier of the list at the index the search
    // returns.
    if (int i = groupcheck::FindRepeatedIdentifier(m_children, identifier); i >= 0) {
        err.Set(62099, identifier(m_children[i]));
        return false;
    }
    if (mode != 0) {
        auto label = [](const CNode* c) { return static_cast<const CSchrittkettenListe*>(c)->GetLabel(); };
        if (!groupcheck::ValidateEachList(m_children, err, mode, label)) return false;
    }
    return true;
}

bool CSchrittkettenGruppe::IsCommandEnabled(int command, int s, int first)
{
    // New and Paste both need room for one more list.
    bool room = GetChildCount() < kMaxSchrittkettenListen;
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
    case CMD_ROMGEN: return false;
    default: return CListNode::IsCommandEnabled(command, s, first);
    }
}

int CSchrittkettenGruppe::ChildChanged(CNode* child)
{
    // A change in any list marks the group itself modified, since its file holds every list.
    m_modified = 1;
    return CListNode::ChildChanged(child);
}

// The stable sort orders lists by identifier (ignoring case, through each list's Compare) and
// keeps equal ones in their current order.
void CSchrittkettenGruppe::Sort() { StableSort(); }

int CSchrittkettenGruppe::GetColumnWidth(int column) const
{
    // One width for each of the five columns GetColumnCount reports; other column numbers get 0.
    static const int widths[] = {32, 7, 4, 7, 18};
    return column >= 0 && column < 5 ? widths[column] : 0;
}

bool CSchrittkettenGruppe::CheckRoomForList() const
{
    if (GetChildCount() < kMaxSchrittkettenListen) return true;
    ReportMessage(GetContext().Ui(), 62086, kMaxSchrittkettenListen);
    return false;
}

CNode* CSchrittkettenGruppe::CreateChildFromRecord(int insertAfter, std::span<const uint8_t> record)
{
    if (!CheckRoomForList()) return nullptr;
    // The unique_ptr deletes the new list on every early return; it is released into the tree only
    // after all checks pass.
    auto list = std::make_unique<CSchrittkettenListe>(this);
    if (!list->ReadRecord(record)) return nullptr;
    // A record without a full identifier could never be saved: skip it.
    if (list->m_identifier.size() != 3) return nullptr;
    // The record length is computed now, so the list's length column is right as soon as it is
    // inserted.
    list->UpdateRecordLength();
    CSchrittkettenListe* l = list.release();
    InsertChildAfter(l, insertAfter);
    return l;
}

std::string CSchrittkettenGruppe::GetColumnHeaders() const { return LoadString(64012); }

CSchrittkettenListe* CSchrittkettenGruppe::FindList(const std::string& identifier) const
{
    for (CNode* c : m_children)
        if (IEquals(static_cast<CSchrittkettenListe*>(c)->m_identifier, identifier))
            return static_cast<CSchrittkettenListe*>(c);
    return nullptr;
}

size_t CSchrittkettenGruppe::ComputeTotalLength() const
{
    // The fixed header bytes plus both strings plus each list's record. For example, a 3-character
    // project, a 32-character name and one list of 50 bytes give 9 + 3 + 32 + 50 = 94.
    size_t len = kGroupFixedLength + GetContext().GetProjectName().size() + m_name.size();
    for (CNode* c : m_children) len += static_cast<CSchrittkettenListe*>(c)->ComputeRecordLength();
    return len;
}

std::vector<uint8_t> CSchrittkettenGruppe::Serialize() const
{
    // The count is written as one byte, so it is checked before anything is written.
    if (GetChildCount() > kMaxSchrittkettenListen) CFileException::ThrowGeneric("too many step-sequence lists");
    CByteWriter w;
    ListHeaderEx h;
    h.type = LTC_STEPSEQUENCE;
    h.project = GetContext().GetProjectName();
    h.identifier = HeaderIdentifier(*this);
    h.name = m_name;
    h.Write(w);
    w.WriteU8(static_cast<uint8_t>(m_children.size()));
    for (CNode* c : m_children) static_cast<CSchrittkettenListe*>(c)->WriteBody(w);
    // The size is checked before the u16 cast, so a too-long image raises an error instead of
    // storing a wrapped length.
    if (w.Size() > kMaxGroupFileSize) CFileException::ThrowGeneric("step-sequence group too long");
    w.PatchU16(kLengthFieldOffset, static_cast<uint16_t>(w.Size()));
    return std::move(w.Data());
}

void CSchrittkettenGruppe::ParseFile(std::span<const uint8_t> data)
{
    CByteReader in(data);
    ListHeaderEx h;
    h.Read(in);
    if (h.type != LTC_STEPSEQUENCE) CFileException::ThrowGeneric("not a step-sequence group");
    std::string base = GetBaseName();
    // The base name must be "G" plus three characters, and those three must equal the header
    // identifier ignoring case. For example, "GABC" with header "abc" passes and is stored as
    // "ABC".
    if (base.size() != 4 || !IEquals(h.identifier, base.substr(1)))
        CFileException::ThrowGeneric("identifier does not match the file name");
    m_identifier = ToUpper(h.identifier);
    m_name = h.name;
    int count = in.ReadU8();
    for (int i = 0; i < count; ++i) {
        // Each list is added to the group before it reads its body, so it already has its parent
        // while reading.
        auto* list = new CSchrittkettenListe(this);
        CListNode::AddChild(list);
        list->ReadBody(in);
    }
    // After reading, the lists are put in identifier order regardless of their order in the file.
    Sort();
}

bool CSchrittkettenGruppe::Load()
{
    // The file image reaches ParseFile only through LoadFileImageOnce.
    return LoadFileImageOnce([this](std::span<const uint8_t> image) { ParseFile(image); });
}

bool CSchrittkettenGruppe::Save()
{
    // The image written is whatever Serialize builds, so its exceptions reach this call.
    return SaveLoadedFileImage([this] { return Serialize(); });
}
