/*
 * Edits a V-field's values as a VFeldForm. Show writes a form into the widgets, then applies the
 * enable rules and the last-DW text, and Form reads the widgets back. The m_filling flag makes
 * every handler return while Show writes. A type or data-type change runs ApplyVFeldEnableChange
 * with m_full, built once from the starting values, and shows the result. With an edit link, type,
 * size, digits and comment changes send a preview, and position edits send the position. Commit
 * checks the comment characters and then the form.
 */
#include "pictures/VFeldDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/Application.h"
#include "app/QtUserInteraction.h"
#include "pictures/ElementEditLink.h"
#include "pictures/rules/ElementRanges.h"

using namespace textdlg;

namespace {
std::string Text(const CUpDownEdit* e) { return e->Edit()->text().toStdString(); }
// The text is always rewritten, so textChanged fires even for an unchanged text; the handlers stay
// quiet during Show only through m_filling.
void SetText(CUpDownEdit* e, const std::string& t) { e->Edit()->setText(QString::fromStdString(t)); }
}  // namespace

CVFeldDlg::CVFeldDlg(const VFeldValues& values, unsigned maxDw, IElementEditLink* online, QWidget* parent)
    : CTextDialogBase(parent), m_before(values), m_values(values), m_maxDw(maxDw), m_online(online)
{
    using namespace picrange;
    setWindowTitle(QStringLiteral("V-Feld Parameter"));
    // The Cyrillic flag is read once here for m_full and the first form; previews and Commit ask
    // App() again.
    const bool cyrillic = App().IsCyrillic();
    m_full = VFeldFullForm(values, cyrillic);

    m_type = new QComboBox(this);
    for (const std::string& name : VFeldTypeNames()) m_type->addItem(FromDisplay(name));
    m_number = new QLineEdit(this);
    m_number->setReadOnly(true);
    m_number->setFocusPolicy(Qt::NoFocus);
    m_number->setMaximumWidth(70);
    m_posX = MakeNumber(kMinPos, kMaxPosX);
    m_posY = MakeNumber(kMinPos, kMaxPosY);
    m_sizeX = MakeNumber(kMinSize, kMaxSize);
    m_sizeY = MakeNumber(kMinSize, kMaxSize);
    // The preselection keeps the low three bits, so 13 & 7 = 5. Show at the end of the constructor
    // then sets the form's index anyway.
    m_foreground = MakeColourBox(values.foreground);
    m_background = MakeColourBox(values.background);
    // Digits 1..1 and decimals 0..0 hold only until ApplyEnable, run from the constructor's Show,
    // sets the ranges for the type.
    m_digits = MakeNumber(1, 1);
    m_decimals = MakeNumber(0, 0);
    m_db = MakeNumber(kMinDb, kMaxDb);
    m_firstDw = MakeNumber(kMinDw, static_cast<int>(maxDw));
    m_lastDw = new QLineEdit(this);
    m_lastDw->setReadOnly(true);
    m_lastDw->setFocusPolicy(Qt::NoFocus);
    m_lastDw->setMaximumWidth(90);
    m_italic = new QCheckBox(QStringLiteral("Kursiv"), this);
    m_keySwitch = new QCheckBox(QStringLiteral("Schlüsselschalter"), this);
    m_autoCursor = new QCheckBox(QStringLiteral("Auto-Cursor"), this);
    m_mandatory = new QCheckBox(QStringLiteral("Muss-Feld"), this);
    m_comment = new QLineEdit(this);
    m_comment->setMaxLength(static_cast<int>(kMaxVFeldComment));
    m_comment->setFont(TextFont());
    m_comment->setMinimumWidth(420);

    auto* dataBox = new QGroupBox(QStringLiteral("Datentyp"), this);
    auto* dataLayout = new QVBoxLayout(dataBox);
    auto* dataGroup = new QButtonGroup(this);
    // Each data-type radio gets its array index as button id, and Form takes the index of the
    // checked one.
    for (size_t i = 0; i < m_dataType.size(); ++i) {
        m_dataType[i] = new QRadioButton(FromDisplay(VFeldDataTypeRadios()[i]), dataBox);
        dataGroup->addButton(m_dataType[i], static_cast<int>(i));
        dataLayout->addWidget(m_dataType[i]);
    }
    auto* transferBox = new QGroupBox(QStringLiteral("Datenübergabe"), this);
    auto* transferLayout = new QVBoxLayout(transferBox);
    // BCD and Dual share a parent and are auto-exclusive radio buttons, so they exclude each other
    // without a button group.
    m_bcd = new QRadioButton(QStringLiteral("BCD"), transferBox);
    m_dual = new QRadioButton(QStringLiteral("Dual"), transferBox);
    transferLayout->addWidget(m_bcd);
    transferLayout->addWidget(m_dual);
    transferLayout->addStretch();
    auto* flagsBox = new QGroupBox(this);
    auto* flagsLayout = new QVBoxLayout(flagsBox);
    for (QCheckBox* c : {m_italic, m_keySwitch, m_autoCursor, m_mandatory}) flagsLayout->addWidget(c);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label(QStringLiteral("&Typ:"), m_type, this), 0, 0);
    grid->addWidget(m_type, 0, 1, 1, 3);
    grid->addWidget(Label(QStringLiteral("Nummer:"), m_number, this), 0, 4);
    grid->addWidget(m_number, 0, 5);
    grid->addWidget(Label(QStringLiteral("Pos &X:"), m_posX->Edit(), this), 1, 0);
    grid->addWidget(m_posX, 1, 1);
    grid->addWidget(Label(QStringLiteral("Pos &Y:"), m_posY->Edit(), this), 2, 0);
    grid->addWidget(m_posY, 2, 1);
    grid->addWidget(Label(QStringLiteral("Größe X:"), m_sizeX->Edit(), this), 1, 2);
    grid->addWidget(m_sizeX, 1, 3);
    grid->addWidget(Label(QStringLiteral("Größe Y:"), m_sizeY->Edit(), this), 2, 2);
    grid->addWidget(m_sizeY, 2, 3);
    grid->addWidget(Label(QStringLiteral("&Vordergrundfarbe:"), m_foreground, this), 3, 0);
    grid->addWidget(m_foreground, 3, 1);
    grid->addWidget(Label(QStringLiteral("&Hintergrundfarbe:"), m_background, this), 3, 2);
    grid->addWidget(m_background, 3, 3);
    grid->addWidget(Label(QStringLiteral("&Stellenzahl\n(gesamt, ohne VZ)"), m_digits->Edit(), this), 4, 0);
    grid->addWidget(m_digits, 4, 1);
    grid->addWidget(Label(QStringLiteral("&Nachkommastellen:"), m_decimals->Edit(), this), 4, 2);
    grid->addWidget(m_decimals, 4, 3);
    grid->addWidget(Label(QStringLiteral("&DB-Nr.:"), m_db->Edit(), this), 5, 0);
    grid->addWidget(m_db, 5, 1);
    grid->addWidget(Label(QStringLiteral("&Erstes DW:"), m_firstDw->Edit(), this), 5, 2);
    grid->addWidget(m_firstDw, 5, 3);
    grid->addWidget(Label(QStringLiteral("Letztes DW:"), m_lastDw, this), 6, 2);
    grid->addWidget(m_lastDw, 6, 3);
    // The flag box covers rows 1 to 4 in columns 4 and 5, and the data-type and transfer boxes
    // cover rows 5 to 7, so the comment row is 8 and the buttons row 9.
    grid->addWidget(flagsBox, 1, 4, 4, 2);
    grid->addWidget(dataBox, 5, 4, 3, 1);
    grid->addWidget(transferBox, 5, 5, 3, 1);
    grid->addWidget(Label(QStringLiteral("&Kommentar:"), m_comment, this), 8, 0);
    grid->addWidget(m_comment, 8, 1, 1, 5);
    AddButtons(grid, 9);

    Show(VFeldFormFrom(values, cyrillic));
    m_posX->Edit()->setFocus();
    m_posX->Edit()->selectAll();

    // Show's setCurrentIndex fires this too; OnTypeOrDataTypeChanged then returns because
    // m_filling is set.
    connect(m_type, &QComboBox::currentIndexChanged, this, [this] { OnTypeOrDataTypeChanged(); });
    connect(dataGroup, &QButtonGroup::idClicked, this, [this] { OnTypeOrDataTypeChanged(); });
    // Switching between BCD and Dual toggles m_bcd either way, so this one handler covers both.
    // ApplyEnable runs because the digit range depends on Dual.
    connect(m_bcd, &QRadioButton::toggled, this, [this] {
        if (m_filling) return;
        ApplyEnable();
        RefreshLastDw();
    });
    connect(m_digits->Edit(), &QLineEdit::textChanged, this, [this] {
        RefreshLastDw();
        SendUpdate();
    });
    // The first DW changes only the last-DW text; it sends no preview.
    connect(m_firstDw->Edit(), &QLineEdit::textChanged, this, [this] { RefreshLastDw(); });
    for (CUpDownEdit* e : {m_sizeX, m_sizeY})
        connect(e->Edit(), &QLineEdit::textChanged, this, [this] { SendUpdate(); });
    connect(m_comment, &QLineEdit::textChanged, this, [this] { SendUpdate(); });
    for (CUpDownEdit* e : {m_posX, m_posY})
        connect(e->Edit(), &QLineEdit::textChanged, this, [this] { SendPosition(); });
}

