/*
 * Finds the text group "T" + identifier in the project's text-group category, loading the category
 * and the group when needed, and returns the group's and one list's names with trailing blanks
 * removed. Every failure is reported to the user through CErrorInfo and returns the names found so
 * far, so callers get empty strings rather than an error code.
 */
#include "pictures/TextNameLookup.h"

#include "project/Category.h"
#include "project/Projekt.h"
#include "texts/Textgruppe.h"
#include "texts/Textliste.h"
#include "util/ErrorInfo.h"
#include "util/StringTable.h"
#include "util/Strings.h"

namespace {
// Message numbers for a missing group and a missing list.
constexpr int IDS_GROUP_NOT_FOUND = 62088;
constexpr int IDS_LIST_NOT_FOUND = 62089;

void Report(IUserInteraction& ui, int id, const std::string& text, int number)
{
    CErrorInfo err;
    err.Set(id, text, number);
    err.Report(ui);
}
}  // namespace

TextNames LookUpTextNames(CProjekt* project, const std::string& group, const std::string& list, const char* source,
                          int line, IUserInteraction& ui)
{
    TextNames names;
    // No project or an empty identifier returns empty names without any report.
    if (!project || group.empty()) return names;
    CCategory* groups = project->GetCategory(NT_CAT_TEXTGRUPPEN);
    if (groups && !groups->m_loaded && !groups->Load()) {
        Report(ui, IDS_INTERNAL_ERROR, source, line);
        return names;
    }
    auto* g = groups ? dynamic_cast<CTextgruppe*>(groups->FindByBaseName("T" + group)) : nullptr;
    if (!g) {
        Report(ui, IDS_GROUP_NOT_FOUND, "T" + group, 0);
        return names;
    }
    if (!g->m_loaded && !g->Load()) {
        Report(ui, IDS_INTERNAL_ERROR, source, line);
        return names;
    }
    names.group = TrimRight(g->m_name);
    // An empty list identifier stops after the group name.
    if (list.empty()) return names;
    if (CTextliste* l = g->FindList(list)) {
        names.list = TrimRight(l->m_name);
        return names;
    }
    // The message names both the list and the group identifier.
    Report(ui, IDS_LIST_NOT_FOUND, " " + list + ", in Textgruppen " + group + ".", 0);
    return names;
}
