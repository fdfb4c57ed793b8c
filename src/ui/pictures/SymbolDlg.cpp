/*
 * Edits a symbol's values as a SymbolForm of texts, ticks and indices, while the rules live in the
 * SymbolRules functions. Each user change goes through Update: Form reads the widgets, a change
 * and ApplySymbolRules run, and then Show writes the result back and sets which controls are
 * enabled. The m_showing flag makes handlers that fire while Show writes return early. With an
 * edit link, size, colour, symbol-number and exchange changes send a preview, and position edits
 * send the position. Commit checks the form against the starting values and keeps the result in
 * m_values.
 */
#include "pictures/SymbolDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <QRadioButton>
#include <QSignalBlocker>

#include "pictures/ElementEditLink.h"
#include "pictures/rules/ElementRanges.h"

using namespace textdlg;

namespace {
std::string Text(const CUpDownEdit* e) { return e->Edit()->text().toStdString(); }
void SetText(QLineEdit* e, const std::string& text)
{
    // Rewriting an unchanged text would move the cursor of the user's typing.
    QString t = QString::fromStdString(text);
    if (e->text() != t) e->setText(t);
}
}  // namespace

// m_before stays the values the dialog opened with, and previews and the final check compare
// against it; m_values is replaced only by a passing Commit.
CSymbolDlg::CSymbolDlg(const SymbolValues& values, bool isNew, unsigned maxDw, SymbolPatternTest visible,
                       IElementEditLink* online, QWidget* parent)
    : CTextDialogBase(parent), m_before(values), m_values(values), m_maxDw(maxDw), m_visible(std::move(visible)),
      m_online(online)
{
    using namespace picrange;
    setWindowTitle(isNew ? QStringLiteral("Neues Symbol") : QStringLiteral("Symbol-Parametrierung"));

    m_number = new QLineEdit(this);
    m_number->setReadOnly(true);
    m_number->setFocusPolicy(Qt::NoFocus);
    m_number->setMaximumWidth(70);
    m_symbolNumber = MakeNumber(0, kMaxSymbolNumber);
    m_posX = MakeNumber(kMinPos, kMaxPosX);
    m_posY = MakeNumber(kMinPos, kMaxPosY);
    m_sizeX = MakeNumber(kMinSize, kMaxSize);
    m_sizeY = MakeNumber(kMinSize, kMaxSize);
    m_exchange = new QCheckBox(QStringLiteral("&Farb/Symboltausch"), this);
    m_shift = new QCheckBox(QStringLiteral("Symbol&verschiebung"), this);
    m_indirect = new QCheckBox(QStringLiteral("Ind.Symbolansteuerung"), this);
    // Show sets this box's tick from the form but never enables it, so the user cannot change it.
    m_indirect->setEnabled(false);
    m_foreground = new QComboBox(this);
    m_background = new QComboBox(this);
    for (int i = 0; i < kColourCount; ++i) {
        m_foreground->addItem(QString::fromStdString(pic::ColourName(i)));
        m_background->addItem(QString::fromStdString(pic::ColourName(i)));
    }
    m_db = MakeNumber(kMinDb, kMaxDb);
    m_firstDw = MakeNumber(kMinDw, static_cast<int>(maxDw));
    m_lastDw = new QLineEdit(this);
    m_lastDw->setReadOnly(true);
    m_lastDw->setFocusPolicy(Qt::NoFocus);
    m_lastDw->setMaximumWidth(90);

    auto* kindBox = new QGroupBox(QStringLiteral("Symbol verwendet als"), this);
    auto* kindLayout = new QVBoxLayout(kindBox);
    m_kindPlain = new QRadioButton(QStringLiteral("Symbol"), kindBox);
    m_kindCurve = new QRadioButton(QStringLiteral("&Kurvenstützpunkt"), kindBox);
    m_kindScaling = new QRadioButton(QStringLiteral("&Normierungsstützpunkt"), kindBox);
    auto* kindGroup = new QButtonGroup(this);
    // Button ids are SymbolKind values, which the idClicked handler casts back.
    kindGroup->addButton(m_kindPlain, static_cast<int>(SymbolKind::plain));
    kindGroup->addButton(m_kindCurve, static_cast<int>(SymbolKind::curveSupport));
    kindGroup->addButton(m_kindScaling, static_cast<int>(SymbolKind::scalingSupport));
    for (QRadioButton* b : {m_kindPlain, m_kindCurve, m_kindScaling}) kindLayout->addWidget(b);

    auto* curveBox = new QGroupBox(QStringLiteral("nur fur Kurvenstützpunkte:"), this);
    auto* curveGrid = new QGridLayout(curveBox);
    m_axisX = new QCheckBox(QStringLiteral("&X-Achse dynamisch"), curveBox);
    m_axisY = new QCheckBox(QStringLiteral("Y-Achse d&ynamisch"), curveBox);
    m_points = new QComboBox(curveBox);
    // Entry k-1 shows SupportPointCount(k), so pointChoice 0 stands for SupportPointCount(1).
    for (int k = 1; k <= kSupportPointCountChoices; ++k) m_points->addItem(QString::number(SupportPointCount(k)));
    curveGrid->addWidget(m_axisX, 0, 0, 1, 2);
    curveGrid->addWidget(m_axisY, 1, 0, 1, 2);
    curveGrid->addWidget(Label(QStringLiteral("Stützpunkt&anzahl:"), m_points, curveBox), 2, 0);
    curveGrid->addWidget(m_points, 2, 1);

    auto* grid = new QGridLayout(this);
    int row = 0;
    // addRow leaves row alone and the caller advances it. Traced: Index and the exchange box share
    // row 0, symbol number is row 1, Pos X row 2, Pos Y with DB row 3, size X with first DW row 4,
    // size Y with last DW row 5, and foreground row 6.
    auto addRow = [&](const QString& label, QWidget* buddy, QWidget* field, int column) {
        grid->addWidget(Label(label, buddy, this), row, column);
        grid->addWidget(field, row, column + 1);
    };
    addRow(QStringLiteral("Index"), m_number, m_number, 0);
    grid->addWidget(m_exchange, row++, 2, 1, 2);
    addRow(QStringLiteral("&Symbolnummer:"), m_symbolNumber->Edit(), m_symbolNumber, 0);
    grid->addWidget(m_shift, row++, 2, 1, 2);
    addRow(QStringLiteral("Pos &X:"), m_posX->Edit(), m_posX, 0);
    grid->addWidget(m_indirect, row++, 2, 1, 2);
    addRow(QStringLiteral("Pos &Y:"), m_posY->Edit(), m_posY, 0);
    addRow(QStringLiteral("&DB-Nr.:"), m_db->Edit(), m_db, 2);
    ++row;
    addRow(QStringLiteral("&Größe X:"), m_sizeX->Edit(), m_sizeX, 0);
    addRow(QStringLiteral("&Erstes DW:"), m_firstDw->Edit(), m_firstDw, 2);
    ++row;
    addRow(QStringLiteral("Größe &Y:"), m_sizeY->Edit(), m_sizeY, 0);
    addRow(QStringLiteral("Letztes DW"), m_lastDw, m_lastDw, 2);
    ++row;
    addRow(QStringLiteral("&Vordergrundfarbe:"), m_foreground, m_foreground, 0);
    // The kind box spans rows 6 to 8 in columns 2 and 3, beside foreground and background.
    grid->addWidget(kindBox, row, 2, 3, 2);
    ++row;
    addRow(QStringLiteral("&Hintergrundfarbe:"), m_background, m_background, 0);
    ++row;
    // This second increment skips row 8, which the kind box still covers, so the curve box lands
    // on row 9 and the buttons on row 10.
    ++row;
    grid->addWidget(curveBox, row++, 2, 1, 2);
    AddButtons(grid, row);

    // m_repaired is passed to SymbolFormFrom; nothing else in this file writes it.
    SymbolForm form = SymbolFormFrom(values, m_visible, m_repaired);
    // Form reads the kind from m_kind, not from the radio buttons, so m_kind must hold the shown
    // kind before the first Update.
    m_kind = form.kind;
    Show(form);
    m_posX->Edit()->setFocus();
    m_posX->Edit()->selectAll();

    // An empty change still reruns ApplySymbolRules on the widgets as they are, so enable states
    // and the last DW follow the tick.
    connect(m_exchange, &QCheckBox::toggled, this, [this] { Update([](SymbolForm&) {}); SendUpdate(); });
    connect(m_shift, &QCheckBox::toggled, this, [this] { Update([](SymbolForm&) {}); });
    connect(m_axisX, &QCheckBox::toggled, this, [this] { Update([](SymbolForm&) {}); });
    connect(m_axisY, &QCheckBox::toggled, this, [this] { Update([](SymbolForm&) {}); });
    connect(m_points, &QComboBox::currentIndexChanged, this, [this] { Update([](SymbolForm&) {}); });
    connect(kindGroup, &QButtonGroup::idClicked, this, [this](int id) {
        Update([this, id](SymbolForm& f) { ChangeSymbolKind(f, static_cast<SymbolKind>(id), m_visible); });
    });
    // Show blocks this edit's signals while it writes the text, so rewriting the symbol number
    // there does not call ChangeSymbolNumber again.
    connect(m_symbolNumber->Edit(), &QLineEdit::textChanged, this, [this] {
        Update([this](SymbolForm& f) { ChangeSymbolNumber(f, m_visible); });
        SendUpdate();
    });
    connect(m_firstDw->Edit(), &QLineEdit::textChanged, this, [this] { Update([](SymbolForm&) {}); });
    // Size and colour changes only refresh the preview; they pass through no rule.
    for (CUpDownEdit* e : {m_sizeX, m_sizeY})
        connect(e->Edit(), &QLineEdit::textChanged, this, [this] { SendUpdate(); });
    for (QComboBox* c : {m_foreground, m_background})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { SendUpdate(); });
    for (CUpDownEdit* e : {m_posX, m_posY})
        connect(e->Edit(), &QLineEdit::textChanged, this, [this] { SendPosition(); });
}

