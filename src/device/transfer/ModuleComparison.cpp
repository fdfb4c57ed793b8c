/*
 * Compares project lists with the lists the module holds. Run first fixes the scope from the
 * selection. It then reads the module's directory into local sections and fixed entries and reads
 * each list both sides hold. Each list is checked and compared byte for byte. Module-only entries
 * are reported last. The directory objects live only until Run returns, so the raw entry pointers
 * in its maps are valid only inside Run.
 */
#include "transfer/ModuleComparison.h"

#include <map>
#include <memory>
#include <set>

#include "comm/Link.h"
#include "comm/ModuleServices.h"
#include "model/FileList.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "transfer/DirectoryRules.h"
#include "transfer/ModuleDirectory.h"
#include "transfer/ReceivedList.h"
#include "transfer/Transfer.h"
#include "util/ErrorInfo.h"
#include "util/FileSystem.h"
#include "util/StringTable.h"
#include "util/Strings.h"

namespace {

constexpr int IDS_LIST_NOT_IN_MODULE = 62050;
constexpr int IDS_UNKNOWN_MODULE_ERROR = 62067;
constexpr int IDS_UNEXPECTED_TELEGRAM = 62068;

// The standard lists the module's directory names outside its sections.
const char* const kFixedLists[] = {"SDAT", "ASYM", "XTEX"};

// Errors that concern the one list the module answered for: the frames
// arrived whole, so the line is still in step and the next list can be read.
bool IsListError(int id)
{
    return id == IDS_INVALID_DATA || id == IDS_LIST_NOT_IN_MODULE || id == IDS_UNEXPECTED_TELEGRAM ||
           id == IDS_UNKNOWN_MODULE_ERROR;
}

// Category type values are contiguous, so the type minus NT_CAT_BILDER also indexes wholeSection.
bool IsCategoryType(int type) { return type >= NT_CAT_BILDER && type <= NT_CAT_OPTIONEN; }

}  // namespace

const char* ComparisonStateText(ComparisonState state)
{
    switch (state) {
    case ComparisonState::Equal: return "gleich";
    case ComparisonState::Different: return "verschieden";
    case ComparisonState::OnlyInModule: return "nur in PX920";
    case ComparisonState::OnlyInProject: return "nur im Projekt";
    case ComparisonState::Unreadable: return "nicht lesbar";
    }
    // Reached only for a value outside the enum.
    return "";
}

std::vector<CFileList*> CModuleComparison::ComparableLists(CProjekt& project)
{
    std::vector<CFileList*> lists;
    for (int type = NT_CAT_BILDER; type <= NT_CAT_OPTIONEN; ++type) {
        CCategory* category = project.GetCategory(type);
        if (!category) continue;
        for (CNode* c : category->m_children)
            if (auto* list = dynamic_cast<CFileList*>(c)) lists.push_back(list);
    }
    // Fixed lists are searched only among the project's top-level non-folder children, by
    // case-insensitive base name. Their order follows kFixedLists, not the tree, and every match
    // is added.
    for (const char* id : kFixedLists)
        for (CNode* c : project.m_children)
            if (auto* list = dynamic_cast<CFileList*>(c); list && !c->IsFolder() && IEquals(list->GetBaseName(), id))
                lists.push_back(list);
    return lists;
}

bool CModuleComparison::AllEqual() const
{
    for (const ListComparison& r : m_results)
        if (r.state != ComparisonState::Equal) return false;
    return true;
}

