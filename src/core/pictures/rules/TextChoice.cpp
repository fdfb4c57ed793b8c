/*
 * Builds the sorted entries of the text selection dialog's group and list boxes from a project's
 * text-group category, and maps chosen entries back to identifiers. The constructor collects the
 * group nodes once. Open fills the group box and, for a known identifier, preselects that group,
 * loads it and fills and preselects its lists. ChooseGroup refills the lists after a pick, and
 * Confirm reads the identifiers back; both work on the entries Open built. A failed load reports
 * error 62001 with a place number.
 */
#include "pictures/rules/TextChoice.h"

#include <algorithm>

#include "model/RecordFields.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "texts/Textgruppe.h"
#include "texts/Textliste.h"
#include "util/ErrorInfo.h"
#include "util/StringTable.h"
#include "util/UserInteraction.h"

const char* const kAllListsEntry = "Alle Listen";

namespace {
constexpr int IDS_INTERNAL_ERROR = 62001;
constexpr int IDS_NO_TEXT_GROUPS = 62087;
constexpr int IDS_CHOOSE_GROUP_AND_LIST = 63284;
constexpr const char* kSource = "SelectTextDlg";
// The places the internal error names.
constexpr int kLineCategory = 53, kLineOpenGroup = 210, kLineChooseGroup = 102;
// Five blanks separate identifier and name, so an entry is prefix letter, identifier, gap and then
// name.
const std::string kGap(5, ' ');

// Upper-cases only a to z; other bytes pass unchanged, so comparisons ignore case only for ASCII
// letters.
std::string Upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}
bool StartsWithNoCase(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() && Upper(text.substr(0, prefix.size())) == Upper(prefix);
}
void InternalError(IUserInteraction& ui, int line)
{
    CErrorInfo err;
    err.Set(IDS_INTERNAL_ERROR, kSource, line);
    err.Report(ui);
}
}  // namespace

std::string TextGroupEntry(const std::string& identifier, const std::string& name) { return "T" + identifier + kGap + name; }
std::string TextListEntry(const std::string& identifier, const std::string& name) { return "N" + identifier + kGap + name; }

std::string IdentifierOfEntry(const std::string& entry)
{
    if (entry.empty() || Upper(entry) == Upper(kAllListsEntry)) return std::string();
    // Takes up to three characters after the T or N prefix: "T12A     Name" gives "12A". A
    // one-character entry gives an empty string.
    return entry.size() > 1 ? entry.substr(1, 3) : std::string();
}

CTextChoice::CTextChoice(CProjekt* project, bool allLists, IUserInteraction& ui)
    : m_project(project), m_allLists(allLists), m_ui(ui)
{
    CCategory* cat = m_project ? m_project->GetCategory(NT_CAT_TEXTGRUPPEN) : nullptr;
    // A failed category load reports 62001 at place 53 and leaves no group nodes, so Open later
    // shows message 87.
    if (cat && !cat->m_loaded && !cat->Load()) {
        InternalError(m_ui, kLineCategory);
        return;
    }
    if (!cat) return;
    for (int i = 0; i < cat->GetChildCount(); ++i)
        if (auto* g = dynamic_cast<CTextgruppe*>(cat->GetChild(i))) m_groupNodes.push_back(g);
}

CTextgruppe* CTextChoice::FindGroup(const std::string& identifier) const
{
    if (identifier.empty()) return nullptr;
    for (CTextgruppe* g : m_groupNodes)
        if (Upper(g->GetBaseName()) == Upper("T" + identifier)) return g;
    return nullptr;
}

bool CTextChoice::LoadGroup(CTextgruppe& group, int line) const
{
    if (group.m_loaded || group.Load()) return true;
    InternalError(m_ui, line);
    return false;
}

void CTextChoice::FillLists(const CTextgruppe* group)
{
    m_lists.clear();
    if (m_allLists) m_lists.push_back(kAllListsEntry);
    if (!group) return;
    for (int i = 0; i < group->GetChildCount(); ++i)
        if (auto* l = dynamic_cast<CTextliste*>(group->GetChild(i))) m_lists.push_back(TextListEntry(l->m_identifier, l->m_name));
    // "Alle Listen" sorts before every N entry, because A precedes N.
    std::sort(m_lists.begin(), m_lists.end());
}

bool CTextChoice::Open(const std::string& group, const std::string& list)
{
    m_lists.clear();
    if (m_allLists) m_lists.push_back(kAllListsEntry);
    // Selections are reset before any early return, so a failed Open leaves nothing chosen.
    m_groupSelection = m_listSelection = -1;
    if (m_groupNodes.empty()) {
        recfields::ReportMessage(m_ui, IDS_NO_TEXT_GROUPS, 0);
        return false;
    }
    m_groups.clear();
    for (CTextgruppe* g : m_groupNodes) m_groups.push_back(TextGroupEntry(g->m_identifier, g->m_name));
    std::sort(m_groups.begin(), m_groups.end());
    CTextgruppe* chosen = FindGroup(group);
    if (!chosen) return true;  // nothing chosen: the user picks
    for (size_t i = 0; i < m_groups.size(); ++i)
        if (StartsWithNoCase(m_groups[i], "T" + group)) {
            m_groupSelection = static_cast<int>(i);
            break;
        }
    // On a failed load the group stays selected, but the list box holds at most "Alle Listen".
    if (!LoadGroup(*chosen, kLineOpenGroup)) return true;
    FillLists(chosen);
    // The first row is chosen by default; this is "Alle Listen" when that entry is offered.
    m_listSelection = m_lists.empty() ? -1 : 0;
    CTextliste* named = list.empty() ? nullptr : chosen->FindList(list);
    if (named) {
        // The entry is rebuilt from the list found in the group, to find its row after sorting.
        std::string entry = TextListEntry(named->m_identifier, named->m_name);
        for (size_t i = 0; i < m_lists.size(); ++i)
            if (StartsWithNoCase(m_lists[i], entry)) {
                m_listSelection = static_cast<int>(i);
                break;
            }
    }
    return true;
}

void CTextChoice::ChooseGroup(int index)
{
    m_lists.clear();
    m_listSelection = -1;
    // An out-of-range index clears the group choice instead of reading past the box.
    m_groupSelection = index >= 0 && index < static_cast<int>(m_groups.size()) ? index : -1;
    CTextgruppe* group = m_groupSelection >= 0 ? FindGroup(IdentifierOfEntry(m_groups[static_cast<size_t>(index)])) : nullptr;
    if (!group || !LoadGroup(*group, kLineChooseGroup)) return;
    FillLists(group);
    m_listSelection = m_lists.empty() ? -1 : 0;
}

DialogCheck CTextChoice::Confirm(int groupIndex, int listIndex, std::string& group, std::string& list) const
{
    auto entry = [](const std::vector<std::string>& v, int i) {
        return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<size_t>(i)] : std::string();
    };
    group = IdentifierOfEntry(entry(m_groups, groupIndex));
    // No group means no list, whatever row is chosen. The "Alle Listen" row yields an empty list
    // identifier.
    list = group.empty() ? std::string() : IdentifierOfEntry(entry(m_lists, listIndex));
    if (group.empty())
        return DialogCheck::Fail(selctl::Group, LoadString(IDS_CHOOSE_GROUP_AND_LIST), mb::OK | mb::ICONWARNING);
    return DialogCheck::Pass();
}
