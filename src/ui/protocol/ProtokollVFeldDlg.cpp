/*
 * Edits one field of a V-field line: either an output field (data type, BCD or dual format,
 * digits, decimals, data block and data words) or a free comment, each with column and print
 * attributes. Type, format and comment controls are linked. OnTypeChosen and OnCommentToggled
 * switch the other controls on and off, and UpdateRanges and UpdateDataWords recompute the digits
 * limits and the last data word from the current choices. Commit checks the typed values into a
 * detached CProtokollVFeld and copies them into the edited field only when the check passes.
 */
#include "protocol/ProtokollVFeldDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/QtUserInteraction.h"
#include "model/ProjectContext.h"
#include "protocol/ProtocolDialogRules.h"
#include "protocol/ProtocolLimits.h"
#include "protocol/ProtokollVFeld.h"
#include "protocol/ZeichengroesseBox.h"
#include "texts/SpaceEdit.h"

using namespace textdlg;

namespace {
constexpr int kIdsExistingTitle = 63300;

// The group is a child of the given widget, so Qt deletes it with that widget.
QButtonGroup* Exclusive(QWidget* parent)
{
    auto* g = new QButtonGroup(parent);
    g->setExclusive(true);
    return g;
}
}  // namespace

CProtokollVFeldDlg::CProtokollVFeldDlg(CProtokollVFeld& field, bool isNew, QWidget* parent)
    : CTextDialogBase(parent), m_field(field)
{
    setWindowTitle(isNew ? QStringLiteral("Neues Protokoll-Variablenfeld") : LoadQString(kIdsExistingTitle));
    ProtVFeldForm f = ProtVFeldFormFrom(field);
    m_attributes = new CZeichengroesseBox(this);
    m_attributes->SetAttributes(f.attributes);

    // Each text's index is also its button id and the form's typeIndex. Index 0 (alphanumeric) has
    // no format, and only index 3 (fixed point) takes decimals.
    static const char* const typeTexts[4] = {"&0 alphanumerisch", "&1 Betragszahl", "&2 Integer", "&3 Festpunkt"};
    auto* typeBox = new QGroupBox(QStringLiteral("Datentyp"), this);
    auto* tl = new QVBoxLayout(typeBox);
    auto* typeGroup = Exclusive(typeBox);
    for (int i = 0; i < 4; ++i) {
        m_types[i] = new QRadioButton(QString::fromUtf8(typeTexts[i]), typeBox);
        typeGroup->addButton(m_types[i], i);
        tl->addWidget(m_types[i]);
    }
    auto* formatBox = new QGroupBox(QStringLiteral("Format"), this);
    auto* fl = new QVBoxLayout(formatBox);
    auto* formatGroup = Exclusive(formatBox);
    m_bcd = new QRadioButton(QStringLiteral("&BCD"), formatBox);
    m_dual = new QRadioButton(QStringLiteral("&Dual"), formatBox);
    formatGroup->addButton(m_bcd);
    formatGroup->addButton(m_dual);
    fl->addWidget(m_bcd);
    fl->addWidget(m_dual);

    auto upDown = [this](int lo, int hi) {
        auto* e = new CUpDownEdit(this);
        e->SetDigitsOnly();
        e->SetRange(lo, hi);
        return e;
    };
    m_column = upDown(kMinProtocolColumn, kMaxProtocolColumn);
    m_column->Edit()->setText(QString::fromStdString(f.column));
    m_db = upDown(1, 255);
    // The first data word's upper bound comes from the project context's largest data word number.
    m_firstDw = upDown(0, static_cast<int>(field.GetContext().GetMaxDwNumber()));
    // The last data word is derived by UpdateDataWords and is never typed.
    m_lastDw = new QLineEdit(this);
    m_lastDw->setEnabled(false);
    m_digits = upDown(1, 80);
    m_decimals = upDown(0, 11);
    m_commentFlag = new QCheckBox(QStringLiteral("&Kommentar"), this);
    m_comment = new CSpaceEdit(this);
    m_comment->setMaxLength(static_cast<int>(kMaxProtocolText));
    m_comment->setFont(TextFont());
    m_comment->setMinimumWidth(360);

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_attributes, 0, 0, 3, 2);
    grid->addWidget(typeBox, 0, 2, 2, 1);
    grid->addWidget(formatBox, 2, 2);
    // Rows start at 3, because the attribute box spans rows 0 to 2 of the first two columns.
    int row = 3;
    auto addRow = [&](const QString& text, QWidget* edit, QWidget* buddy) {
        grid->addWidget(Label(text, buddy, this), row, 0);
        grid->addWidget(edit, row++, 1, Qt::AlignLeft);
    };
    addRow(QStringLiteral("S&palte: "), m_column, m_column->Edit());
    addRow(QStringLiteral("DB-&Nr.:"), m_db, m_db->Edit());
    addRow(QStringLiteral("&Erstes DW:"), m_firstDw, m_firstDw->Edit());
    addRow(QStringLiteral("Letztes DW"), m_lastDw, m_lastDw);
    addRow(QStringLiteral("&Stellenzahl\n(gesamt, ohne VZ)"), m_digits, m_digits->Edit());
    addRow(QStringLiteral("N&achkommastellen:"), m_decimals, m_decimals->Edit());
    grid->addWidget(m_commentFlag, row, 0);
    grid->addWidget(m_comment, row++, 1, 1, 2);
    AddButtons(grid, row);

    // The opening state: the stored values, then the enabling of their kind.
    if (f.comment) {
        m_commentFlag->setChecked(true);
        m_comment->SetText(FromDisplay(f.commentText));
        OnCommentToggled(true);
    } else {
        // f.typeIndex indexes the four-button array directly, so the form must hold 0 to 3 here.
        // The format is restored only for non-alphanumeric types.
        m_types[f.typeIndex]->setChecked(true);
        if (f.typeIndex != 0) (f.attributes.dual ? m_dual : m_bcd)->setChecked(true);
        m_db->Edit()->setText(QString::fromStdString(f.db));
        m_firstDw->Edit()->setText(QString::fromStdString(f.firstDw));
        m_digits->Edit()->setText(QString::fromStdString(f.digits));
        m_comment->setEnabled(false);
        // false keeps the format just checked; only its enabling follows the type.
        SetFormatButtons(f.typeIndex != 0, false);
        m_decimals->SetActive(f.typeIndex == 3);
        // The stored decimals are set after SetActive, so the opening value is the stored one.
        m_decimals->Edit()->setText(QString::fromStdString(f.decimals));
        UpdateRanges();
        UpdateDataWords();
    }
    m_opening = false;
    m_column->Edit()->setFocus();

    // clicked fires only on user clicks, not on setChecked, so the programmatic checks in
    // OnCommentToggled do not run OnTypeChosen.
    for (int i = 0; i < 4; ++i)
        connect(m_types[i], &QRadioButton::clicked, this, [this, i] { OnTypeChosen(i); });
    connect(m_bcd, &QRadioButton::clicked, this, [this] { UpdateRanges(); UpdateDataWords(); });
    connect(m_dual, &QRadioButton::clicked, this, [this] { UpdateRanges(); UpdateDataWords(); });
    // Connected after the opening state, so the constructor's own setChecked(true) does not fire
    // this; the constructor calls OnCommentToggled(true) directly instead.
    connect(m_commentFlag, &QCheckBox::toggled, this, &CProtokollVFeldDlg::OnCommentToggled);
    for (CUpDownEdit* e : {m_db, m_firstDw, m_digits})
        connect(e->Edit(), &QLineEdit::textChanged, this, [this] {
            if (!m_opening) UpdateDataWords();
        });
}

