#include "protocol/UeberschriftDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QRegularExpressionValidator>

#include "app/QtUserInteraction.h"
#include "protocol/ProtocolDialogRules.h"
#include "protocol/ProtocolLimits.h"
#include "protocol/Ueberschrift.h"
#include "protocol/ZeichengroesseBox.h"
#include "texts/SpaceEdit.h"

using namespace textdlg;

namespace {
constexpr int kIdsStepHeadingTitle = 63286;
}

CUeberschriftDlg::CUeberschriftDlg(CUeberschrift& line, QWidget* parent) : CTextDialogBase(parent), m_line(line)
{
    setWindowTitle(line.GetType() == NT_PROT_SCHRITT_HEADING ? LoadQString(kIdsStepHeadingTitle)
                                                             : QStringLiteral("Meldeprotokoll-Überschrift"));
    TextLineForm f = TextLineFormFrom(line);
    m_attributes = new CZeichengroesseBox(this);
    m_attributes->SetAttributes(f.attributes);
    m_column = new CUpDownEdit(this);
    m_column->SetDigitsOnly();
    m_column->SetRange(kMinProtocolColumn, kMaxProtocolColumn);
    m_column->Edit()->setText(QString::fromStdString(f.firstColumn));
    m_offset = new QLineEdit(QString::fromStdString(f.lineOffset), this);
    m_offset->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_offset));
    m_offset->setMaximumWidth(60);
    m_text = new CSpaceEdit(this);
    m_text->setMaxLength(static_cast<int>(kMaxProtocolText));
    m_text->setFont(TextFont());
    m_text->SetText(FromDisplay(f.text));
    m_text->setMinimumWidth(420);
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_attributes, 0, 0, 1, 2);
    grid->addWidget(Label(QStringLiteral("&Erste Spalte:"), m_column->Edit(), this), 1, 0);
    grid->addWidget(m_column, 1, 1, Qt::AlignLeft);
    grid->addWidget(Label(QStringLiteral("&Zeilen-Offset:"), m_offset, this), 2, 0);
    grid->addWidget(m_offset, 2, 1, Qt::AlignLeft);
    grid->addWidget(Label(QStringLiteral("&Text:"), m_text, this), 3, 0);
    grid->addWidget(m_text, 3, 1);
    AddButtons(grid, 4);
    m_text->setFocus();
}

QWidget* CUeberschriftDlg::Control(int id) const
{
    switch (id) {
    case protctl::FirstColumn: return m_column->Edit();
    case protctl::LineOffset: return m_offset;
    case protctl::HeadingText: return m_text;
    default: return nullptr;
    }
}

bool CUeberschriftDlg::Commit()
{
    if (!CheckDeviceCharacters({{m_text->Text(), protctl::HeadingText}})) return false;
    TextLineForm f;
    f.attributes = m_attributes->Attributes();
    f.firstColumn = m_column->Edit()->text().toStdString();
    f.lineOffset = m_offset->text().toStdString();
    f.text = ToDisplay(m_text->Text());
    CUeberschrift values(nullptr, m_line.GetType());
    DialogCheck check = CheckUeberschriftForm(f, values);
    if (!check.ok) return Refuse(check);
    m_line.m_attributes = values.m_attributes;
    m_line.m_firstColumn = values.m_firstColumn;
    m_line.m_lineOffset = values.m_lineOffset;
    m_line.m_text = values.m_text;
    return true;
}