bool CModuleComparison::Run(CProjekt& project, const std::vector<CNode*>& selection)
{
    // Results are cleared first, so after a false return they hold only what this run compared.
    m_results.clear();
    CErrorInfo& err = m_link.ErrorInfo();
    if (m_link.State() != LinkState::Procedure) {
        m_link.InternalError(__LINE__);
        return false;
    }

    // What to compare: the lists in scope, and the sections (or the fixed
    // lists) whose module-only entries count.
    std::vector<CFileList*> scope;
    // Example: selecting the NT_CAT_BILDER category sets wholeSection[0]. Module-only entries of
    // that section then count. Fixed entries count only for an empty selection.
    bool wholeSection[5] = {};
    bool fixedEntries = selection.empty();
    if (selection.empty()) {
        scope = ComparableLists(project);
        for (bool& w : wholeSection) w = true;
    } else {
        std::vector<CFileList*> comparable = ComparableLists(project);
        // A linear search keeps each list once when both a list and its category are selected.
        auto inScope = [&](CFileList* l) {
            for (CFileList* s : scope)
                if (s == l) return true;
            return false;
        };
        for (CNode* n : selection) {
            if (!n) continue;
            if (IsCategoryType(n->GetType())) {
                wholeSection[n->GetType() - NT_CAT_BILDER] = true;
                for (CFileList* l : comparable)
                    if (l->m_parent == n && !inScope(l)) scope.push_back(l);
                continue;
            }
            // A selected node counts only if it is one of the comparable lists.
            for (CFileList* l : comparable)
                if (l == n && !inScope(l)) scope.push_back(l);
        }
    }

    // The module's directory.
    std::vector<std::unique_ptr<CVerzeichnisAbschnitt>> sections;
    std::map<std::string, CModulListe*> inModule;
    std::vector<std::pair<CModulListe*, bool>> moduleOrder;  // entry, counts when only in the module
    for (size_t i = 0; i < 5; ++i) {
        const moddir::SectionEntry& s = moddir::kSections[i];
        // Sections get a null parent; the vector owns them.
        sections.push_back(std::make_unique<CVerzeichnisAbschnitt>(nullptr, s.selector, s.text, project.GetExtension()));
        // A failing directory read ends Run at once.
        if (!m_services.ReadDirectorySection(s.selector, *sections.back())) return false;
        for (CNode* c : sections.back()->m_children) {
            auto* entry = static_cast<CModulListe*>(c);
            // Keys are upper-cased module identifiers. On a duplicate, emplace keeps the first
            // entry.
            inModule.emplace(ToUpper(entry->ModuleIdentifier()), entry);
            moduleOrder.push_back({entry, wholeSection[i]});
        }
    }
    std::vector<std::unique_ptr<CModulListe>> fixed;
    for (const char* id : kFixedLists) {
        auto entry = std::make_unique<CModulListe>(nullptr, id, project.GetExtension());
        if (!m_services.QueryEntry(id, *entry)) return false;
        if (!entry->m_found) continue;
        inModule.emplace(id, entry.get());
        moduleOrder.push_back({entry.get(), fixedEntries});
        fixed.push_back(std::move(entry));
    }

    std::set<std::string> projectKeys;
    // Keys come from all comparable lists, not only the scope. A module entry matched by any
    // project list is therefore never reported as module-only.
    for (CFileList* l : ComparableLists(project)) projectKeys.insert(ToUpper(ModuleIdentifierOf(*l)));

    for (CFileList* list : scope) {
        ListComparison r;
        r.identifier = ToUpper(list->GetBaseName());
        r.designation = TrimRight(list->GetColumnText(0));
        r.projectList = list;
        auto found = inModule.find(ToUpper(ModuleIdentifierOf(*list)));
        if (found == inModule.end()) {
            r.state = ComparisonState::OnlyInProject;
            m_results.push_back(std::move(r));
            continue;
        }
        std::vector<uint8_t> image;
        if (!m_services.ReadListImage(found->second->ModuleIdentifier(), image)) {
            // Any other error means the link is out of step, so Run stops. A list error becomes
            // Unreadable, and clearing it lets the next read start clean.
            if (!IsListError(err.Id())) return false;
            r.state = ComparisonState::Unreadable;
            r.reason = err.Format();
            err.Clear();
            m_results.push_back(std::move(r));
            continue;
        }
        // A separate record keeps the check's error out of the link's record.
        CErrorInfo check;
        std::string fileName = ToUpper(list->GetFileName());
        if (!CheckReceivedList(fileName, found->second->ModuleIdentifier(), image.data(), image.size(), check)) {
            r.state = ComparisonState::Unreadable;
            r.reason = check.Format();
            m_results.push_back(std::move(r));
            continue;
        }
        if (!fsx::ReadWholeFile(list->GetPath(), r.projectImage)) {
            // The project's side cannot be read: nothing to compare with.
            r.state = ComparisonState::Unreadable;
            CErrorInfo e;
            e.Set(IDS_FILE_ACCESS);
            e.SetDetail(list->GetPath());
            r.reason = e.Format();
            m_results.push_back(std::move(r));
            continue;
        }
        // projectImage is kept in both cases. moduleImage is kept only when the images differ.
        r.state = image == r.projectImage ? ComparisonState::Equal : ComparisonState::Different;
        if (r.state == ComparisonState::Different) r.moduleImage = std::move(image);
        m_results.push_back(std::move(r));
    }

    // Module-only entries follow all scope results, in directory order: sections first, then fixed
    // lists.
    for (const auto& [entry, counts] : moduleOrder) {
        if (!counts || projectKeys.count(ToUpper(entry->ModuleIdentifier()))) continue;
        ListComparison r;
        r.identifier = ToUpper(entry->ModuleIdentifier());
        r.designation = TrimRight(entry->GetColumnText(0));
        r.state = ComparisonState::OnlyInModule;
        m_results.push_back(std::move(r));
    }
    return true;
}