CUpDownEdit* CVFeldDlg::MakeNumber(int lo, int hi)
{
    auto* e = new CUpDownEdit(this);
    e->SetDigitsOnly();
    e->SetRange(lo, hi);
    e->setMaximumWidth(90);
    return e;
}

QComboBox* CVFeldDlg::MakeColourBox(int index)
{
    auto* box = new QComboBox(this);
    for (int i = 0; i < picrange::kColourCount; ++i) box->addItem(QString::fromStdString(pic::ColourName(i)));
    box->setCurrentIndex(index & 7);
    return box;
}

VFeldForm CVFeldDlg::Form() const
{
    VFeldForm f;
    f.typeIndex = m_type->currentIndex();
    f.number = m_number->text().toStdString();
    f.posX = Text(m_posX);
    f.posY = Text(m_posY);
    f.sizeX = Text(m_sizeX);
    f.sizeY = Text(m_sizeY);
    f.foreground = m_foreground->currentIndex();
    f.background = m_background->currentIndex();
    f.digits = Text(m_digits);
    f.decimals = Text(m_decimals);
    f.db = Text(m_db);
    f.firstDw = Text(m_firstDw);
    f.italic = m_italic->isChecked();
    f.keySwitch = m_keySwitch->isChecked();
    f.autoCursor = m_autoCursor->isChecked();
    f.mandatory = m_mandatory->isChecked();
    // With no radio checked the data type is 0; with several checked, the last one wins.
    f.dataTypeRadio = 0;
    for (size_t i = 0; i < m_dataType.size(); ++i)
        if (m_dataType[i]->isChecked()) f.dataTypeRadio = static_cast<int>(i);
    f.dual = m_dual->isChecked();
    f.comment = ToDisplay(m_comment->text());
    return f;
}