CUpDownEdit* CSymbolDlg::MakeNumber(int lo, int hi)
{
    auto* e = new CUpDownEdit(this);
    e->SetDigitsOnly();
    e->SetRange(lo, hi);
    e->setMaximumWidth(90);
    return e;
}

// plain, and any other value, fall back to the plain radio.
QRadioButton* CSymbolDlg::KindRadio(SymbolKind kind) const
{
    switch (kind) {
    case SymbolKind::curveSupport: return m_kindCurve;
    case SymbolKind::scalingSupport: return m_kindScaling;
    case SymbolKind::plain: break;
    }
    return m_kindPlain;
}

SymbolForm CSymbolDlg::Form() const
{
    SymbolForm f;
    f.number = m_number->text().toStdString();
    f.symbolNumber = Text(m_symbolNumber);
    f.posX = Text(m_posX);
    f.posY = Text(m_posY);
    f.sizeX = Text(m_sizeX);
    f.sizeY = Text(m_sizeY);
    f.exchange = m_exchange->isChecked();
    f.shift = m_shift->isChecked();
    f.indirect = m_indirect->isChecked();
    f.foreground = m_foreground->currentIndex();
    f.background = m_background->currentIndex();
    f.db = Text(m_db);
    f.firstDw = Text(m_firstDw);
    f.kind = m_kind;
    f.axisX = m_axisX->isChecked();
    f.axisY = m_axisY->isChecked();
    f.pointChoice = m_points->currentIndex();
    return f;
}

