/*
 * Builds the step-text dialog, whose fields depend on the type of the list that holds the text.
 * The address range starts at MinSchrittAddress for that type, and the bit field is active only
 * where SchrittBitEnabled allows it. The protocol number edit follows the protocol mode box and is
 * refilled and re-enabled by OnModeChanged. Commit checks the text for device characters and
 * gathers the raw strings into a form. CheckSchrittkettenTextForm then both judges them and fills
 * a scratch CSchrittkettenText, which is afterwards applied to the node.
 */
#include "stepseq/SchrittkettenTextDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "app/Application.h"
#include "app/QtUserInteraction.h"
#include "app/Resources.h"
#include "stepseq/SchrittkettenListe.h"
#include "stepseq/SchrittkettenText.h"
#include "stepseq/StepSeqDialogRules.h"
#include "texts/SpaceEdit.h"
#include "util/Charset.h"

using namespace textdlg;

namespace {
// The range of the protocol number edit.
constexpr int kMinLoggedNumber = 1, kMaxLoggedNumber = 30;
constexpr int kTextMinimumWidth = 400;
}  // namespace

// Without a list the type falls back to SKT_F, so the address range, the bit field and the type
// name still have a type to follow.
CSchrittkettenTextDlg::CSchrittkettenTextDlg(CSchrittkettenText& text, CSchrittkettenListe* list, bool isNew,
                                             QWidget* parent)
    : CTextDialogBase(parent), m_node(text), m_list(list), m_listType(list ? static_cast<int>(list->m_type) : static_cast<int>(SKT_F))
{
    setWindowTitle(isNew ? QStringLiteral("Neuer Schrittkettentext") : LoadQString(63210));
    SchrittkettenTextForm form = SchrittkettenTextFormFrom(text);

    // Read-only, because the type comes from the list and not from this dialog.
    m_typeName = new QLineEdit(FromDisplay(SchrittkettenTypName(m_listType)), this);
    m_typeName->setReadOnly(true);
    m_address = new CUpDownEdit(this);
    m_address->SetDigitsOnly();
    m_address->SetRange(MinSchrittAddress(m_listType), kMaxSchrittAddress);
    m_address->Edit()->setText(QString::fromStdString(form.address));
    m_bit = new CUpDownEdit(this);
    m_bit->SetDigitsOnly();
    m_bit->SetRange(0, kMaxSchrittBit);
    m_bit->Edit()->setText(QString::fromStdString(form.bit));
    // Active only for list types that have a bit.
    m_bit->SetActive(SchrittBitEnabled(m_listType));
    m_mode = new QComboBox(this);
    for (const std::string& item : SchrittProtocolItems()) m_mode->addItem(QString::fromStdString(item));
    m_mode->setCurrentIndex(form.modeIndex);
    m_number = new CUpDownEdit(this);
    m_number->SetDigitsOnly();
    m_number->SetRange(kMinLoggedNumber, kMaxLoggedNumber);
    m_number->Edit()->setText(QString::fromStdString(form.protocolNumber));
    // Starts in the state the loaded mode calls for, and OnModeChanged keeps it in step
    // afterwards.
    m_number->SetActive(ProtocolNumberEnabled(form.modeIndex));
    m_text = new CSpaceEdit(this);
    // kMaxSchrittTextLength is size-like, so it is cast to the int that QLineEdit expects.
    m_text->setMaxLength(static_cast<int>(kMaxSchrittTextLength));
    m_text->setFont(TextFont());
    m_text->SetText(FromDisplay(form.text));
    m_text->setMinimumWidth(kTextMinimumWidth);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label(QStringLiteral("Typ:"), m_typeName, this), 0, 0);
    grid->addWidget(m_typeName, 0, 1);
    grid->addWidget(Label(QStringLiteral("Adresse:"), m_address, this), 1, 0);
    grid->addWidget(m_address, 1, 1);
    grid->addWidget(Label(QStringLiteral("Bit:"), m_bit, this), 2, 0);
    grid->addWidget(m_bit, 2, 1);
    grid->addWidget(Label(QStringLiteral("Protokoll-BA:"), m_mode, this), 3, 0);
    grid->addWidget(m_mode, 3, 1);
    grid->addWidget(Label(QStringLiteral("Protokoll-Nr.:"), m_number, this), 4, 0);
    grid->addWidget(m_number, 4, 1);
    grid->addWidget(Label(QStringLiteral("Text:"), m_text, this), 5, 0);
    grid->addWidget(m_text, 5, 1, 1, 2);
    AddButtons(grid, 6);
    setTabOrder(m_address->Edit(), m_bit->Edit());
    setTabOrder(m_bit->Edit(), m_mode);
    setTabOrder(m_mode, m_number->Edit());
    setTabOrder(m_number->Edit(), m_text);
    m_address->Edit()->setFocus();

    connect(m_mode, &QComboBox::currentIndexChanged, this, &CSchrittkettenTextDlg::OnModeChanged);
}

// Reads whether the number was enabled before the change, so that ProtocolNumberAfterModeChange
// can decide from the old state and the new mode what the edit should show. The text is set before
// the enable state is switched.
void CSchrittkettenTextDlg::OnModeChanged(int index)
{
    bool wasEnabled = m_number->Edit()->isEnabled();
    std::string shown = ProtocolNumberAfterModeChange(index, wasEnabled, m_number->Edit()->text().toStdString());
    m_number->Edit()->setText(QString::fromStdString(shown));
    m_number->SetActive(ProtocolNumberEnabled(index));
}

QWidget* CSchrittkettenTextDlg::Control(int id) const
{
    switch (id) {
    case stepctl::TypeName: return m_typeName;
    case stepctl::Address: return m_address->Edit();
    case stepctl::Bit: return m_bit->Edit();
    case stepctl::Mode: return m_mode;
    case stepctl::ProtocolNumber: return m_number->Edit();
    case stepctl::Text: return m_text;
    default: return nullptr;
    }
}

bool CSchrittkettenTextDlg::Commit()
{
    if (!CheckDeviceCharacters({{m_text->Text(), stepctl::Text}})) return false;
    SchrittkettenTextForm form;
    form.address = m_address->Edit()->text().toStdString();
    form.bit = m_bit->Edit()->text().toStdString();
    form.protocolNumber = m_number->Edit()->text().toStdString();
    form.modeIndex = m_mode->currentIndex();
    form.text = ToDisplay(m_text->Text());
    // A scratch text with no list: the check fills it with the parsed values, which
    // ApplySchrittkettenText then puts into the node together with the list.
    CSchrittkettenText values(nullptr);
    DialogCheck check = CheckSchrittkettenTextForm(form, m_listType, m_list, &m_node, values);
    if (!check.ok) return Refuse(check);
    ApplySchrittkettenText(m_node, values, m_list);
    return true;
}
