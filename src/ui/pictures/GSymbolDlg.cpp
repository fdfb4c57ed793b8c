/*
 * Edits a large symbol. Number and position are shown read-only; the exchange and shift flags, the
 * DB number and the first DW are editable, and the last DW is derived. Each flag toggle or
 * first-DW edit reads the form, lets ApplyGSymbolRules adjust it and writes it back through Show.
 * Show also sets enabling from GSymbolEnableOf and fills in the last DW text. m_showing stops
 * Show's own widget changes from re-entering Update. Commit checks the form with the DW limit
 * given at construction against the starting values.
 */
#include "pictures/GSymbolDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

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

CGSymbolDlg::CGSymbolDlg(const GSymbolValues& values, bool isNew, unsigned maxDw, QWidget* parent)
    : CTextDialogBase(parent), m_before(values), m_values(values), m_maxDw(maxDw)
{
    using namespace picrange;
    setWindowTitle(isNew ? QString::fromUtf8("Neues Groß-Symbol") : QString::fromUtf8("Groß-Symbol Parametrierung"));

    m_number = MakeReadOnly(70);
    m_posX = MakeReadOnly(70);
    m_posY = MakeReadOnly(70);
    m_exchange = new QCheckBox(QStringLiteral("&Farbtausch"), this);
    m_shift = new QCheckBox(QStringLiteral("Symbol&verschiebung"), this);
    m_indirect = new QCheckBox(QStringLiteral("Ind.Symbolansteuerung"), this);
    // The indirect flag can never be changed by the user; Show still sets its check state from the
    // form.
    m_indirect->setEnabled(false);
    m_db = MakeNumber(kMinDb, kMaxDb);
    // The first DW's upper bound is the maxDw given here, the same limit Commit passes to the
    // check.
    m_firstDw = MakeNumber(kMinDw, static_cast<int>(maxDw));
    m_lastDw = MakeReadOnly(90);

    auto* grid = new QGridLayout(this);
    auto add = [&](const QString& label, QWidget* buddy, QWidget* field, int row, int column) {
        grid->addWidget(Label(label, buddy, this), row, column);
        grid->addWidget(field, row, column + 1);
    };
    add(QStringLiteral("Index"), m_number, m_number, 0, 0);
    add(QStringLiteral("Pos X:"), m_posX, m_posX, 1, 0);
    add(QStringLiteral("Pos Y:"), m_posY, m_posY, 2, 0);
    grid->addWidget(m_exchange, 0, 2, 1, 2);
    grid->addWidget(m_shift, 1, 2, 1, 2);
    grid->addWidget(m_indirect, 2, 2, 1, 2);
    add(QStringLiteral("&DB-Nr.:"), m_db->Edit(), m_db, 3, 2);
    add(QStringLiteral("&Erstes DW:"), m_firstDw->Edit(), m_firstDw, 4, 2);
    add(QStringLiteral("Letztes DW:"), m_lastDw, m_lastDw, 5, 2);
    AddButtons(grid, 6);

    // Show runs before any signal is connected, and focus is chosen after it because Show decides
    // whether the flag boxes are enabled; if they are not, focus goes to the DB edit.
    Show(GSymbolFormFrom(values));
    (m_exchange->isEnabled() ? static_cast<QWidget*>(m_exchange) : m_db->Edit())->setFocus();

    for (QCheckBox* b : {m_exchange, m_shift}) connect(b, &QCheckBox::toggled, this, [this] { Update(); });
    connect(m_firstDw->Edit(), &QLineEdit::textChanged, this, [this] { Update(); });
}

QLineEdit* CGSymbolDlg::MakeReadOnly(int width)
{
    auto* e = new QLineEdit(this);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setMaximumWidth(width);
    return e;
}

CUpDownEdit* CGSymbolDlg::MakeNumber(int lo, int hi)
{
    auto* e = new CUpDownEdit(this);
    e->SetDigitsOnly();
    e->SetRange(lo, hi);
    e->setMaximumWidth(90);
    return e;
}

GSymbolForm CGSymbolDlg::Form() const
{
    GSymbolForm f;
    f.number = m_number->text().toStdString();
    f.posX = m_posX->text().toStdString();
    f.posY = m_posY->text().toStdString();
    f.exchange = m_exchange->isChecked();
    f.shift = m_shift->isChecked();
    f.indirect = m_indirect->isChecked();
    f.db = Text(m_db);
    f.firstDw = Text(m_firstDw);
    return f;
}

void CGSymbolDlg::Update()
{
    // Show's own setChecked and setText calls would otherwise re-enter Update through the
    // connected signals.
    if (m_showing) return;
    GSymbolForm f = Form();
    ApplyGSymbolRules(f);
    Show(f);
}

void CGSymbolDlg::Show(const GSymbolForm& f)
{
    m_showing = true;
    SetText(m_number, f.number);
    SetText(m_posX, f.posX);
    SetText(m_posY, f.posY);
    SetText(m_db->Edit(), f.db);
    SetText(m_firstDw->Edit(), f.firstDw);
    m_exchange->setChecked(f.exchange);
    m_shift->setChecked(f.shift);
    m_indirect->setChecked(f.indirect);
    GSymbolEnable e = GSymbolEnableOf(f);
    // Both flag boxes follow e.flags, while the DB, first DW and last DW controls all follow
    // e.data.
    m_exchange->setEnabled(e.flags);
    m_shift->setEnabled(e.flags);
    m_db->SetActive(e.data);
    m_firstDw->SetActive(e.data);
    m_lastDw->setEnabled(e.data);
    // The last DW text is derived from the already adjusted form, so it always matches the DB and
    // first DW just shown.
    SetText(m_lastDw, GSymbolLastDwText(f));
    m_showing = false;
}

QWidget* CGSymbolDlg::Control(int id) const
{
    switch (id) {
    case gsymctl::Db: return m_db->Edit();
    case gsymctl::FirstDw: return m_firstDw->Edit();
    default: return nullptr;
    }
}

bool CGSymbolDlg::Commit()
{
    GSymbolValues out;
    // The check uses the DW limit from construction and the starting values; m_values changes only
    // on success.
    DialogCheck check = CheckGSymbolForm(Form(), m_maxDw, m_before, out);
    if (!check.ok) return Refuse(check);
    m_values = out;
    return true;
}
