/*
 * Builds the modal EPROM card dialog from the names of the existing composites and the stored
 * programmer and card settings, and ends it with done(Write), done(Read) or reject. The caller
 * reads Composite, CardType and PrommerType after exec; these getters read the widgets directly,
 * so they show the widget state however the dialog ended.
 */
#include "eprom/EpromDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "eprom/KartenTyp.h"

CEpromDlg::CEpromDlg(const std::vector<std::string>& composites, int prommerType, int cardType, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Eprom-Kärtchen bearbeiten"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_composite = new QComboBox(this);
    for (const std::string& c : composites) m_composite->addItem(QString::fromStdString(c));
    m_card = new QComboBox(this);
    // The item texts align their columns by blanks, as on the card labels.
    m_card->setFont(QFont(QStringLiteral("Courier New")));
    // One item per card type index from 0 to kKartenTypCount - 1, so a combo index is the card
    // type that CardType() returns.
    for (int i = 0; i < kKartenTypCount; ++i) m_card->addItem(QString::fromLatin1(FindKartenTyp(i)->text));
    // A stored card type for which FindKartenTyp finds nothing falls back to the first item.
    m_card->setCurrentIndex(FindKartenTyp(cardType) ? cardType : 0);
    auto* compositeLabel = new QLabel(QStringLiteral("&Eprom-Verbund-Datei:"), this);
    compositeLabel->setBuddy(m_composite);
    auto* cardLabel = new QLabel(QStringLiteral("&Kärtchen Typ:"), this);
    cardLabel->setBuddy(m_card);
    form->addRow(compositeLabel, m_composite);
    form->addRow(cardLabel, m_card);
    layout->addLayout(form);

    auto* group = new QGroupBox(QStringLiteral("Programmiergerät"), this);
    auto* groupLayout = new QVBoxLayout(group);
    m_builtIn = new QRadioButton(QStringLiteral("im &PG integriert"), group);
    m_external = new QRadioButton(QStringLiteral("e&xtern"), group);
    groupLayout->addWidget(m_builtIn);
    groupLayout->addWidget(m_external);
    (prommerType != 0 ? m_external : m_builtIn)->setChecked(true);
    layout->addWidget(group);

    auto* buttons = new QDialogButtonBox(this);
    m_write = buttons->addButton(QStringLiteral("&Schreiben"), QDialogButtonBox::AcceptRole);
    m_read = buttons->addButton(QStringLiteral("&Lesen"), QDialogButtonBox::ActionRole);
    buttons->addButton(QStringLiteral("Schließen"), QDialogButtonBox::RejectRole);
    m_write->setDefault(true);
    // Without an EPROM composite list there is nothing to write.
    m_write->setEnabled(!composites.empty());
    // With writing disabled, Read takes the default so that Enter still triggers a button that is
    // enabled.
    if (composites.empty()) m_read->setDefault(true);
    // done() with Write (2) or Read (3) keeps both results apart from QDialog::Rejected (0) and
    // Accepted (1).
    connect(m_write, &QPushButton::clicked, this, [this] { done(Write); });
    connect(m_read, &QPushButton::clicked, this, [this] { done(Read); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    m_composite->setFocus();
}

QString CEpromDlg::Composite() const { return m_composite->currentText(); }
int CEpromDlg::CardType() const { return m_card->currentIndex(); }
int CEpromDlg::PrommerType() const { return m_external->isChecked() ? 1 : 0; }