void CVFeldDlg::Show(const VFeldForm& f)
{
    m_filling = true;
    m_type->setCurrentIndex(f.typeIndex);
    m_number->setText(QString::fromStdString(f.number));
    SetText(m_posX, f.posX);
    SetText(m_posY, f.posY);
    SetText(m_sizeX, f.sizeX);
    SetText(m_sizeY, f.sizeY);
    m_foreground->setCurrentIndex(f.foreground);
    m_background->setCurrentIndex(f.background);
    SetText(m_digits, f.digits);
    SetText(m_decimals, f.decimals);
    SetText(m_db, f.db);
    SetText(m_firstDw, f.firstDw);
    m_italic->setChecked(f.italic);
    m_keySwitch->setChecked(f.keySwitch);
    m_autoCursor->setChecked(f.autoCursor);
    m_mandatory->setChecked(f.mandatory);
    // A radio index outside 0..3 leaves the radios as they were.
    if (f.dataTypeRadio >= 0 && f.dataTypeRadio < 4) m_dataType[static_cast<size_t>(f.dataTypeRadio)]->setChecked(true);
    (f.dual ? m_dual : m_bcd)->setChecked(true);
    m_comment->setText(FromDisplay(f.comment));
    m_filling = false;
    // The enable rules and last DW run once after m_filling is cleared, on the complete form
    // rather than once per setter.
    ApplyEnable();
    RefreshLastDw();
}

