#pragma once
#include <QDockWidget>
#include <QString>
#include <vector>

#include "search/ProjectSearch.h"

class QLabel;
class QTreeWidget;
class CMainFrame;
class CProjekt;

// Opens the windows down to the row a location names and selects that row:
// the category's window, the list's window and the window of every list
// between it and the row. False when the project no longer has it (the
// deepest window reached stays open).
bool GoToSearchLocation(CMainFrame& main, CProjekt& root, const SearchLocation& where);

// Searches the open project for text (as the windows show it).
SearchResult SearchOpenProject(CProjekt& root, const QString& text, bool caseSensitive);

// "Suchergebnisse": one row per hit; activating a row (double click, Enter)
// opens the list's window and selects the entry. "Weitersuchen" steps to the
// next row and goes there.
class CSearchResults : public QDockWidget {
    Q_OBJECT
public:
    explicit CSearchResults(CMainFrame* main);

    // Shows the hits of a search for text.
    void SetResult(const QString& text, SearchResult result, bool caseSensitive = false);
    // Searches again for the text shown (after a change of the texts): the
    // current row stays where it was as far as there are rows.
    void Refresh();
    QString Text() const { return m_text; }
    bool CaseSensitive() const { return m_caseSensitive; }
    void Clear();
    bool HasHits() const { return !m_result.hits.empty(); }
    const SearchResult& Result() const { return m_result; }
    QTreeWidget* List() const { return m_list; }
    QString Summary() const;
    // The next hit after the current row (the first one at the start, then
    // round again); false when there is none.
    bool GoToNext();
    // Goes to the hit of a row and makes it the current row.
    bool GoTo(int row);

private:
    CMainFrame* m_main;
    QLabel* m_summary;
    QTreeWidget* m_list;
    SearchResult m_result;
    QString m_text;
    bool m_caseSensitive = false;
};
