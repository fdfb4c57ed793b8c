/*
 * Base dialog for one protocol text line: attributes, first column and text, with rows of the
 * derived dialog in between. The constructor fills the attribute box and column field from the
 * form but keeps the text as a string only. LayOut, which a derived constructor must call, creates
 * the text field and places every row. ReadForm reads the controls back into a form after the
 * device-character check.
 */
#include "protocol/ProtocolTextLineDlg.h"

#include <QGridLayout>
#include <QLabel>

#include "app/QtUserInteraction.h"
#include "protocol/ProtocolLimits.h"
#include "protocol/ZeichengroesseBox.h"
#include "texts/SpaceEdit.h"

using namespace textdlg;

CProtocolTextLineDlg::CProtocolTextLineDlg(const TextLineForm& form, int textControl, QWidget* parent)
    : CTextDialogBase(parent), m_textControl(textControl)
{
    m_attributes = new CZeichengroesseBox(this);
    m_attributes->SetAttributes(form.attributes);
    m_column = new CUpDownEdit(this);
    m_column->SetDigitsOnly();
    m_column->SetRange(kMinProtocolColumn, kMaxProtocolColumn);
    m_column->Edit()->setText(QString::fromStdString(form.firstColumn));
    // Held until LayOut creates the text field.
    m_initialText = FromDisplay(form.text);
}

void CProtocolTextLineDlg::LayOut(const std::vector<std::pair<QString, QWidget*>>& extraRows)
{
    // Made after the rows of the line kind, so that the tab order follows the rows.
    m_text = new CSpaceEdit(this);
    m_text->setMaxLength(static_cast<int>(kMaxProtocolText));
    m_text->setFont(TextFont());
    m_text->SetText(m_initialText);
    m_text->setMinimumWidth(420);
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_attributes, 0, 0, 1, 2);
    grid->addWidget(Label(QStringLiteral("&Erste Spalte:"), m_column->Edit(), this), 1, 0);
    grid->addWidget(m_column, 1, 1, Qt::AlignLeft);
    int row = 2;
    // Extra rows go between the first column and the text, each with a label bound to its widget.
    for (const auto& [label, widget] : extraRows) {
        grid->addWidget(Label(label, widget, this), row, 0);
        grid->addWidget(widget, row, 1, Qt::AlignLeft);
        ++row;
    }
    grid->addWidget(Label(QStringLiteral("&Text:"), m_text, this), row, 0);
    grid->addWidget(m_text, row, 1);
    // The buttons take the row after the text.
    AddButtons(grid, row + 1);
    m_text->setFocus();
}

// Maps a control id to its widget; the text's id is the one given to the constructor, so each
// derived dialog can use its own. Other ids give null.
QWidget* CProtocolTextLineDlg::Control(int id) const
{
    if (id == protctl::FirstColumn) return m_column->Edit();
    if (id == m_textControl) return m_text;
    return nullptr;
}

bool CProtocolTextLineDlg::ReadForm(TextLineForm& form)
{
    // Text with characters outside the device set stops the read and leaves form unchanged.
    if (!CheckDeviceCharacters({{m_text->Text(), m_textControl}})) return false;
    form.attributes = m_attributes->Attributes();
    form.firstColumn = m_column->Edit()->text().toStdString();
    form.text = ToDisplay(m_text->Text());
    return true;
}
