/*
 * Edits the parameters of a bar element in a form of number edits, combos and direction radios
 * filled from BalkenFormFrom. Form() collects the widgets back into a BalkenForm, which the rules
 * functions turn into the last data word text, an online preview or the checked result. Three
 * copies of the values are kept: m_before stays as given, m_working takes the zones from the
 * colour-zone dialog, and m_values changes only when the check in Commit passes. With an edit
 * link, direction and zone changes send a preview and X or Y edits send the position.
 */
#include "pictures/BalkenDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/QtUserInteraction.h"
#include "pictures/ElementEditLink.h"
#include "pictures/FarbzonenDlg.h"
#include "pictures/rules/ElementRanges.h"

using namespace textdlg;

namespace {
// Text of the line edit inside an up-down control, as a std::string.
std::string Text(const CUpDownEdit* e) { return e->Edit()->text().toStdString(); }
}  // namespace

CBalkenDlg::CBalkenDlg(const BalkenValues& values, bool isNew, unsigned maxDw, IElementEditLink* online,
                       QWidget* parent)
    : CTextDialogBase(parent), m_before(values), m_working(values), m_values(values), m_maxDw(maxDw), m_online(online)
{
    using namespace picrange;
    setWindowTitle(isNew ? QStringLiteral("Neuer Balken") : QStringLiteral("Balken-Parametrierung"));
    // The form holds every field as a string or an index, so all widgets are filled from f rather
    // than from values.
    BalkenForm f = BalkenFormFrom(values);

    m_number = new QLineEdit(QString::fromStdString(f.number), this);
    // The index is shown but cannot be focused or edited; Form() still reads it back.
    m_number->setReadOnly(true);
    m_number->setFocusPolicy(Qt::NoFocus);
    m_number->setMaximumWidth(70);
    m_dynamic = new QCheckBox(QStringLiteral("D&ynamisch"), this);
    m_dynamic->setChecked(f.dynamic);
    m_posX = MakeNumber(kMinPos, kMaxPosX);
    m_posY = MakeNumber(kMinPos, kMaxPosY);
    m_width = MakeNumber(kMinBarWidth, kMaxBarWidth);
    m_length = MakeNumber(kMinBarLengthSpin, kMaxBarLength);
    m_posX->Edit()->setText(QString::fromStdString(f.posX));
    m_posY->Edit()->setText(QString::fromStdString(f.posY));
    m_width->Edit()->setText(QString::fromStdString(f.width));
    m_length->Edit()->setText(QString::fromStdString(f.length));
    m_baseColour = new QComboBox(this);
    m_background = new QComboBox(this);
    // Both colour combos list the same kColourCount names, so each index is the colour number
    // Form() returns.
    for (int i = 0; i < kColourCount; ++i) {
        m_baseColour->addItem(QString::fromStdString(pic::ColourName(i)));
        m_background->addItem(QString::fromStdString(pic::ColourName(i)));
    }
    m_baseColour->setCurrentIndex(f.baseColour);
    m_background->setCurrentIndex(f.background);
    auto* dirBox = new QGroupBox(QStringLiteral("Balken Richtung"), this);
    auto* dirGrid = new QGridLayout(dirBox);
    auto* dirGroup = new QButtonGroup(this);
    for (int i = 0; i < kBalkenDirectionCount; ++i) {
        auto* b = new QRadioButton(FromDisplay(BalkenDirectionNames()[static_cast<size_t>(i)]), dirBox);
        m_direction[static_cast<size_t>(i)] = b;
        dirGroup->addButton(b, i);
        // Three radios per column: button i goes to row i % 3, column i / 3; e.g. i = 4 lands in
        // row 1, column 1.
        dirGrid->addWidget(b, i % 3, i / 3);
    }
    // A direction outside the range leaves no radio checked; Form() then reports direction 0.
    if (f.direction >= 0 && f.direction < kBalkenDirectionCount) m_direction[static_cast<size_t>(f.direction)]->setChecked(true);
    m_value100 = new QLineEdit(QString::fromStdString(f.value100), this);
    m_value100->setMaximumWidth(90);
    m_db = MakeNumber(kMinDb, kMaxDb);
    m_db->Edit()->setText(QString::fromStdString(f.db));
    // The first DW range ends at maxDw, the same limit CheckBalkenForm gets in Commit.
    m_firstDw = MakeNumber(kMinDw, static_cast<int>(maxDw));
    m_firstDw->Edit()->setText(QString::fromStdString(f.firstDw));
    m_lastDw = new QLineEdit(this);
    m_lastDw->setReadOnly(true);
    m_lastDw->setFocusPolicy(Qt::NoFocus);
    m_lastDw->setMaximumWidth(90);
    m_zonesButton = new QPushButton(QStringLiteral("Balken-&Zonen..."), this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label(QStringLiteral("Index:"), m_number, this), 0, 0);
    grid->addWidget(m_number, 0, 1);
    grid->addWidget(m_dynamic, 0, 2, 1, 2);
    grid->addWidget(Label(QStringLiteral("Pos &X:"), m_posX->Edit(), this), 1, 0);
    grid->addWidget(m_posX, 1, 1);
    grid->addWidget(Label(QStringLiteral("Pos &Y:"), m_posY->Edit(), this), 2, 0);
    grid->addWidget(m_posY, 2, 1);
    grid->addWidget(Label(QStringLiteral("&Breite:"), m_width->Edit(), this), 3, 0);
    grid->addWidget(m_width, 3, 1);
    grid->addWidget(Label(QStringLiteral("&Länge:"), m_length->Edit(), this), 4, 0);
    grid->addWidget(m_length, 4, 1);
    grid->addWidget(Label(QStringLiteral("Balken&grundfarbe:"), m_baseColour, this), 5, 0);
    grid->addWidget(m_baseColour, 5, 1);
    grid->addWidget(Label(QStringLiteral("&Hintergrundfarbe:"), m_background, this), 6, 0);
    grid->addWidget(m_background, 6, 1);
    grid->addWidget(dirBox, 1, 2, 3, 2);
    grid->addWidget(Label(QStringLiteral("100%-&Wert:"), m_value100, this), 4, 2);
    grid->addWidget(m_value100, 4, 3);
    grid->addWidget(Label(QStringLiteral("&DB-Nr.:"), m_db->Edit(), this), 5, 2);
    grid->addWidget(m_db, 5, 3);
    grid->addWidget(Label(QStringLiteral("&Erstes DW:"), m_firstDw->Edit(), this), 6, 2);
    grid->addWidget(m_firstDw, 6, 3);
    grid->addWidget(Label(QStringLiteral("Letztes DW:"), m_lastDw, this), 7, 2);
    grid->addWidget(m_lastDw, 7, 3);
    grid->addWidget(m_zonesButton, 7, 0, 1, 2);
    // AddButtons places the dialog buttons in row 8, below the last field row 7.
    AddButtons(grid, 8);

    // Enable state and last DW are set here once; all signals are connected after the initial
    // setText calls, so filling the form sends neither a position nor a preview.
    ApplyEnable();
    RefreshLastDw();
    m_posX->Edit()->setFocus();
    m_posX->Edit()->selectAll();

    // Toggling dynamic changes which fields are enabled and recomputes last DW from the new form.
    connect(m_dynamic, &QCheckBox::toggled, this, [this] {
        ApplyEnable();
        RefreshLastDw();
    });
    connect(m_firstDw->Edit(), &QLineEdit::textChanged, this, [this] { RefreshLastDw(); });
    connect(m_value100, &QLineEdit::textChanged, this, [this] { RefreshLastDw(); });
    // A direction click sends a preview at once; of the other fields only X and Y send while
    // typing, and they send a position.
    connect(dirGroup, &QButtonGroup::idClicked, this, [this] { SendUpdate(); });
    connect(m_zonesButton, &QPushButton::clicked, this, &CBalkenDlg::OnZones);
    for (CUpDownEdit* e : {m_posX, m_posY})
        connect(e->Edit(), &QLineEdit::textChanged, this, [this] { SendPosition(); });
}

