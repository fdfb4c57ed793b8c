#include "protocol/KopfFussDlg.h"

#include <QGridLayout>
#include <QLabel>

#include "app/QtUserInteraction.h"
#include "protocol/ProtocolDialogRules.h"
#include "protocol/ProtocolLimits.h"
#include "protocol/ProtokollKopfFuss.h"
#include "protocol/ZeichengroesseBox.h"
#include "texts/SpaceEdit.h"

using namespace textdlg;

namespace {
constexpr int kIdsFooterTitle = 63285;
}

CKopfFussDlg::CKopfFussDlg(CProtokollKopfFuss& line, QWidget* parent) : CTextDialogBase(parent), m_line(line)
{
    setWindowTitle(line.GetType() == NT_PROT_FOOTER ? LoadQString(kIdsFooterTitle)
                                                    : QStringLiteral("Protokollkopf-Projektierung"));
    TextLineForm f = TextLineFormFrom(line);
    m_attributes = new CZeichengroesseBox(this);
    m_attributes->SetAttributes(f.attributes);
    m_column = new CUpDownEdit(this);
    m_column->SetDigitsOnly();
    m_column->SetRange(kMinProtocolColumn, kMaxProtocolColumn);
    m_column->Edit()->setText(QString::fromStdString(f.firstColumn));
    m_text = new CSpaceEdit(this);
    m_text->setMaxLength(static_cast<int>(kMaxProtocolText));
    m_text->setFont(TextFont());
    m_text->SetText(FromDisplay(f.text));
    m_text->setMinimumWidth(420);
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_attributes, 0, 0, 1, 2);
    grid->addWidget(Label(QStringLiteral("&Erste Spalte:"), m_column->Edit(), this), 1, 0);
    grid->addWidget(m_column, 1, 1, Qt::AlignLeft);
    grid->addWidget(Label(QStringLiteral("&Text:"), m_text, this), 2, 0);
    grid->addWidget(m_text, 2, 1);
    AddButtons(grid, 3);
    m_text->setFocus();
}

QWidget* CKopfFussDlg::Control(int id) const
{
    switch (id) {
    case protctl::FirstColumn: return m_column->Edit();
    case protctl::HeaderText: return m_text;
    default: return nullptr;
    }
}

bool CKopfFussDlg::Commit()
{
    if (!CheckDeviceCharacters({{m_text->Text(), protctl::HeaderText}})) return false;
    TextLineForm f;
    f.attributes = m_attributes->Attributes();
    f.firstColumn = m_column->Edit()->text().toStdString();
    f.text = ToDisplay(m_text->Text());
    CProtokollKopfFuss values(nullptr, m_line.GetType());
    DialogCheck check = CheckKopfFussForm(f, values);
    if (!check.ok) return Refuse(check);
    m_line.m_attributes = values.m_attributes;
    m_line.m_firstColumn = values.m_firstColumn;
    m_line.m_text = values.m_text;
    return true;
}
