#pragma once
#include <QDialog>
#include <vector>

#include "sysdata/SdatPageRules.h"

class CSdatPage;
class CSystemdatenListe;
class QTabWidget;

// The property sheet of the system data list: five pages, OK checks every
// page in order (a failing one comes to the front with its message) and
// then writes all of them into the list. Saving is the caller's.
class CSdatPropertySheet : public QDialog {
    Q_OBJECT
public:
    CSdatPropertySheet(CSystemdatenListe& list, const std::vector<PrinterPreset>& presets, QWidget* parent = nullptr);
    CSdatPage* Page(int index) const;
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    QTabWidget* Tabs() const { return m_tabs; }
    // Whether OK changed the project name.
    bool ProjectNameChanged() const;
    const DialogCheck& LastCheck() const { return m_last; }

public slots:
    void accept() override;

private:
    CSystemdatenListe& m_list;
    QTabWidget* m_tabs;
    std::vector<CSdatPage*> m_pages;
    DialogCheck m_last;
};

// "Eigenschaften..." on the system data list: loads it, runs the sheet and
// saves the list after OK; a changed project name retitles the project.
void EditSystemDataList(CSystemdatenListe& list, QWidget* parent);
