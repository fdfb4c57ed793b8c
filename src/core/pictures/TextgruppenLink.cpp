#include "pictures/TextgruppenLink.h"

#include "listfile/ByteStream.h"
#include "model/ProjectContext.h"
#include "model/RecordFields.h"
#include "pictures/Fenster.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "texts/Textgruppe.h"
#include "texts/Textliste.h"
#include "util/Charset.h"
#include "util/ErrorInfo.h"
#include "util/StringTable.h"
#include "util/Strings.h"

using namespace recfields;

namespace {
constexpr size_t kClipSize = 8;
constexpr int IDS_GROUP_NOT_FOUND = 62088;
constexpr int IDS_LIST_NOT_FOUND = 62089;
}  // namespace

CTextgruppenLink::CTextgruppenLink(CNode* parent) : CNode(parent, 12, std::string()) {}

CFenster* CTextgruppenLink::GetWindow() const
{
    return m_parent && m_parent->GetType() == NT_FENSTER ? static_cast<CFenster*>(m_parent) : nullptr;
}

std::string CTextgruppenLink::GetColumnText(int column) const
{
    bool cyr = GetContext().IsCyrillic();
    switch (column) {
    case 0: return Dec(m_index);
    case 1: return m_textGroup;
    case 2: return ToDisplayCharset(m_groupName, cyr);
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
    m_textGroup = FixedField(rec.data() + 2, 3);
    m_textList = FixedField(rec.data() + 5, 3);
    return true;
}

void CTextgruppenLink::Set(const std::string& textGroup, const std::string& textList)
{
    m_textGroup = textGroup;
    m_textList = textList;
    LookUpNames();
    if (CFenster* window = GetWindow()) window->ChildChanged(this);
}

void CTextgruppenLink::LookUpNames()
{
    m_groupName.clear();
    m_listName.clear();
    CProjekt* root = GetRoot();
    if (!root || m_textGroup.empty()) return;
    IUserInteraction& ui = GetContext().Ui();
    CCategory* groups = root->GetCategory(NT_CAT_TEXTGRUPPEN);
    if (!groups || (!groups->m_loaded && !groups->Load())) return;
    auto* group = dynamic_cast<CTextgruppe*>(groups->FindByBaseName("T" + m_textGroup));
    if (!group) {
        CErrorInfo err;
        err.Set(IDS_GROUP_NOT_FOUND, "T" + m_textGroup, 0);
        err.Report(ui);
        return;
    }
    if (!group->m_loaded && !group->Load()) return;
    m_groupName = TrimRight(group->m_name);
    if (m_textList.empty()) return;
    if (CTextliste* list = group->FindList(m_textList)) {
        m_listName = TrimRight(list->m_name);
        return;
    }
    CErrorInfo err;
    err.Set(IDS_LIST_NOT_FOUND, " " + m_textList + ", in Textgruppen " + m_textGroup + ".", 0);
    err.Report(ui);
}