// Returns -1 when no type is checked, which is the state in comment mode after OnCommentToggled
// unchecks every type.
int CProtokollVFeldDlg::TypeIndex() const
{
    for (int i = 0; i < 4; ++i)
        if (m_types[i]->isChecked()) return i;
    return -1;
}

void CProtokollVFeldDlg::SetFormatButtons(bool enabled, bool clear)
{
    if (clear) {
        // An exclusive group keeps one button checked: lift it for the clearing.
        for (QRadioButton* b : {m_bcd, m_dual}) {
            b->group()->setExclusive(false);
            b->setChecked(false);
            b->group()->setExclusive(true);
        }
    }
    m_bcd->setEnabled(enabled);
    m_dual->setEnabled(enabled);
}

// Alphanumeric clears and disables the format. Any other type keeps a checked format, or checks
// BCD when none is. Every type click resets decimals: choosing index 3 sets "0", and any other
// index empties the field, so typed decimals are lost.
void CProtokollVFeldDlg::OnTypeChosen(int index)
{
    if (index == 0) {
        SetFormatButtons(false, true);
    } else {
        if (!m_bcd->isChecked() && !m_dual->isChecked()) m_bcd->setChecked(true);
        SetFormatButtons(true, false);
    }
    m_decimals->SetActive(index == 3);
    m_decimals->Edit()->setText(index == 3 ? QStringLiteral("0") : QString());
    UpdateRanges();
    UpdateDataWords();
}

