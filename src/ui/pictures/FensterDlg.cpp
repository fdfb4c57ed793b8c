/*
 * Edits a window element: position, size, window width and height in characters and lines, a
 * message limit, four colour combos and one radio per display type, all filled from
 * FensterFormFrom. The chosen display type decides through FensterUsesTextColours whether the two
 * text colour combos can be used, and each type click re-evaluates that. When an online link
 * exists, size and dimension edits send a full preview if FensterPreview accepts the form, while
 * position edits send only the X and Y text. Commit checks the form against the starting values
 * and stores the result only when it is accepted.
 */
#include "pictures/FensterDlg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "pictures/ElementEditLink.h"
#include "pictures/rules/ElementRanges.h"

using namespace textdlg;

namespace {
std::string Text(const CUpDownEdit* e) { return e->Edit()->text().toStdString(); }
}  // namespace

CFensterDlg::CFensterDlg(const FensterValues& values, bool isNew, IElementEditLink* online, QWidget* parent)
    : CTextDialogBase(parent), m_before(values), m_values(values), m_online(online)
{
    using namespace picrange;
    setWindowTitle(isNew ? QStringLiteral("Neues Fenster") : QStringLiteral("Fenster-Parametrierung"));
    FensterForm f = FensterFormFrom(values);

    m_number = new QLineEdit(QString::fromStdString(f.number), this);
    m_number->setReadOnly(true);
    m_number->setFocusPolicy(Qt::NoFocus);
    m_number->setMaximumWidth(70);
    m_posX = MakeNumber(kMinPos, kMaxPosX);
    m_posY = MakeNumber(kMinPos, kMaxPosY);
    m_sizeX = MakeNumber(kMinSize, kMaxSize);
    m_sizeY = MakeNumber(kMinSize, kMaxSize);
    // The message limit is the only field whose range starts at 0; the other bounds come from the
    // picrange constants.
    m_width = MakeNumber(kMinWindowChars, kMaxWindowChars);
    m_height = MakeNumber(kMinWindowLines, kMaxWindowLines);
    m_maxMessages = MakeNumber(0, kMaxWindowMessages);
    m_posX->Edit()->setText(QString::fromStdString(f.posX));
    m_posY->Edit()->setText(QString::fromStdString(f.posY));
    m_sizeX->Edit()->setText(QString::fromStdString(f.sizeX));
    m_sizeY->Edit()->setText(QString::fromStdString(f.sizeY));
    m_width->Edit()->setText(QString::fromStdString(f.width));
    m_height->Edit()->setText(QString::fromStdString(f.height));
    m_maxMessages->Edit()->setText(QString::fromStdString(f.maxMessages));
    // Pointers to the member pointers let one loop create and fill all four colour combos the same
    // way.
    QComboBox** boxes[] = {&m_foreground, &m_background, &m_textForeground, &m_textBackground};
    for (QComboBox** box : boxes) {
        *box = new QComboBox(this);
        for (int i = 0; i < kColourCount; ++i) (*box)->addItem(QString::fromStdString(pic::ColourName(i)));
    }
    m_foreground->setCurrentIndex(f.foreground);
    m_background->setCurrentIndex(f.background);
    m_textForeground->setCurrentIndex(f.textForeground);
    m_textBackground->setCurrentIndex(f.textBackground);

    auto* typeBox = new QGroupBox(QStringLiteral("Anzeige-Typ"), this);
    auto* typeLayout = new QVBoxLayout(typeBox);
    auto* typeGroup = new QButtonGroup(this);
    for (int i = 0; i < kFensterDisplayTypes; ++i) {
        // Each button's group id is its index i, so the checked index maps directly to the display
        // type number.
        auto* b = new QRadioButton(QString::fromLatin1(FensterDisplayTypeButton(i)).trimmed(), typeBox);
        m_type[static_cast<size_t>(i)] = b;
        typeGroup->addButton(b, i);
        typeLayout->addWidget(b);
    }
    // displayType is used as an array index without a bound check, so FensterFormFrom must deliver
    // 0..kFensterDisplayTypes-1.
    m_type[static_cast<size_t>(f.displayType)]->setChecked(true);

    auto* grid = new QGridLayout(this);
    auto add = [&](const QString& label, QWidget* buddy, QWidget* field, int row, int column) {
        grid->addWidget(Label(label, buddy, this), row, column);
        grid->addWidget(field, row, column + 1);
    };
    add(QStringLiteral("Index"), m_number, m_number, 0, 0);
    add(QStringLiteral("Pos &X:"), m_posX->Edit(), m_posX, 1, 0);
    add(QStringLiteral("Pos &Y:"), m_posY->Edit(), m_posY, 2, 0);
    add(QStringLiteral("&Größe X:"), m_sizeX->Edit(), m_sizeX, 3, 0);
    add(QStringLiteral("Größe Y&:"), m_sizeY->Edit(), m_sizeY, 4, 0);
    add(QStringLiteral("Fenster&breite [Zeichen]:"), m_width->Edit(), m_width, 5, 0);
    add(QStringLiteral("Fenster&höhe [Zeilen]:"), m_height->Edit(), m_height, 6, 0);
    add(QStringLiteral("&Max. Anz. Meldungen:"), m_maxMessages->Edit(), m_maxMessages, 7, 0);
    grid->addWidget(typeBox, 0, 2, 4, 2);
    add(QStringLiteral("&Vordergrundfarbe:"), m_foreground, m_foreground, 4, 2);
    add(QStringLiteral("Hi&ntergrundfarbe:"), m_background, m_background, 5, 2);
    add(QStringLiteral("&Text-Vordergrundfarbe:"), m_textForeground, m_textForeground, 6, 2);
    add(QStringLiteral("T&ext-Hintergrundfarbe:"), m_textBackground, m_textBackground, 7, 2);
    AddButtons(grid, 8);

    // Run once before any signal is connected, so the text colour combos match the initial display
    // type.
    ApplyEnable();
    m_posX->Edit()->setFocus();
    m_posX->Edit()->selectAll();

    // A type click first updates the text colour enabling, then sends the preview of the new type.
    connect(typeGroup, &QButtonGroup::idClicked, this, [this] {
        ApplyEnable();
        SendUpdate();
    });
    // These connections come after every field was filled, so the initial setText calls send
    // nothing to the module.
    for (CUpDownEdit* e : {m_sizeX, m_sizeY, m_width, m_height})
        connect(e->Edit(), &QLineEdit::textChanged, this, [this] { SendUpdate(); });
    for (CUpDownEdit* e : {m_posX, m_posY})
        connect(e->Edit(), &QLineEdit::textChanged, this, [this] { SendPosition(); });
}

