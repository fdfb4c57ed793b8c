/*
 * Searches the open project for a text and shows the hits in a dock with the columns list,
 * location, column and text. Activating a row, or calling GoToNext, goes to the hit through
 * GoToSearchLocation, which opens the windows down to the hit's row. The dock keeps the last text,
 * case flag and result, so Refresh can repeat the search and GoTo can map a row to its hit. Row i
 * of the tree is hit i of m_result, because SetResult adds the items in hit order.
 */
#include "search/SearchResults.h"

#include <algorithm>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/Application.h"
#include "app/MainFrame.h"
#include "app/QtUserInteraction.h"
#include "model/Node.h"
#include "project/Projekt.h"
#include "views/ReportDoc.h"
#include "views/ReportView.h"

namespace {
// Selects a row in the window of node, opening it first.
CReportView* ShowRow(CMainFrame& main, CListNode* node, int row)
{
    // A null document or a document without a view ends the walk with null.
    CReportDoc* doc = main.OpenNodeInWindow(node);
    CReportView* view = doc ? doc->View() : nullptr;
    if (!view) return nullptr;
    // A row of -1 only opens the window and gives it focus, without selecting anything.
    if (row >= 0) view->SelectRow(row);
    view->setFocus();
    return view;
}
}  // namespace

bool GoToSearchLocation(CMainFrame& main, CProjekt& root, const SearchLocation& where)
{
    CListNode* list = FindSearchList(root, where);
    if (!list) return false;
    // The parent is taken as a list node: either a category under the root or the root itself.
    auto* parent = static_cast<CListNode*>(list->m_parent);
    // The way a user opens it: the category's window first (the lists live
    // as long as it is loaded), then the list and the lists inside it.
    if (parent && parent != &root && !ShowRow(main, parent, where.rows.empty() ? parent->IndexOf(list) : -1))
        return false;
    // With no rows, the list itself is the target. Under a category, the category's row of the
    // list was already selected above; directly under the root, the root's window selects it.
    if (where.rows.empty()) return parent == &root ? ShowRow(main, &root, root.IndexOf(list)) != nullptr : true;
    CListNode* shown = list;
    // Each row except the last names a child list to step into. For example, rows {2, 5} select
    // row 2 in the list, step into child 2 and select row 5 there.
    for (size_t i = 0; i + 1 < where.rows.size(); ++i) {
        if (!ShowRow(main, shown, where.rows[i])) return false;
        CNode* next = shown->GetChild(where.rows[i]);
        if (!next || !next->IsList()) return false;
        shown = static_cast<CListNode*>(next);
    }
    CReportView* view = ShowRow(main, shown, -1);
    // The last row is checked against the current child count, since the project may have changed
    // since the search.
    if (!view || where.rows.back() >= shown->GetChildCount()) return false;
    view->SelectRow(where.rows.back());
    return true;
}

SearchResult SearchOpenProject(CProjekt& root, const QString& text, bool caseSensitive)
{
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Compared as the windows show the texts: umlauts and Cyrillic letters
    // fold with their case like any other letter.
    return SearchProject(root, [&](const std::string& column) {
        // Empty columns never match; each column is converted from its display form before the
        // comparison.
        return !column.empty() && FromDisplay(column).contains(text, cs);
    });
}

CSearchResults::CSearchResults(CMainFrame* main) : QDockWidget(QStringLiteral("Suchergebnisse"), main), m_main(main)
{
    setObjectName(QStringLiteral("searchResults"));
    setAllowedAreas(Qt::BottomDockWidgetArea | Qt::TopDockWidgetArea);
    auto* body = new QWidget(this);
    m_summary = new QLabel(body);
    // Plain text keeps list names and search texts from being read as rich text.
    m_summary->setTextFormat(Qt::PlainText);
    m_list = new QTreeWidget(body);
    m_list->setRootIsDecorated(false);
    m_list->setAllColumnsShowFocus(true);
    m_list->setUniformRowHeights(true);
    m_list->setHeaderLabels({QStringLiteral("Liste"), QStringLiteral("Fundstelle"), QStringLiteral("Spalte"),
                             QStringLiteral("Text")});
    m_list->header()->setStretchLastSection(true);
    connect(m_list, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { GoTo(m_list->indexOfTopLevelItem(item)); });
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->addWidget(m_summary);
    layout->addWidget(m_list);
    setWidget(body);
}

