/*
 * Builds the form for a picture's identifier, background colour and designation, and prefills it
 * from the CBild passed in. The constructor turns the stored values into display text. Commit
 * reads the widgets and checks device characters. It then runs CheckBildForm with the category and
 * the picture itself. Only then does it convert the text back through the Bild helpers and hand
 * the result to SetBildProperties.
 */
#include "pictures/BildDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "app/Application.h"
#include "app/QtUserInteraction.h"
#include "pictures/Bild.h"
#include "pictures/rules/BildRules.h"
#include "project/Category.h"
#include "util/Charset.h"
#include "util/ErrorInfo.h"
#include "util/StringTable.h"

using namespace textdlg;

namespace {
constexpr int kColourCount = 8;
}

CBildDlg::CBildDlg(CBild& picture, CCategory* pictures, bool isNew, QWidget* parent)
    : CTextDialogBase(parent), m_node(picture), m_category(pictures)
{
    setWindowTitle(isNew ? QStringLiteral("Neues Bild") : QStringLiteral("Eigenschaften Bilder"));
    QHBoxLayout* idRow = MakeIdentifierRow(m_prefix, m_id, QStringLiteral("B"), FromDisplay(picture.m_identifier));
    m_background = new CUpDownEdit(this);
    m_background->SetDigitsOnly();
    m_background->SetRange(1, kColourCount);
    m_background->setMaximumWidth(70);
    // The stored background is masked to its low three bits and shown one-based, so a stored 5
    // shows as 6 and the spin range 1..8 covers every masked value.
    m_background->Edit()->setText(QString::number((picture.m_background & 7) + 1));
    m_name = MakeNameEdit(FromDisplay(ToDisplayCharset(picture.GetDesignation(), App().IsCyrillic())));

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label(QStringLiteral("Bild-&Kennung: "), m_id, this), 0, 0);
    grid->addLayout(idRow, 0, 1);
    grid->addWidget(Label(QStringLiteral("&Hintergrundfarbe:"), m_background->Edit(), this), 1, 0);
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(m_background);
    colourRow->addStretch();
    grid->addLayout(colourRow, 1, 1);
    grid->addWidget(Label(QStringLiteral("Bild-&Bezeichnung:"), m_name, this), 2, 0);
    grid->addWidget(m_name, 2, 1);
    AddButtons(grid, 3);
    setTabOrder(m_id, m_background->Edit());
    setTabOrder(m_background->Edit(), m_name);
    m_id->setFocus();
}

QWidget* CBildDlg::Control(int id) const
{
    switch (id) {
    case bildctl::Identifier: return m_id;
    case bildctl::Background: return m_background->Edit();
    case bildctl::Designation: return m_name;
    default: return nullptr;
    }
}

bool CBildDlg::Commit()
{
    // The device character check runs before the form rules, so text the device cannot show is
    // refused first, naming the control by its bildctl id.
    if (!CheckDeviceCharacters({{m_id->text(), bildctl::Identifier}, {m_name->text(), bildctl::Designation}}))
        return false;
    BildForm form;
    form.identifier = ToDisplay(m_id->text());
    form.background = m_background->Edit()->text().toStdString();
    form.designation = ToDisplay(m_name->text());
    DialogCheck check = CheckBildForm(form, m_category, &m_node);
    if (!check.ok) return Refuse(check);
    // If the properties cannot be set, a file access error is reported and false keeps the dialog
    // open with the picture's old state.
    if (!m_node.SetBildProperties(BildIdentifierOf(form), BildDesignationOf(form, App().IsCyrillic()),
                                  static_cast<uint8_t>(BildBackgroundOf(form)))) {
        CErrorInfo err;
        err.Set(IDS_FILE_ACCESS);
        err.Report(App().Ui());
        return false;
    }
    return true;
}