void CProtokollVFeldDlg::OnCommentToggled(bool on)
{
    // Comment on: every type is unchecked with exclusivity lifted, as in SetFormatButtons, then
    // disabled; the format is cleared, and all numeric edits are emptied and switched off. Comment
    // off: alphanumeric is checked and digits switched on, and UpdateDataWords decides about DB
    // and first data word.
    if (on) {
        m_comment->setEnabled(true);
        for (QRadioButton* b : m_types) {
            b->group()->setExclusive(false);
            b->setChecked(false);
            b->group()->setExclusive(true);
            b->setEnabled(false);
        }
        SetFormatButtons(false, true);
        for (CUpDownEdit* e : {m_db, m_firstDw, m_digits, m_decimals}) {
            e->SetActive(false);
            e->Edit()->clear();
        }
        m_lastDw->clear();
        return;
    }
    m_comment->setEnabled(false);
    for (QRadioButton* b : m_types) b->setEnabled(true);
    m_digits->SetActive(true);
    SetFormatButtons(false, true);
    m_types[0]->setChecked(true);
    UpdateRanges();
    UpdateDataWords();
}

void CProtokollVFeldDlg::UpdateRanges()
{
    int index = TypeIndex();
    // In comment mode no type is checked, and the ranges stay as they are.
    if (index < 0) return;
    int lo = 1;
    // lo starts at 1, and DigitsRange can change it; m_digitsHi keeps the upper limit for
    // DigitsHigh.
    DigitsRange(index, m_dual->isChecked(), lo, m_digitsHi);
    m_digits->SetRange(lo, m_digitsHi);
    // The decimals range is set only for fixed point, where BCD and dual may differ.
    if (index == 3) m_decimals->SetRange(0, DecimalsMax(m_dual->isChecked()));
}

void CProtokollVFeldDlg::UpdateDataWords()
{
    // Example: digits "6" with DialogDwCount giving 3 and first data word "10" shows last data
    // word 12 (10 + 3 - 1).
    int digits = PageFromBox(m_digits->Edit()->text().toStdString());
    int count = DialogDwCount(m_commentFlag->isChecked(), TypeIndex(), digits, m_dual->isChecked());
    if (count == 0) {
        for (CUpDownEdit* e : {m_db, m_firstDw}) {
            e->SetActive(false);
            // Signals are blocked, because clearing these edits would emit textChanged, and that
            // is connected back to UpdateDataWords.
            e->Edit()->blockSignals(true);
            e->Edit()->clear();
            e->Edit()->blockSignals(false);
        }
        m_lastDw->clear();
        return;
    }
    m_db->SetActive(true);
    m_firstDw->SetActive(true);
    int first = PageFromBox(m_firstDw->Edit()->text().toStdString());
    m_lastDw->setText(QString::asprintf("%i", first + count - 1));
}

QWidget* CProtokollVFeldDlg::Control(int id) const
{
    switch (id) {
    case protctl::Column: return m_column->Edit();
    case protctl::Db: return m_db->Edit();
    case protctl::FirstDw: return m_firstDw->Edit();
    case protctl::Digits: return m_digits->Edit();
    case protctl::Decimals: return m_decimals->Edit();
    case protctl::Comment: return m_comment;
    default: return nullptr;
    }
}

bool CProtokollVFeldDlg::Commit()
{
    if (!CheckDeviceCharacters({{m_comment->Text(), protctl::Comment}})) return false;
    ProtVFeldForm f;
    f.attributes = m_attributes->Attributes();
    f.attributes.dual = m_dual->isChecked();
    f.comment = m_commentFlag->isChecked();
    // In comment mode no type is checked, and the form receives 0 instead of -1.
    f.typeIndex = TypeIndex() < 0 ? 0 : TypeIndex();
    f.column = m_column->Edit()->text().toStdString();
    f.db = m_db->Edit()->text().toStdString();
    f.firstDw = m_firstDw->Edit()->text().toStdString();
    f.digits = m_digits->Edit()->text().toStdString();
    f.decimals = m_decimals->Edit()->text().toStdString();
    f.commentText = ToDisplay(m_comment->Text());
    // The enable states tell the check which parts of the form apply, for example none of the data
    // words for a comment.
    f.dwEnabled = m_db->Edit()->isEnabled();
    f.digitsEnabled = m_digits->Edit()->isEnabled();
    // A detached field takes the checked values, so a refusal leaves m_field unchanged.
    CProtokollVFeld values(nullptr);
    DialogCheck check = CheckProtVFeldForm(f, m_field.GetContext().GetMaxDwNumber(), values);
    if (!check.ok) return Refuse(check);
    m_field.m_kind = values.m_kind;
    m_field.m_dataType = values.m_dataType;
    m_field.m_column = values.m_column;
    m_field.m_attributes = values.m_attributes;
    m_field.m_digits = values.m_digits;
    m_field.m_decimals = values.m_decimals;
    m_field.m_db = values.m_db;
    m_field.m_firstDw = values.m_firstDw;
    m_field.m_comment = values.m_comment;
    return true;
}
