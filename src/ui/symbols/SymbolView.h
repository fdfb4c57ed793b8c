#pragma once
#include <QListWidget>
#include <functional>
#include <vector>

class CReportDoc;
class CListNode;
class CSymbolEintrag;

// The view of a symbol table window: a grid of 32 x 32 icons, one per
// symbol, each a picture of the symbol's pixels. Opening a symbol of the
// user table shows the pixel editor; save, delete (clear), copy, cut and
// paste work as in the list view, each enabled by the table's rules.
class CSymbolView : public QListWidget {
    Q_OBJECT
public:
    CSymbolView(CReportDoc* doc, QWidget* parent = nullptr);

    CReportDoc* Doc() const { return m_doc; }
    CListNode* Table() const;
    // Builds every icon (hint 0).
    void InitialUpdate();
    // 0: all rows again; otherwise the range first = low word - 1 up to
    // end - 1, end = high word - 1 (or first + 1 without a high word).
    void OnUpdate(int hint);

    std::vector<int> SelectedRows() const;
    int FirstSelectedRow() const;
    bool IsCodeEnabled(int code);
    // The main window's commands this view answers (the others of its menus
    // are not offered for symbols), their enabling and their handlers;
    // closing the window and the project stay with the main window.
    static bool HandlesCommand(int id);
    bool IsCommandIdEnabled(int id);
    void OnCommand(int id);

    void OnOpen();
    void OnSave();
    void OnDelete();
    void OnCopy();
    void OnCut();
    void OnPaste();

    // The pixel editor, shown modally; tests replace it.
    std::function<void(CSymbolEintrag*)> m_showEditor;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QIcon IconOf(int row) const;
    bool CopySelected();
    void ClearSelected();

    CReportDoc* m_doc;
};