template <class Change>
void CSymbolDlg::Update(Change change)
{
    // Show's setters emit toggled and textChanged; without this return, each of them would start
    // another Update in the middle of writing the form.
    if (m_showing) return;
    SymbolForm f = Form();
    // The change runs before ApplySymbolRules, so the rules work on what the change produced.
    change(f);
    ApplySymbolRules(f, m_visible);
    Show(f);
}

void CSymbolDlg::Show(const SymbolForm& f)
{
    m_showing = true;
    m_kind = f.kind;
    {
        // Only the symbol-number edit is blocked; the other widgets still emit, and their handlers
        // return because m_showing is set.
        const QSignalBlocker blockSymbol(m_symbolNumber->Edit());
        SetText(m_number, f.number);
        SetText(m_symbolNumber->Edit(), f.symbolNumber);
        SetText(m_posX->Edit(), f.posX);
        SetText(m_posY->Edit(), f.posY);
        SetText(m_sizeX->Edit(), f.sizeX);
        SetText(m_sizeY->Edit(), f.sizeY);
        SetText(m_db->Edit(), f.db);
        SetText(m_firstDw->Edit(), f.firstDw);
        m_exchange->setChecked(f.exchange);
        m_shift->setChecked(f.shift);
        m_indirect->setChecked(f.indirect);
        m_foreground->setCurrentIndex(f.foreground);
        m_background->setCurrentIndex(f.background);
        KindRadio(f.kind)->setChecked(true);
        m_axisX->setChecked(f.axisX);
        m_axisY->setChecked(f.axisY);
        m_points->setCurrentIndex(f.pointChoice);
    }
    // Enable states come from the form just written, not from the widgets' earlier states.
    SymbolEnable e = SymbolEnableOf(f, m_visible);
    m_symbolNumber->SetActive(e.symbolNumber);
    m_exchange->setEnabled(e.exchangeShift);
    m_shift->setEnabled(e.exchangeShift);
    m_sizeY->SetActive(e.sizeYBackground);
    m_background->setEnabled(e.sizeYBackground);
    m_axisX->setEnabled(e.axes);
    m_axisY->setEnabled(e.axes);
    m_points->setEnabled(e.axes);
    m_db->SetActive(e.data);
    m_firstDw->SetActive(e.data);
    m_lastDw->setEnabled(e.data);
    // The plain radio is never enabled, so the user can switch only between the two support kinds,
    // and only when supportKinds allows it.
    m_kindPlain->setEnabled(false);
    m_kindCurve->setEnabled(e.supportKinds);
    m_kindScaling->setEnabled(e.supportKinds);
    SetText(m_lastDw, SymbolLastDwText(f, m_visible));
    m_showing = false;
}

