/*
 * Shows the lists a loaded card content holds as a read-only table: one column per content column,
 * headers split from the content's newline-separated header text, and one row per child node.
 * Column widths in pixels come from the content's widths in characters.
 */
#include "eprom/KaertchenInhaltDlg.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/QtUserInteraction.h"
#include "app/Resources.h"
#include "eprom/KaertchenInhalt.h"

CKaertchenInhaltDlg::CKaertchenInhaltDlg(const CKaertchenInhalt& content, QWidget* parent)
    : QDialog(parent), m_list(new QTreeWidget(this))
{
    setWindowTitle(QStringLiteral("Inhalt Eprom-Kärtchen"));
    auto* layout = new QVBoxLayout(this);
    m_list->setRootIsDecorated(false);
    m_list->setFont(res::ListFont());
    m_list->setColumnCount(content.GetColumnCount());
    m_list->setHeaderLabels(FromDisplay(content.GetColumnHeaders()).split('\n'));
    m_list->header()->setDefaultAlignment(Qt::AlignLeft);
    // Column 2 is right-aligned in the header and in every row.
    m_list->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    const int charWidth = QFontMetrics(m_list->font()).averageCharWidth();
    int total = 0;
    for (int c = 0; c < content.GetColumnCount(); ++c) {
        // Width is characters times the font's average character width plus 12; e.g. 8 characters
        // at 7 px give 56 + 12 = 68 px.
        int w = content.GetColumnWidth(c) * charWidth + 12;
        m_list->setColumnWidth(c, w);
        total += w;
    }
    for (CNode* n : content.m_children) {
        auto* item = new QTreeWidgetItem(m_list);
        for (int c = 0; c < content.GetColumnCount(); ++c) item->setText(c, FromDisplay(n->GetColumnText(c)));
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
    // The minimum width is the sum of all column widths plus 24, so every column fits, with at
    // least 220 px of height.
    m_list->setMinimumSize(total + 24, 220);
    layout->addWidget(m_list);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(QStringLiteral("Schließen"), QDialogButtonBox::RejectRole);
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The first row becomes current when there is one; an empty card leaves no current item.
    if (m_list->topLevelItemCount() > 0) m_list->setCurrentItem(m_list->topLevelItem(0));
}
