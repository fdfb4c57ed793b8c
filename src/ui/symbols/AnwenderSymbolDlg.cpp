/*
 * Paints and edits a 6 x 8 user symbol on a teal field with raised edges, with OK and Cancel below
 * it. The constructor copies the symbol's pixels into cells stored column-major, so a cell's index
 * is column * kRows + row. Clicks map points to indices through CellAt, the arrow keys move the
 * cursor, and Space toggles the cell under it. ToggleCell marks the dialog as changed and repaints
 * the cell. Only accept copies the cells back to the symbol and tells a list parent of the change.
 */
#include "symbols/AnwenderSymbolDlg.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

#include "app/TitleWidth.h"
#include "model/ListNode.h"
#include "symbols/SymbolEintrag.h"

namespace {
// The teal field behind the cells, in client pixels.
const QRect kField(QPoint(55, 35), QPoint(214, 234));
// The grid starts at the first cell's corner and spans kColumns by kRows cells of kSize pixels
// each.
const QRect kGrid(CSymbolPixel::kLeft, CSymbolPixel::kTop, CSymbolPixel::kSize * CAnwenderSymbolDlg::kColumns,
                  CSymbolPixel::kSize * CAnwenderSymbolDlg::kRows);
// 180 x 178 dialog units at the usual 3 : 2 and 13 : 8 pixel ratio.
constexpr int kWidth = 270;
constexpr int kHeight = 290;
const QColor kTeal(0, 128, 128);
const QColor kNavy(0, 0, 128);
}  // namespace

CAnwenderSymbolDlg::CAnwenderSymbolDlg(CSymbolEintrag* symbol, QWidget* parent) : QDialog(parent), m_symbol(symbol)
{
    setWindowTitle(QStringLiteral("Anwendersymbol-Bearbeitung"));
    // Wide enough that the title bar shows the whole title.
    setFixedSize(std::max(kWidth, CTitleWidth::NeededWidth(*this)), kHeight);
    setFocusPolicy(Qt::StrongFocus);
    // Columns form the outer loop and rows the inner one, so the cells land in the column-major
    // order that Cell and CellAt use. Without a symbol every cell starts off.
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) m_cells.emplace_back(c, r, symbol && symbol->Pixel(c, r));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    ok->setObjectName(QStringLiteral("ok"));
    cancel->setObjectName(QStringLiteral("cancel"));
    ok->setDefault(true);
    constexpr int kButtonTop = 248, kButtonWidth = 80, kButtonHeight = 26;
    ok->setGeometry(kField.left(), kButtonTop, kButtonWidth, kButtonHeight);
    cancel->setGeometry(kField.right() + 1 - kButtonWidth, kButtonTop, kButtonWidth, kButtonHeight);
    // Arrow keys and Space belong to the grid, not to the buttons.
    ok->setFocusPolicy(Qt::NoFocus);
    cancel->setFocusPolicy(Qt::NoFocus);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

int CAnwenderSymbolDlg::CellAt(const QPoint& pt)
{
    // Points on or past the right or bottom edge fall outside, so the division below never yields
    // column 6 or row 8.
    if (pt.x() < kGrid.left() || pt.y() < kGrid.top() || pt.x() >= kGrid.left() + kGrid.width() ||
        pt.y() >= kGrid.top() + kGrid.height())
        return -1;
    int column = (pt.x() - CSymbolPixel::kLeft) / CSymbolPixel::kSize;
    int row = (pt.y() - CSymbolPixel::kTop) / CSymbolPixel::kSize;
    // For example, column 2 and row 3 give index 2 * 8 + 3 = 19.
    return column * kRows + row;
}

void CAnwenderSymbolDlg::ToggleCell(int index)
{
    m_changed = true;
    m_cells[index].Toggle();
    // Repaints only that cell's rectangle.
    update(m_cells[index].Rect());
}

void CAnwenderSymbolDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(kField, kTeal);
    // A raised edge: light top-left, dark bottom-right.
    p.setPen(Qt::white);
    p.drawLine(kField.topLeft(), kField.topRight());
    p.drawLine(kField.topLeft(), kField.bottomLeft());
    p.setPen(Qt::darkGray);
    p.drawLine(kField.bottomLeft(), kField.bottomRight());
    p.drawLine(kField.topRight(), kField.bottomRight());
    for (size_t i = 0; i < m_cells.size(); ++i) {
        const CSymbolPixel& cell = m_cells[i];
        QRect r = cell.Rect();
        p.fillRect(r, cell.IsOn() ? kNavy : QColor(Qt::white));
        // A bump edge: raised outside, sunken inside.
        p.setPen(Qt::white);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(Qt::gray);
        p.drawRect(r.adjusted(1, 1, -2, -2));
        // The dotted red frame marks the cursor cell and is drawn only while the dialog has focus.
        if (hasFocus() && static_cast<int>(i) == m_cursor.x() * kRows + m_cursor.y()) {
            p.setPen(QPen(Qt::red, 1, Qt::DotLine));
            p.drawRect(r.adjusted(3, 3, -4, -4));
        }
    }
}

void CAnwenderSymbolDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        int index = CellAt(event->position().toPoint());
        if (index >= 0) {
            // The clicked cell becomes the cursor; for example, index 19 gives column 19 / 8 = 2
            // and row 19 % 8 = 3.
            m_cursor = QPoint(index / kRows, index % kRows);
            ToggleCell(index);
            update();
        }
    }
    QDialog::mousePressEvent(event);
}

void CAnwenderSymbolDlg::keyPressEvent(QKeyEvent* event)
{
    QPoint next = m_cursor;
    switch (event->key()) {
    case Qt::Key_Left: next.rx() -= 1; break;
    case Qt::Key_Right: next.rx() += 1; break;
    case Qt::Key_Up: next.ry() -= 1; break;
    case Qt::Key_Down: next.ry() += 1; break;
    case Qt::Key_Space:
        ToggleCell(m_cursor.x() * kRows + m_cursor.y());
        // Returns before update(), because ToggleCell has already repainted the cell.
        return;
    default: QDialog::keyPressEvent(event); return;
    }
    // Clamping holds the cursor at the grid's edges instead of wrapping, so a move against an edge
    // only repaints.
    m_cursor = QPoint(std::clamp(next.x(), 0, kColumns - 1), std::clamp(next.y(), 0, kRows - 1));
    update();
}

void CAnwenderSymbolDlg::accept()
{
    // An unchanged dialog writes nothing, even on OK.
    if (m_changed && m_symbol) {
        for (int c = 0; c < kColumns; ++c)
            for (int r = 0; r < kRows; ++r) m_symbol->SetPixel(c, r, Cell(c, r).IsOn());
        if (m_symbol->m_parent && m_symbol->m_parent->IsList())
            static_cast<CListNode*>(m_symbol->m_parent)->ChildChanged(m_symbol);
    }
    QDialog::accept();
}
