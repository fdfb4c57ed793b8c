/*
 * A dock widget shows project-check findings in four columns, with an error and warning count
 * above them. SetFindings replaces the stored findings and the rows together, so each row index
 * equals its finding's index. GoTo relies on that when a row is activated. Findings with a base
 * name use the search-results navigation, and all others open the window of their category or of
 * the project.
 */
#include "check/CheckResults.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/Application.h"
#include "app/MainFrame.h"
#include "app/QtUserInteraction.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "search/SearchResults.h"
#include "util/Charset.h"
#include "views/ReportDoc.h"
#include "views/ReportView.h"

// m_main is kept for GoTo, which opens windows through the main frame.
CCheckResults::CCheckResults(CMainFrame* main) : QDockWidget(QStringLiteral("Projekt prüfen"), main), m_main(main)
{
    setObjectName(QStringLiteral("checkResults"));
    setAllowedAreas(Qt::BottomDockWidgetArea | Qt::TopDockWidgetArea);
    auto* body = new QWidget(this);
    m_summary = new QLabel(body);
    m_summary->setTextFormat(Qt::PlainText);
    m_list = new QTreeWidget(body);
    m_list->setRootIsDecorated(false);
    m_list->setAllColumnsShowFocus(true);
    m_list->setUniformRowHeights(true);
    m_list->setHeaderLabels({QStringLiteral("Art"), QStringLiteral("Regel"), QStringLiteral("Pfad"), QStringLiteral("Text")});
    m_list->header()->setStretchLastSection(true);
    // The row index is used directly as the index into m_findings.
    connect(m_list, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { GoTo(m_list->indexOfTopLevelItem(item)); });
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->addWidget(m_summary);
    layout->addWidget(m_list);
    setWidget(body);
}

QString CCheckResults::Summary() const { return m_summary->text(); }

void CCheckResults::SetFindings(std::vector<CheckFinding> findings)
{
    m_findings = std::move(findings);
    m_list->clear();
    QList<QTreeWidgetItem*> items;
    size_t errors = 0;
    for (const CheckFinding& f : m_findings) {
        // The comparison adds 1 for each error and 0 otherwise.
        errors += f.severity == CheckSeverity::Fehler;
        auto* item = new QTreeWidgetItem;
        item->setText(0, QString::fromLatin1(CheckSeverityName(f.severity)));
        item->setText(1, QString::fromStdString(f.rule));
        item->setText(2, FromDisplay(f.path));
        // The check's own words (Windows-1252) around identifiers and numbers.
        item->setText(3, QString::fromStdString(Cp1252ToUtf8(f.text)));
        items << item;
    }
    m_list->addTopLevelItems(items);
    // Only the first three columns are sized to their contents; the text column stretches.
    for (int c = 0; c < 3; ++c) m_list->resizeColumnToContents(c);
    // Every finding that is not an error counts as a warning. For example, 5 findings with 2
    // errors read "2 Fehler, 3 Warnungen", and with 4 errors "4 Fehler, 1 Warnung".
    size_t warnings = m_findings.size() - errors;
    m_summary->setText(QStringLiteral("%1 Fehler, %2 %3")
                           .arg(errors)
                           .arg(warnings)
                           .arg(warnings == 1 ? QStringLiteral("Warnung") : QStringLiteral("Warnungen")));
}

bool CCheckResults::GoTo(int row)
{
    CProjekt* root = App().Project();
    // Answers false without a project or for a row outside the findings, such as -1 for an item
    // not in the list.
    if (!root || row < 0 || row >= static_cast<int>(m_findings.size())) return false;
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    m_list->setCurrentItem(item);
    m_list->scrollToItem(item);
    const SearchLocation& where = m_findings[static_cast<size_t>(row)].location;
    if (!where.baseName.empty()) return GoToSearchLocation(*m_main, *root, where);
    // A finding at a category (a file it left out) or at the project: its window.
    CListNode* node = root;
    // A topType of zero keeps the project itself; an unknown category gives null, so nothing opens
    // and the answer is false.
    if (where.topType) node = root->GetCategory(where.topType);
    CReportDoc* doc = node ? m_main->OpenNodeInWindow(node) : nullptr;
    // The view gets the focus so that keys go to the opened list rather than staying in the
    // findings.
    if (doc && doc->View()) doc->View()->setFocus();
    return doc != nullptr;
}