QString CSearchResults::Summary() const { return m_summary->text(); }

void CSearchResults::SetResult(const QString& text, SearchResult result, bool caseSensitive)
{
    m_text = text;
    m_caseSensitive = caseSensitive;
    m_result = std::move(result);
    m_list->clear();
    QList<QTreeWidgetItem*> items;
    for (const SearchHit& h : m_result.hits) {
        auto* item = new QTreeWidgetItem;
        // The first column joins the base name and the list name with two spaces between them.
        item->setText(0, QStringLiteral("%1  %2").arg(QString::fromStdString(h.where.baseName), FromDisplay(h.listName)));
        QStringList trail;
        for (const std::string& t : h.trail) trail << FromDisplay(t);
        item->setText(1, trail.join(QStringLiteral(" / ")));
        item->setText(2, FromDisplay(h.columnHeader));
        item->setText(3, FromDisplay(h.text));
        items << item;
    }
    // The items are collected first and added in one call.
    m_list->addTopLevelItems(items);
    // The first three columns fit their content, while the text column stretches.
    for (int i = 0; i < 3; ++i) m_list->resizeColumnToContents(i);
    // Singular for exactly one hit; for example, 3 hits for "Pumpe" give "3 Fundstellen für
    // „Pumpe“".
    QString summary = m_result.hits.size() == 1 ? QStringLiteral("1 Fundstelle für „%1“").arg(text)
                                                : QStringLiteral("%1 Fundstellen für „%2“").arg(m_result.hits.size()).arg(text);
    // Lists that could not be read are named in the summary, since their texts were not searched.
    if (!m_result.unreadable.empty()) {
        QStringList names;
        for (const std::string& n : m_result.unreadable) names << QString::fromStdString(n);
        summary += QStringLiteral(" – nicht lesbar und nicht durchsucht: %1").arg(names.join(QStringLiteral(", ")));
    }
    m_summary->setText(summary);
    // NoUpdate makes the first hit current without selecting it, so GoToNext still starts at hit
    // 0.
    if (!items.isEmpty()) m_list->setCurrentItem(items.front(), 0, QItemSelectionModel::NoUpdate);
}

void CSearchResults::Refresh()
{
    CProjekt* root = App().Project();
    if (!root || m_text.isEmpty()) return;
    QTreeWidgetItem* current = m_list->currentItem();
    // The position and selection state are taken before SetResult clears the tree.
    int row = current ? m_list->indexOfTopLevelItem(current) : -1;
    bool selected = current && current->isSelected();
    SetResult(m_text, SearchOpenProject(*root, m_text, m_caseSensitive), m_caseSensitive);
    // The old row is clamped to the new last row: row 7 with only 5 hits left becomes row 4. With
    // no hits, min gives -1, the item is null and nothing is restored.
    if (QTreeWidgetItem* item = m_list->topLevelItem(std::min(row, m_list->topLevelItemCount() - 1)); item && row >= 0) {
        m_list->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
        if (selected) item->setSelected(true);
    }
}

void CSearchResults::Clear()
{
    // After Clear, Refresh does nothing, because the text is empty.
    m_caseSensitive = false;
    m_result = SearchResult();
    m_text.clear();
    m_list->clear();
    m_summary->clear();
}

bool CSearchResults::GoTo(int row)
{
    CProjekt* root = App().Project();
    // The row must index an existing hit, and a project must be open.
    if (!root || row < 0 || row >= static_cast<int>(m_result.hits.size())) return false;
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    // setCurrentItem also selects the row, so a later GoToNext continues after it.
    m_list->setCurrentItem(item);
    m_list->scrollToItem(item);
    return GoToSearchLocation(*m_main, *root, m_result.hits[row].where);
}

bool CSearchResults::GoToNext()
{
    int n = static_cast<int>(m_result.hits.size());
    if (n == 0) return false;
    QTreeWidgetItem* current = m_list->currentItem();
    // Right after a search nothing is selected yet: the first hit comes first.
    int row = current && current->isSelected() ? (m_list->indexOfTopLevelItem(current) + 1) % n : 0;
    return GoTo(row);
}
