#pragma once
#include <QDockWidget>
#include <vector>

#include "check/CheckFinding.h"

class QLabel;
class QTreeWidget;
class CMainFrame;
class CProjekt;

// "Projekt prüfen": one row per finding (Art, Regel, Pfad, Text);
// activating a row (double click, Enter) opens the list and selects the
// entry the finding names.
class CCheckResults : public QDockWidget {
    Q_OBJECT
public:
    explicit CCheckResults(CMainFrame* main);

    void SetFindings(std::vector<CheckFinding> findings);
    const std::vector<CheckFinding>& Findings() const { return m_findings; }
    QTreeWidget* List() const { return m_list; }
    QString Summary() const;
    // Goes to the node of a row and makes it the current row; false when
    // the project no longer has it.
    bool GoTo(int row);

private:
    CMainFrame* m_main;
    QLabel* m_summary;
    QTreeWidget* m_list;
    std::vector<CheckFinding> m_findings;
};
