/*
 * Edits a single symbol element through text fields, two colour combos and an ASCII/symbol radio
 * pair, all filled from the form EinzelSymbolFormFrom makes of the given values. While the dialog
 * is open and an online link exists, changes to size, number or kind rebuild the form and send a
 * preview. Position edits send only the X and Y text. m_before keeps the values the dialog started
 * with; preview and check both work against it. Commit stores the checked result in m_values only
 * when CheckEinzelSymbolForm accepts the form.
 */
#include "pictures/EinzelSymbolDlg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/QtUserInteraction.h"
#include "pictures/ElementEditLink.h"
#include "pictures/rules/ElementRanges.h"

using namespace textdlg;

namespace {
// Raw, unparsed text of a spin edit; parsing and range checks are left to the rule functions that
// receive the form.
std::string Text(const CUpDownEdit* e) { return e->Edit()->text().toStdString(); }
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

CEinzelSymbolDlg::CEinzelSymbolDlg(const EinzelSymbolValues& values, bool isNew, IElementEditLink* online,
                                   QWidget* parent)
    : CTextDialogBase(parent), m_before(values), m_values(values), m_online(online)
{
    using namespace picrange;
    setWindowTitle(isNew ? QStringLiteral("Neues Einzelsymbol") : QStringLiteral("Einzelsymbol Parametrierung"));
    EinzelSymbolForm f = EinzelSymbolFormFrom(values);

    // The index is shown but cannot be typed into or tabbed to, yet Form still reads it back so
    // the rules see it.
    m_index = new QLineEdit(Q(f.index), this);
    m_index->setReadOnly(true);
    m_index->setFocusPolicy(Qt::NoFocus);
    m_index->setMaximumWidth(70);
    m_posX = MakeNumber(kMinPos, kMaxPosX);
    m_posY = MakeNumber(kMinPos, kMaxPosY);
    m_sizeX = MakeNumber(kMinSize, kMaxSize);
    m_sizeY = MakeNumber(kMinSize, kMaxSize);
    m_posX->Edit()->setText(Q(f.posX));
    m_posY->Edit()->setText(Q(f.posY));
    m_sizeX->Edit()->setText(Q(f.sizeX));
    m_sizeY->Edit()->setText(Q(f.sizeY));
    m_foreground = new QComboBox(this);
    m_background = new QComboBox(this);
    // Both combos list the colours in index order, so a combo index is the colour number and the
    // form's colour values can be used as indices directly.
    for (int i = 0; i < kColourCount; ++i) {
        m_foreground->addItem(QString::fromStdString(pic::ColourName(i)));
        m_background->addItem(QString::fromStdString(pic::ColourName(i)));
    }
    m_foreground->setCurrentIndex(f.foreground);
    m_background->setCurrentIndex(f.background);

    auto* kindBox = new QGroupBox(QStringLiteral("Typ"), this);
    auto* kindLayout = new QVBoxLayout(kindBox);
    m_ascii = new QRadioButton(QStringLiteral("&ASCII"), kindBox);
    m_pattern = new QRadioButton(QStringLiteral("&Symbol"), kindBox);
    auto* kindGroup = new QButtonGroup(this);
    kindGroup->addButton(m_ascii);
    kindGroup->addButton(m_pattern);
    kindLayout->addWidget(m_ascii);
    kindLayout->addWidget(m_pattern);
    (f.ascii ? m_ascii : m_pattern)->setChecked(true);
    m_number = new QLineEdit(FromDisplay(f.number), this);
    m_number->setMaxLength(kSingleNumberChars);
    m_number->setMaximumWidth(90);

    auto* grid = new QGridLayout(this);
    auto add = [&](const QString& label, QWidget* buddy, QWidget* field, int row, int column) {
        grid->addWidget(Label(label, buddy, this), row, column);
        grid->addWidget(field, row, column + 1);
    };
    add(QStringLiteral("Index"), m_index, m_index, 0, 0);
    add(QStringLiteral("Pos &X:"), m_posX->Edit(), m_posX, 1, 0);
    add(QStringLiteral("Pos &Y:"), m_posY->Edit(), m_posY, 2, 0);
    add(QString::fromUtf8("&Größe X:"), m_sizeX->Edit(), m_sizeX, 3, 0);
    add(QString::fromUtf8("Größe Y&:"), m_sizeY->Edit(), m_sizeY, 4, 0);
    add(QStringLiteral("&Vordergrundfarbe:"), m_foreground, m_foreground, 5, 0);
    add(QStringLiteral("&Hintergrundfarbe:"), m_background, m_background, 6, 0);
    // The kind box spans rows 0 to 2 of columns 2 and 3, so the number row below it starts at row
    // 3 in that column.
    grid->addWidget(kindBox, 0, 2, 3, 2);
    add(QStringLiteral("Symbol&nummer:"), m_number, m_number, 3, 2);
    AddButtons(grid, 7);

    m_posX->Edit()->setFocus();
    m_posX->Edit()->selectAll();

    // Signals are connected only after all fields are filled, so the initial setText calls send no
    // preview or position to the module.
    connect(kindGroup, &QButtonGroup::buttonClicked, this, [this] { SendUpdate(); });
    for (CUpDownEdit* e : {m_sizeX, m_sizeY})
        connect(e->Edit(), &QLineEdit::textChanged, this, [this] { SendUpdate(); });
    connect(m_number, &QLineEdit::textChanged, this, [this] { SendUpdate(); });
    for (CUpDownEdit* e : {m_posX, m_posY})
        connect(e->Edit(), &QLineEdit::textChanged, this, [this] { SendPosition(); });
}

CUpDownEdit* CEinzelSymbolDlg::MakeNumber(int lo, int hi)
{
    auto* e = new CUpDownEdit(this);
    e->SetDigitsOnly();
    e->SetRange(lo, hi);
    e->setMaximumWidth(90);
    return e;
}

EinzelSymbolForm CEinzelSymbolDlg::Form() const
{
    EinzelSymbolForm f;
    f.index = m_index->text().toStdString();
    f.posX = Text(m_posX);
    f.posY = Text(m_posY);
    f.sizeX = Text(m_sizeX);
    f.sizeY = Text(m_sizeY);
    f.foreground = m_foreground->currentIndex();
    f.background = m_background->currentIndex();
    f.ascii = m_ascii->isChecked();
    f.number = ToDisplay(m_number->text());
    return f;
}

void CEinzelSymbolDlg::SendUpdate()
{
    // Offline there is no link and nothing is sent; a preview goes out only when
    // EinzelSymbolPreview accepts the current form, so a half-typed value sends nothing.
    if (!m_online) return;
    EinzelSymbolValues preview;
    if (EinzelSymbolPreview(Form(), m_before, preview)) m_online->UpdateEinzelSymbol(preview);
}

void CEinzelSymbolDlg::SendPosition()
{
    if (!m_online) return;
    std::string x = Text(m_posX), y = Text(m_posY);
    // Only texts that PositionSendable accepts are passed on, still as text; the link receives
    // them unparsed.
    if (PositionSendable(x, y)) m_online->Position(x, y);
}

QWidget* CEinzelSymbolDlg::Control(int id) const
{
    switch (id) {
    case singlectl::PosX: return m_posX->Edit();
    case singlectl::PosY: return m_posY->Edit();
    case singlectl::SizeX: return m_sizeX->Edit();
    case singlectl::SizeY: return m_sizeY->Edit();
    case singlectl::Number: return m_number;
    default: return nullptr;
    }
}

bool CEinzelSymbolDlg::Commit()
{
    EinzelSymbolValues out;
    // The form is checked against the starting values, not against any earlier accepted result,
    // and m_values changes only on success.
    DialogCheck check = CheckEinzelSymbolForm(Form(), m_before, out);
    if (!check.ok) return Refuse(check);
    m_values = out;
    return true;
}