CUpDownEdit* CBalkenDlg::MakeNumber(int lo, int hi)
{
    auto* e = new CUpDownEdit(this);
    // Each number field accepts digits only, within [lo, hi].
    e->SetDigitsOnly();
    e->SetRange(lo, hi);
    e->setMaximumWidth(90);
    return e;
}

BalkenForm CBalkenDlg::Form() const
{
    BalkenForm f;
    f.number = m_number->text().toStdString();
    f.dynamic = m_dynamic->isChecked();
    f.posX = Text(m_posX);
    f.posY = Text(m_posY);
    f.width = Text(m_width);
    f.length = Text(m_length);
    f.baseColour = m_baseColour->currentIndex();
    f.background = m_background->currentIndex();
    f.direction = 0;
    // If no radio is checked, direction stays 0.
    for (size_t i = 0; i < m_direction.size(); ++i)
        if (m_direction[i]->isChecked()) f.direction = static_cast<int>(i);
    f.value100 = m_value100->text().toStdString();
    f.db = Text(m_db);
    f.firstDw = Text(m_firstDw);
    return f;
}

void CBalkenDlg::ApplyEnable()
{
    bool dynamic = m_dynamic->isChecked();
    // DB, first DW, 100% value and last DW are enabled only for a dynamic bar; their texts stay
    // and are still read by Form().
    m_db->SetActive(dynamic);
    m_firstDw->SetActive(dynamic);
    m_value100->setEnabled(dynamic);
    m_lastDw->setEnabled(dynamic);
}

