/*
 * A window's link to a text group and optionally one of its lists. Only the two 3-character
 * identifiers travel in the 8-byte clipboard record (length, then both identifiers zero-padded);
 * the display names are looked up from the project. Set stores the identifiers, looks the names up
 * and tells the owning window, in that order.
 */
#include "pictures/TextgruppenLink.h"

#include "listfile/ByteStream.h"
#include "model/ProjectContext.h"
#include "model/RecordFields.h"
#include "pictures/Fenster.h"
#include "pictures/TextNameLookup.h"
#include "util/Charset.h"

using namespace recfields;

namespace {
// Length prefix plus two 3-byte identifiers.
constexpr size_t kClipSize = 8;
// The source the internal error names when the text groups cannot be read.
constexpr const char* kSource = "Fenster";
}  // namespace

CTextgruppenLink::CTextgruppenLink(CNode* parent) : CNode(parent, 12, std::string()) {}

CFenster* CTextgruppenLink::GetWindow() const
{
    // Null when the parent is not a window.
    return m_parent && m_parent->GetType() == NT_FENSTER ? static_cast<CFenster*>(m_parent) : nullptr;
}

std::string CTextgruppenLink::GetColumnText(int column) const
{
    bool cyr = GetContext().IsCyrillic();
    switch (column) {
    case 0: return Dec(m_index);
    case 1: return m_textGroup;
    case 2: return ToDisplayCharset(m_groupName, cyr);
    // An empty list identifier stands for all lists of the group.
    case 3: return m_textList.empty() ? std::string("Alle Listen") : m_textList;
    case 4: return ToDisplayCharset(m_listName, cyr);
    default: return {};
    }
}

bool CTextgruppenLink::WriteRecord(std::vector<uint8_t>& out) const
{
    PutU16(out, kClipSize);
    for (const std::string* id : {&m_textGroup, &m_textList})
        for (size_t i = 0; i < 3; ++i) out.push_back(i < id->size() ? static_cast<uint8_t>((*id)[i]) : 0);
    return true;
}

bool CTextgruppenLink::ReadRecord(std::span<const uint8_t> rec)
{
    if (rec.size() < kClipSize || GetU16(rec.data()) > rec.size()) return false;
    // Only the identifiers are read; the looked-up names keep their old values until LookUpNames
    // runs.
    m_textGroup = FixedField(rec.data() + 2, 3);
    m_textList = FixedField(rec.data() + 5, 3);
    return true;
}

void CTextgruppenLink::Set(const std::string& textGroup, const std::string& textList)
{
    m_textGroup = textGroup;
    m_textList = textList;
    LookUpNames();
    // The window is told only when the parent really is a window.
    if (CFenster* window = GetWindow()) window->ChildChanged(this);
}

void CTextgruppenLink::LookUpNames()
{
    // The current source line goes into the internal-error report.
    TextNames names = LookUpTextNames(GetRoot(), m_textGroup, m_textList, kSource, __LINE__, GetContext().Ui());
    m_groupName = names.group;
    m_listName = names.list;
}