void CSymbolDlg::SendUpdate()
{
    // No preview goes out without a link or while Show writes; SymbolPreview decides whether the
    // form yields values to send.
    if (!m_online || m_showing) return;
    SymbolValues preview;
    if (SymbolPreview(Form(), m_before, preview)) m_online->UpdateSymbol(preview);
}

void CSymbolDlg::SendPosition()
{
    if (!m_online || m_showing) return;
    std::string x = Text(m_posX), y = Text(m_posY);
    if (PositionSendable(x, y)) m_online->Position(x, y);
}

// Ids map to the inner line edits, not to the CUpDownEdit wrappers; unknown ids give nullptr.
QWidget* CSymbolDlg::Control(int id) const
{
    switch (id) {
    case symctl::SymbolNumber: return m_symbolNumber->Edit();
    case symctl::PosX: return m_posX->Edit();
    case symctl::PosY: return m_posY->Edit();
    case symctl::SizeX: return m_sizeX->Edit();
    case symctl::SizeY: return m_sizeY->Edit();
    case symctl::Db: return m_db->Edit();
    case symctl::FirstDw: return m_firstDw->Edit();
    default: return nullptr;
    }
}

bool CSymbolDlg::Commit()
{
    SymbolValues out;
    // On a failed check, Refuse decides the result and m_values keeps its last accepted state.
    DialogCheck check = CheckSymbolForm(Form(), m_maxDw, m_before, m_visible, out);
    if (!check.ok) return Refuse(check);
    m_values = out;
    return true;
}