void CVFeldDlg::ApplyEnable()
{
    VFeldForm f = Form();
    // The rule functions count from 1: type combo index 0 is type 1, and data-type radio 2 is data
    // type 3.
    const int type = f.typeIndex + 1;
    VFeldEnable e = VFeldEnableRules(type, f.dataTypeRadio + 1);
    for (CUpDownEdit* w : {m_digits, m_db, m_firstDw}) w->SetActive(e.data);
    m_lastDw->setEnabled(e.data);
    m_dataType[0]->setEnabled(e.alphaRadio);
    for (size_t i = 1; i < m_dataType.size(); ++i) m_dataType[i]->setEnabled(e.numericRadios);
    m_bcd->setEnabled(e.bcdDual);
    m_dual->setEnabled(e.bcdDual);
    m_decimals->SetActive(e.decimals);
    for (QCheckBox* c : {m_keySwitch, m_autoCursor, m_mandatory}) c->setEnabled(e.flags);
    m_comment->setEnabled(e.comment);
    // Dual counts only when the BCD/Dual choice is enabled: Dual ticked with bcdDual false passes
    // false.
    VFeldDigitsRange r = VFeldDialogDigitsRange(type, f.dataTypeRadio + 1, e.bcdDual && f.dual);
    // The ranges are set again on every call, so they follow each type or data-type change.
    m_digits->SetRange(r.minDigits, r.maxDigits);
    m_decimals->SetRange(0, r.maxDecimals);
}

void CVFeldDlg::OnTypeOrDataTypeChanged()
{
    if (m_filling) return;
    VFeldForm f = Form();
    // The rule changes the form using m_full; Show then writes it and reapplies the enable states
    // before the preview is sent.
    ApplyVFeldEnableChange(f, m_full);
    Show(f);
    SendUpdate();
}

void CVFeldDlg::RefreshLastDw()
{
    // During Show this returns, and Show calls it itself once m_filling is cleared.
    if (m_filling) return;
    m_lastDw->setText(QString::fromStdString(VFeldLastDwText(Form())));
}

void CVFeldDlg::SendUpdate()
{
    if (m_filling || !m_online) return;
    VFeldValues preview;
    // A preview goes out only when VFeldPreview returns true for the current form.
    if (VFeldPreview(Form(), App().IsCyrillic(), m_before, preview)) m_online->UpdateVFeld(preview);
}

void CVFeldDlg::SendPosition()
{
    if (m_filling || !m_online) return;
    std::string x = Text(m_posX), y = Text(m_posY);
    if (PositionSendable(x, y)) m_online->Position(x, y);
}

// Unknown ids give nullptr; number fields map to their inner line edits.
QWidget* CVFeldDlg::Control(int id) const
{
    switch (id) {
    case vfctl::Type: return m_type;
    case vfctl::PosX: return m_posX->Edit();
    case vfctl::PosY: return m_posY->Edit();
    case vfctl::SizeX: return m_sizeX->Edit();
    case vfctl::SizeY: return m_sizeY->Edit();
    case vfctl::Digits: return m_digits->Edit();
    case vfctl::Decimals: return m_decimals->Edit();
    case vfctl::Db: return m_db->Edit();
    case vfctl::FirstDw: return m_firstDw->Edit();
    case vfctl::Comment: return m_comment;
    default: return nullptr;
    }
}

bool CVFeldDlg::Commit()
{
    // The comment's characters are checked only while the field is enabled. A failed check returns
    // false before the form check runs, without calling Refuse.
    if (m_comment->isEnabled() && !CheckDeviceCharacters({{m_comment->text(), vfctl::Comment}})) return false;
    VFeldValues out;
    DialogCheck check = CheckVFeldForm(Form(), m_maxDw, App().IsCyrillic(), m_before, out);
    // m_values changes only after both checks pass.
    if (!check.ok) return Refuse(check);
    m_values = out;
    return true;
}