CUpDownEdit* CFensterDlg::MakeNumber(int lo, int hi)
{
    auto* e = new CUpDownEdit(this);
    e->SetDigitsOnly();
    e->SetRange(lo, hi);
    e->setMaximumWidth(90);
    return e;
}

FensterForm CFensterDlg::Form() const
{
    FensterForm f;
    f.number = m_number->text().toStdString();
    f.posX = Text(m_posX);
    f.posY = Text(m_posY);
    f.sizeX = Text(m_sizeX);
    f.sizeY = Text(m_sizeY);
    f.width = Text(m_width);
    f.height = Text(m_height);
    f.maxMessages = Text(m_maxMessages);
    // The group is exclusive, so at most one radio matches and the loop yields its index as the
    // display type.
    for (size_t i = 0; i < m_type.size(); ++i)
        if (m_type[i]->isChecked()) f.displayType = static_cast<int>(i);
    f.foreground = m_foreground->currentIndex();
    f.background = m_background->currentIndex();
    f.textForeground = m_textForeground->currentIndex();
    f.textBackground = m_textBackground->currentIndex();
    return f;
}

void CFensterDlg::ApplyEnable()
{
    // The whole form is built just to read the display type the radios currently show.
    bool text = FensterUsesTextColours(Form().displayType);
    m_textForeground->setEnabled(text);
    m_textBackground->setEnabled(text);
}

void CFensterDlg::SendUpdate()
{
    if (!m_online) return;
    FensterValues preview;
    // Offline nothing is sent; online, a preview goes out only when FensterPreview accepts the
    // current form.
    if (FensterPreview(Form(), m_before, preview)) m_online->UpdateFenster(preview);
}

void CFensterDlg::SendPosition()
{
    if (!m_online) return;
    std::string x = Text(m_posX), y = Text(m_posY);
    // Position texts are passed on unparsed, and only when PositionSendable accepts both.
    if (PositionSendable(x, y)) m_online->Position(x, y);
}

QWidget* CFensterDlg::Control(int id) const
{
    switch (id) {
    case winctl::PosX: return m_posX->Edit();
    case winctl::PosY: return m_posY->Edit();
    case winctl::SizeX: return m_sizeX->Edit();
    case winctl::SizeY: return m_sizeY->Edit();
    case winctl::Width: return m_width->Edit();
    case winctl::Height: return m_height->Edit();
    case winctl::MaxMessages: return m_maxMessages->Edit();
    default: return nullptr;
    }
}

bool CFensterDlg::Commit()
{
    FensterValues out;
    // Checked against the starting values, and m_values changes only when the check succeeds.
    DialogCheck check = CheckFensterForm(Form(), m_before, out);
    if (!check.ok) return Refuse(check);
    m_values = out;
    return true;
}
