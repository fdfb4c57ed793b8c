/*
 * Shared OK handling and widget helpers for the text dialogs. accept calls the subclass's Commit
 * and closes only when it returns true. Subclasses report failures through Refuse or
 * CheckDeviceCharacters. Both record m_last, show a message box and focus the field found through
 * the subclass's Control. The free helpers in textdlg give the common text font and labels with
 * buddies.
 */
#include "texts/TextDialogBase.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/Application.h"
#include "app/QtUserInteraction.h"
#include "app/Resources.h"
#include "texts/SpaceEdit.h"
#include "texts/StandardTextListe.h"
#include "texts/Textgruppe.h"
#include "util/Charset.h"
#include "util/UserInteraction.h"

using namespace textdlg;

// ------------------------------------------------------------ CTextDialogBase

void CTextDialogBase::accept()
{
    // A failed Commit leaves the dialog open and m_last as the failing step set it.
    if (Commit()) {
        m_last = DialogCheck::Pass();
        QDialog::accept();
    }
}

bool CTextDialogBase::Refuse(const DialogCheck& check)
{
    m_last = check;
    App().Ui().MessageBox(check.message, check.style);
    // The focus moves only after the message box is closed.
    FocusControl(check.control);
    return false;
}

void CTextDialogBase::FocusControl(int control)
{
    // An id the subclass does not map gives null, and the focus stays put.
    if (QWidget* w = Control(control)) {
        w->setFocus();
        // Selecting the whole content lets the next keystroke replace the refused value.
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
    }
}

bool CTextDialogBase::CheckDeviceCharacters(const std::vector<std::pair<QString, int>>& fields)
{
    // Fields are tried in the given order, and only the first one holding a bad character is
    // reported.
    for (const auto& [text, control] : fields) {
        std::string bad = FirstCharNotInDeviceSet(text.toStdString());
        if (bad.empty()) continue;
        // The message names the character itself, which no code page may
        // hold: it goes to the user as UTF-8.
        std::string message = CharNotInDeviceSetMessage(bad);
        // m_last keeps a CP1252 copy of the message for LastCheck.
        m_last = DialogCheck::Fail(control, Utf8ToCp1252(message), mb::ICONERROR);
        App().Ui().MessageBoxUtf8(message, mb::ICONERROR);
        FocusControl(control);
        return false;
    }
    return true;
}

QHBoxLayout* CTextDialogBase::MakeIdentifierRow(QLineEdit*& prefix, QLineEdit*& id, const QString& prefixText,
                                                const QString& idText)
{
    prefix = new QLineEdit(prefixText, this);
    // The prefix can be neither typed in nor reached by Tab.
    prefix->setReadOnly(true);
    prefix->setMaxLength(1);
    prefix->setFocusPolicy(Qt::NoFocus);
    prefix->setMaximumWidth(24);
    id = new QLineEdit(idText, this);
    // Only the three typed identifier characters fit.
    id->setMaxLength(3);
    id->setMaximumWidth(60);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(prefix);
    row->addWidget(id);
    row->addStretch();
    return row;
}

QLineEdit* CTextDialogBase::MakeNameEdit(const QString& text)
{
    auto* edit = new QLineEdit(text, this);
    edit->setMaxLength(static_cast<int>(kTextNameWidth));
    edit->setFont(TextFont());
    edit->setMinimumWidth(320);
    return edit;
}

void CTextDialogBase::AddButtons(QGridLayout* grid, int row)
{
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CTextDialogBase::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    // The row spans every column used so far, or 2 in an empty grid. It must therefore be added
    // after the other widgets. In the message text dialog the text spans columns 1–2, so the
    // buttons span 3 columns.
    grid->addLayout(buttons, row, 0, 1, grid->columnCount() > 0 ? grid->columnCount() : 2);
}


// Checked on every call, so it follows the currently active character set.
const QFont& textdlg::TextFont() { return App().IsCyrillic() ? res::CyrillicFont() : res::StandardFont(); }

QLabel* textdlg::Label(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    // The buddy receives the focus when the label's & mnemonic is used.
    l->setBuddy(buddy);
    return l;
}

