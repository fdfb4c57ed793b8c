/*
 * Edits a separator line's character, character count and first column. The fields start from
 * TrennzeileFormFrom. Commit turns the typed text into a TrennzeileForm, checks it with
 * CheckTrennzeileForm into a detached CTrennzeile, and copies the three values into the edited
 * line only when the check passes.
 */
#include "protocol/TrennzeileDlg.h"

#include <QGridLayout>
#include <QLabel>

#include "app/QtUserInteraction.h"
#include "protocol/ProtocolDialogRules.h"
#include "protocol/ProtocolLimits.h"
#include "protocol/Trennzeile.h"

using namespace textdlg;

CTrennzeileDlg::CTrennzeileDlg(CTrennzeile& line, QWidget* parent) : CTextDialogBase(parent), m_line(line)
{
    setWindowTitle(QStringLiteral("Trennzeilen-Projektierung"));
    TrennzeileForm f = TrennzeileFormFrom(line);
    m_char = new QLineEdit(FromDisplay(f.character), this);
    m_char->setMaxLength(1);
    m_char->setMaximumWidth(40);
    m_count = new CUpDownEdit(this);
    m_count->SetDigitsOnly();
    // The count's upper bound is the largest protocol column.
    m_count->SetRange(1, kMaxProtocolColumn);
    m_count->Edit()->setText(QString::fromStdString(f.count));
    m_column = new CUpDownEdit(this);
    m_column->SetDigitsOnly();
    m_column->SetRange(kMinProtocolColumn, kMaxProtocolColumn);
    m_column->Edit()->setText(QString::fromStdString(f.firstColumn));
    auto* grid = new QGridLayout(this);
    grid->addWidget(Label(QStringLiteral("&Trennzeichen:"), m_char, this), 0, 0);
    grid->addWidget(m_char, 0, 1, Qt::AlignLeft);
    grid->addWidget(Label(QStringLiteral("&Anzahl Zeichen:"), m_count->Edit(), this), 1, 0);
    grid->addWidget(m_count, 1, 1, Qt::AlignLeft);
    grid->addWidget(Label(QStringLiteral("&Erste Spalte:"), m_column->Edit(), this), 2, 0);
    grid->addWidget(m_column, 2, 1, Qt::AlignLeft);
    AddButtons(grid, 3);
    m_char->setFocus();
}

QWidget* CTrennzeileDlg::Control(int id) const
{
    switch (id) {
    case protctl::SeparatorChar: return m_char;
    case protctl::SeparatorCount: return m_count->Edit();
    case protctl::FirstColumn: return m_column->Edit();
    default: return nullptr;
    }
}

bool CTrennzeileDlg::Commit()
{
    TrennzeileForm f;
    // A character beyond the display character set is no valid separator either.
    QString typed = m_char->text();
    // An empty edit gives an empty string. A first character above 0x7F becomes the single byte
    // 0xFF: typed "ä" gives "\xFF", while "-" passes through ToDisplay.
    f.character = typed.isEmpty() ? std::string() : typed[0].unicode() > 0x7F ? std::string("\xFF") : ToDisplay(typed);
    f.count = m_count->Edit()->text().toStdString();
    f.firstColumn = m_column->Edit()->text().toStdString();
    // Detached line: a refused check leaves m_line unchanged.
    CTrennzeile values(nullptr);
    DialogCheck check = CheckTrennzeileForm(f, values);
    if (!check.ok) return Refuse(check);
    m_line.m_character = values.m_character;
    m_line.m_count = values.m_count;
    m_line.m_firstColumn = values.m_firstColumn;
    return true;
}
