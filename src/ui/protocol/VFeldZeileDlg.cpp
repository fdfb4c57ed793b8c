/*
 * Edits a V-field line's page and line number. The allowed line numbers follow the typed page:
 * UpdateLineRange asks the protocol list for that page's range whenever the page text changes.
 * Commit checks both numbers with CheckVFeldZeileForm against the list and the edited node, then
 * copies page and line on success.
 */
#include "protocol/VFeldZeileDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "app/QtUserInteraction.h"
#include "protocol/ProtocolDialogRules.h"
#include "protocol/ProtocolLimits.h"
#include "protocol/ProtokollListe.h"
#include "protocol/VFeldZeile.h"

using namespace textdlg;

namespace {
constexpr int kIdsExistingTitle = 63301;
}

CVFeldZeileDlg::CVFeldZeileDlg(CVFeldZeile& line, CProtokollListe* list, bool isNew, QWidget* parent)
    : CTextDialogBase(parent), m_node(line), m_list(list)
{
    setWindowTitle(isNew ? QStringLiteral("Neue V-Feld Zeile") : LoadQString(kIdsExistingTitle));
    m_page = new CUpDownEdit(this);
    m_page->SetDigitsOnly();
    m_page->SetRange(1, kMaxPageNumber);
    m_page->Edit()->setText(QString::number(line.m_page));
    m_line = new CUpDownEdit(this);
    m_line->SetDigitsOnly();
    // The line edit gets its range only when UpdateLineRange runs below, after the layout.
    m_line->Edit()->setText(QString::number(line.m_line));
    auto* grid = new QGridLayout(this);
    grid->addWidget(Label(QStringLiteral("&Seitennummer :"), m_page->Edit(), this), 0, 0);
    grid->addWidget(m_page, 0, 1, Qt::AlignLeft);
    grid->addWidget(Label(QStringLiteral("&Zeilennummer :"), m_line->Edit(), this), 1, 0);
    grid->addWidget(m_line, 1, 1, Qt::AlignLeft);
    AddButtons(grid, 2);
    UpdateLineRange();
    m_page->Edit()->setFocus();
    connect(m_page->Edit(), &QLineEdit::textChanged, this, &CVFeldZeileDlg::UpdateLineRange);
}

void CVFeldZeileDlg::UpdateLineRange()
{
    // The range falls back to 1 up to kMaxV2LineNumber. A list, when present, may narrow or change
    // it for the page parsed by PageFromBox.
    int page = PageFromBox(m_page->Edit()->text().toStdString());
    m_lo = 1;
    m_hi = kMaxV2LineNumber;
    if (m_list) m_list->LineRange(page, m_lo, m_hi);
    m_line->SetRange(m_lo, m_hi);
}

QWidget* CVFeldZeileDlg::Control(int id) const
{
    switch (id) {
    case protctl::Page: return m_page->Edit();
    case protctl::Line: return m_line->Edit();
    default: return nullptr;
    }
}

bool CVFeldZeileDlg::Commit()
{
    // Detached line: a refused check leaves m_node unchanged.
    CVFeldZeile values(nullptr);
    DialogCheck check = CheckVFeldZeileForm(m_page->Edit()->text().toStdString(), m_line->Edit()->text().toStdString(),
                                            m_list, &m_node, values);
    if (!check.ok) return Refuse(check);
    m_node.m_page = values.m_page;
    m_node.m_line = values.m_line;
    return true;
}