// Recomputed from the whole form whenever first DW, 100% value or dynamic changes.
void CBalkenDlg::RefreshLastDw() { m_lastDw->setText(QString::fromStdString(BalkenLastDwText(Form()))); }

void CBalkenDlg::OnZones()
{
    // The base colour shown is written into m_working first, so the zone dialog starts from it
    // even before OK.
    SetBalkenBaseColour(m_working, m_baseColour->currentIndex());
    int direction = Form().direction;
    // Negative zones are offered only for a direction for which BalkenHasNegativeZones holds.
    CFarbzonenDlg dlg(m_working.positive, m_working.negative, BalkenHasNegativeZones(direction),
                      BalkenBaseColour(m_working), this);
    // Cancel leaves m_working and the combo as they were.
    if (dlg.exec() != QDialog::Accepted) return;
    m_working.positive = dlg.Positive();
    m_working.negative = dlg.Negative();
    // The zone dialog can change the base colour, so the combo is set back from m_working.
    m_baseColour->setCurrentIndex(BalkenBaseColour(m_working));
    SendUpdate();
}

void CBalkenDlg::SendUpdate()
{
    if (!m_online) return;
    BalkenValues preview;
    // Nothing is sent when BalkenPreview rejects the current form.
    if (BalkenPreview(Form(), m_working, preview)) m_online->UpdateBalken(preview);
}

void CBalkenDlg::SendPosition()
{
    if (!m_online) return;
    std::string x = Text(m_posX), y = Text(m_posY);
    // PositionSendable decides whether X and Y as typed may be sent; the raw strings go out
    // unchanged.
    if (PositionSendable(x, y)) m_online->Position(x, y);
}

// Maps a barctl id to the edit holding its text; up-down controls give their inner line edit, and
// ids not listed give nullptr.
QWidget* CBalkenDlg::Control(int id) const
{
    switch (id) {
    case barctl::PosX: return m_posX->Edit();
    case barctl::PosY: return m_posY->Edit();
    case barctl::Width: return m_width->Edit();
    case barctl::Length: return m_length->Edit();
    case barctl::Value100: return m_value100;
    case barctl::Db: return m_db->Edit();
    case barctl::FirstDw: return m_firstDw->Edit();
    default: return nullptr;
    }
}

bool CBalkenDlg::Commit()
{
    BalkenValues out;
    // The check sees the form, maxDw and the working zones; on failure Refuse gets the result and
    // m_values stays untouched, so Values() keeps the last accepted state.
    DialogCheck check = CheckBalkenForm(Form(), m_maxDw, m_working, out);
    if (!check.ok) return Refuse(check);
    m_values = out;
    return true;
}
