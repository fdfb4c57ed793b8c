#pragma once
#include <QDialog>
#include <vector>

#include "symbols/SymbolPixel.h"

class CSymbolEintrag;

// The pixel editor "Anwendersymbol-Bearbeitung": each of the 6 x 8 pixels
// is a 20 x 20 square that a click (or Space on the cell cursor, moved with
// the arrow keys) toggles. It works on its own copy of the pixels and
// writes them to the symbol only on OK.
class CAnwenderSymbolDlg : public QDialog {
    Q_OBJECT
public:
    CAnwenderSymbolDlg(CSymbolEintrag* symbol, QWidget* parent = nullptr);

    // Cell index of a client point (column-major), -1 outside the grid;
    // the right and bottom edges of the grid belong to no cell.
    static int CellAt(const QPoint& point);
    const CSymbolPixel& Cell(int column, int row) const { return m_cells[column * kRows + row]; }
    bool Changed() const { return m_changed; }
    QPoint CursorCell() const { return m_cursor; }

    void accept() override;

    static constexpr int kColumns = 6;
    static constexpr int kRows = 8;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ToggleCell(int index);

    std::vector<CSymbolPixel> m_cells;
    CSymbolEintrag* m_symbol;  // not owned
    bool m_changed = false;
    QPoint m_cursor {0, 0};    // column, row of the keyboard's cell
};
