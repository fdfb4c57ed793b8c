/*
 * Runs the system data list's five-page dialog and the command that opens it. Every page gets the
 * same list. OK checks the pages in tab order and stops at the first failure, so no page has
 * stored anything until all pass. EditSystemDataList loads the list if needed, runs the sheet,
 * copies a changed project name to the project root and its document title, then saves.
 */
#include "sysdata/SdatPropertySheet.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/Application.h"
#include "app/QtUserInteraction.h"
#include "model/DocumentLink.h"
#include "project/ListFileDiagnosis.h"
#include "project/Projekt.h"
#include "sysdata/PropPageAllg.h"
#include "sysdata/PropPageFarbein.h"
#include "sysdata/PropPageSchnitt.h"
#include "sysdata/PropPageSonstiges.h"
#include "sysdata/PropPageSteuer.h"
#include "sysdata/SystemdatenListe.h"
#include "util/ErrorInfo.h"
#include "util/StringTable.h"
#include "util/UserInteraction.h"

CSdatPropertySheet::CSdatPropertySheet(CSystemdatenListe& list, const std::vector<PrinterPreset>& presets, QWidget* parent)
    : QDialog(parent), m_list(list)
{
    setWindowTitle(FromDisplay(list.m_name));
    m_tabs = new QTabWidget(this);
    // All five page titles stay readable: the sheet grows to fit them.
    m_tabs->setUsesScrollButtons(false);
    m_tabs->tabBar()->setExpanding(false);
    // The order fixes the tab order and page indices. ProjectNameChanged casts m_pages[0] to
    // CPropPageAllg, so that page must stay first.
    m_pages = {new CPropPageAllg(list, m_tabs), new CPropPageFarbein(list, m_tabs), new CPropPageSchnitt(list, m_tabs),
               new CPropPageSteuer(list, presets, m_tabs), new CPropPageSonstiges(list, m_tabs)};
    for (CSdatPage* p : m_pages) m_tabs->addTab(p, p->Title());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CSdatPropertySheet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* l = new QVBoxLayout(this);
    l->addWidget(m_tabs);
    l->addWidget(buttons);
}

CSdatPage* CSdatPropertySheet::Page(int index) const
{
    // An index outside 0..PageCount()-1 gives null instead of reading past the vector.
    return index >= 0 && index < PageCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

bool CSdatPropertySheet::ProjectNameChanged() const { return static_cast<CPropPageAllg*>(m_pages[0])->ProjectNameChanged(); }

void CSdatPropertySheet::accept()
{
    for (CSdatPage* p : m_pages) {
        DialogCheck c = p->Check();
        if (c.ok) continue;
        // Kept so LastCheck can report the failure after the message box closes.
        m_last = c;
        // The failing page is brought forward before the message, so its field is visible when the
        // focus lands.
        m_tabs->setCurrentWidget(p);
        App().Ui().MessageBox(c.message, c.style);
        // An id that no widget on the page is named after gives null, and the focus stays where it
        // was.
        if (QWidget* w = p->Control(c.control)) {
            w->setFocus();
            if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
        }
        // Returning without QDialog::accept keeps the dialog open, with the list untouched.
        return;
    }
    m_last = DialogCheck::Pass();
    for (CSdatPage* p : m_pages) p->Store();
    // Marks the list as changed even if no value differs.
    m_list.m_modified = 1;
    QDialog::accept();
}

void EditSystemDataList(CSystemdatenListe& list, QWidget* parent)
{
    // A list that cannot be read is not edited: its values would be
    // defaults, and OK would write them over the file.
    if (!list.m_loaded && !list.Load()) {
        CErrorInfo err;
        SetListLoadError(err, list);
        err.Report(App().Ui());
        return;
    }
    // Presets are read from the settings ini each time the sheet opens.
    CSdatPropertySheet sheet(list, LoadPrinterPresets(App().Settings().ini), parent);
    if (sheet.exec() != QDialog::Accepted) return;
    if (sheet.ProjectNameChanged()) {
        if (CProjekt* root = list.GetRoot()) {
            // Only done after OK. The list already holds the new name from Store.
            root->m_name = list.m_projectName;
            if (root->m_document) root->m_document->SetTitle(root->m_name);
        }
    }
    // A failed save leaves the new values in memory and only reports the file access error.
    if (!list.Save()) {
        CErrorInfo err;
        err.Set(IDS_FILE_ACCESS);
        err.Report(App().Ui());
    }
}
