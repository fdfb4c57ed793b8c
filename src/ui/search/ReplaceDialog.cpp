/*
 * Builds the "Ersetzen" dialog: a search text, a replacement text and a case check box, preset
 * from the last values, plus a hint that one undo takes back all replacements. The accept button
 * "Alle ersetzen" is enabled only while the search text is not empty. The getters read the
 * controls directly, so they return what is shown at the moment of the call.
 */
#include "search/ReplaceDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CReplaceDialog::CReplaceDialog(const QString& lastText, const QString& lastReplacement, bool caseSensitive,
                               QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Ersetzen"));
    m_text = new QLineEdit(lastText, this);
    m_text->setObjectName(QStringLiteral("searchText"));
    // The previous search text starts selected, so typing replaces it at once.
    m_text->selectAll();
    m_replacement = new QLineEdit(lastReplacement, this);
    m_replacement->setObjectName(QStringLiteral("replacementText"));
    m_case = new QCheckBox(QStringLiteral("&Groß-/Kleinschreibung beachten"), this);
    m_case->setChecked(caseSensitive);
    auto* hint = new QLabel(QStringLiteral("Ersetzt wird in den Texten der Liste des aktiven Fensters; "
                                           "Rückgängig nimmt alle Ersetzungen auf einmal zurück."),
                            this);
    hint->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(this);
    // AcceptRole makes this button emit accepted, which closes the dialog through accept; as the
    // default button it also answers Enter.
    m_replace = buttons->addButton(QStringLiteral("&Alle ersetzen"), QDialogButtonBox::AcceptRole);
    m_replace->setDefault(true);
    // The standard Cancel button has the reject role and leads to reject.
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Nothing to look for: nothing to replace.
    auto updateButton = [this] { m_replace->setEnabled(!m_text->text().isEmpty()); };
    connect(m_text, &QLineEdit::textChanged, this, updateButton);
    // Called once so the button state fits the preset text; the connection above reacts only to
    // later changes.
    updateButton();

    auto* form = new QFormLayout;
    auto* label = new QLabel(QStringLiteral("Suchen &nach:"), this);
    label->setBuddy(m_text);
    form->addRow(label, m_text);
    auto* replaceLabel = new QLabel(QStringLiteral("&Ersetzen durch:"), this);
    replaceLabel->setBuddy(m_replacement);
    form->addRow(replaceLabel, m_replacement);
    // An empty label puts the check box in the field column, under the two edits.
    form->addRow(QString(), m_case);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(hint);
    layout->addWidget(buttons);
    setMinimumWidth(400);
}

// Read live from the edit, so an empty search text is possible only while the button is disabled.
QString CReplaceDialog::Text() const { return m_text->text(); }
QString CReplaceDialog::Replacement() const { return m_replacement->text(); }
bool CReplaceDialog::CaseSensitive() const { return m_case->isChecked(); }
