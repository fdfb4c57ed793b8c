/*
 * Builds the "Suchen" dialog: a search text preset from the last search, a case check box and a
 * hint that all lists of the project are searched. The "Suchen" button accepts the dialog and is
 * enabled only while the text is not empty. Text and CaseSensitive read the controls directly when
 * called.
 */
#include "search/SearchDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CSearchDialog::CSearchDialog(const QString& lastText, bool caseSensitive, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Suchen"));
    m_text = new QLineEdit(lastText, this);
    m_text->setObjectName(QStringLiteral("searchText"));
    // The last search text starts selected, so typing replaces it.
    m_text->selectAll();
    m_case = new QCheckBox(QStringLiteral("&Groß-/Kleinschreibung beachten"), this);
    m_case->setChecked(caseSensitive);
    auto* hint = new QLabel(QStringLiteral("Durchsucht werden die Namen und Texte aller Listen des Projekts."), this);
    hint->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(this);
    // AcceptRole connects this button to accept; as the default button it also answers Enter.
    m_search = buttons->addButton(QStringLiteral("&Suchen"), QDialogButtonBox::AcceptRole);
    m_search->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Nothing to look for: nothing to start.
    auto updateButton = [this] { m_search->setEnabled(!m_text->text().isEmpty()); };
    connect(m_text, &QLineEdit::textChanged, this, updateButton);
    // Sets the button state for the preset text; the connection reacts only to later edits.
    updateButton();

    auto* form = new QFormLayout;
    auto* label = new QLabel(QStringLiteral("Suchen &nach:"), this);
    label->setBuddy(m_text);
    form->addRow(label, m_text);
    // An empty label places the check box under the edit, in the field column.
    form->addRow(QString(), m_case);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(hint);
    layout->addWidget(buttons);
    setMinimumWidth(380);
}

// Read from the edit at call time; empty only while the search button is disabled.
QString CSearchDialog::Text() const { return m_text->text(); }
bool CSearchDialog::CaseSensitive() const { return m_case->isChecked(); }
