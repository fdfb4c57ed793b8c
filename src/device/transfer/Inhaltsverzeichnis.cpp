/*
 * Builds the module directory node: a list node whose children are the five directory sections and
 * up to three fixed entries (SDAT, ASYM, XTEX). Load opens the link, lets the module services fill
 * each section and query each fixed entry, then judges success by the link's error record and
 * closes the link. The total length and the skipped-entry count are not stored; both are worked
 * out from the current children each time they are asked for.
 */
#include "transfer/ModuleDirectory.h"

#include "app/Application.h"
#include "comm/ModuleServices.h"
#include "transfer/DirectoryRules.h"
#include "util/Charset.h"
#include "util/ErrorInfo.h"
#include "util/StringTable.h"
#include "util/UserInteraction.h"

using namespace moddir;

// ------------------------------------------------------------ CInhaltsverzeichnis

CInhaltsverzeichnis::CInhaltsverzeichnis(CLink& link, CModuleServices& services, LinkSettingsSource settings,
                                         std::string extension)
    : CListNode(nullptr, 0, LoadString(IDS_DIRECTORY_TITLE)),
      m_link(link),
      m_services(services),
      m_settings(std::move(settings)),
      m_extension(std::move(extension))
{
}

std::string CInhaltsverzeichnis::GetColumnText(int column) const { return column == 0 ? m_name : std::string(); }

bool CInhaltsverzeichnis::IsCommandEnabled(int command, int selectedCount, int firstSelected)
{
    // DirectoryRule returns -1 to defer; 0 or 1 decides on its own. The directory passes false for
    // isFolder.
    int rule = DirectoryRule(command, selectedCount, false);
    if (rule >= 0) return rule != 0;
    return CListNode::IsCommandEnabled(command, selectedCount, firstSelected);
}

int CInhaltsverzeichnis::GetColumnWidth(int column) const
{
    // One width per column, matching GetColumnCount; any column outside 0..4 gets width 1.
    static const int widths[] = {40, 8, 4, 18, 7};
    return column >= 0 && column < 5 ? widths[column] : 1;
}

std::string CInhaltsverzeichnis::GetColumnHeaders() const { return LoadString(IDS_DIRECTORY_HEADERS); }

std::string CInhaltsverzeichnis::GetSummaryText() const
{
    return FormatMessageText(LoadString(IDS_TOTAL_LENGTH), TotalLength());
}

std::string CInhaltsverzeichnis::GetStatusText(int pane) const
{
    // Pane 3 carries totals, as in the window of a composite list.
    return pane == 3 ? GetSummaryText() : std::string();
}

bool CInhaltsverzeichnis::Load()
{
    IUserInteraction& ui = App().Ui();
    // Old children are dropped first, so a reload never duplicates sections. If the link then
    // fails to open, the node stays empty and unloaded.
    DestroyChildren();
    m_loaded = 0;
    if (!OpenLinkForUser(m_link, 2, m_settings ? m_settings() : CLinkSettings(), ui)) return false;

    for (const auto& s : kSections) {
        // The section is added to the tree whether or not its reading succeeds; only its m_loaded
        // shows success.
        auto* section = new CVerzeichnisAbschnitt(this, s.selector, s.text, m_extension);
        AddChild(section);
        if (m_services.ReadDirectorySection(s.selector, *section)) section->m_loaded = 1;
    }
    for (const char* id : {"SDAT", "ASYM", "XTEX"}) {
        auto* entry = new CModulListe(this, id, m_extension);
        // Only m_found decides. An entry the module lacks is never added, so it is deleted here.
        m_services.QueryEntry(id, *entry);
        if (entry->m_found)
            AddChild(entry);
        else
            delete entry;
    }
    CErrorInfo& err = m_link.ErrorInfo();
    // Overall success depends only on the link's error record. A reported error is cleared so it
    // does not carry into the next use of the link.
    if (err.Id() == 0) {
        m_loaded = 1;
    } else {
        err.Report(ui);
        err.Clear();
    }
    m_link.Close();
    // The warning comes after the link is closed. Its UTF-8 text is converted before display.
    if (int skipped = SkippedEntries(); skipped > 0)
        ui.MessageBox(FormatMessageText(Utf8ToCp1252(kSkippedEntriesText), skipped), mb::ICONWARNING);
    return m_loaded != 0;
}

int CInhaltsverzeichnis::TotalLength() const { return SumLengths(*this); }

int CInhaltsverzeichnis::SkippedEntries() const
{
    int skipped = 0;
    // Only section nodes carry skip counts. The static_cast relies on the type tag, so fixed
    // entries are ignored.
    for (CNode* c : m_children)
        if (c->GetType() == NT_DEVICE_FOLDER) skipped += static_cast<CVerzeichnisAbschnitt*>(c)->m_skipped;
    return skipped;
}
