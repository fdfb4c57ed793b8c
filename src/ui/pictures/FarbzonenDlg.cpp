/*
 * Edits the colour zones of both sides of a bar, one group box per side. MakeSide builds a count
 * combo plus kMaxZones percent and colour rows and fills them through Show. Changing the count
 * reads the side back, lets ChangePositiveZoneCount or ChangeZoneCount rework the zones from the
 * old count to the new one, and shows the result. m_filling stops Show's own combo updates from
 * re-entering OnCountChanged. Commit checks the positive side and, when enabled, the negative one,
 * and replaces the stored sets only if every check passes.
 */
#include "pictures/FarbzonenDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "pictures/rules/ElementRanges.h"

namespace {
constexpr int kMinPercentSpin = 1, kMaxPercentSpin = 99;
}

CFarbzonenDlg::CFarbzonenDlg(const ZoneSetValues& positive, const ZoneSetValues& negative, bool negativeEnabled,
                             int baseColour, QWidget* parent)
    : CTextDialogBase(parent), m_positive(positive), m_negative(negative), m_baseColour(baseColour & 7)
{
    setWindowTitle(QStringLiteral("Farbe Parametrierung"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(MakeSide(0, QStringLiteral("Positive Balkenrichtung"), positive), 0, 0);
    grid->addWidget(MakeSide(1, QStringLiteral("Negative Balkenrichtung"), negative), 0, 1);
    AddButtons(grid, 1);
    m_sides[1].enabled = negativeEnabled;
    // Cell 0,1 holds the negative group box, so disabling it disables that side's count, percent
    // and colour controls together.
    if (!negativeEnabled) grid->itemAtPosition(0, 1)->widget()->setEnabled(false);
    m_sides[0].count->setFocus();
}

QWidget* CFarbzonenDlg::MakeSide(int index, const QString& title, const ZoneSetValues& zones)
{
    // Side index 0 is positive and 1 is negative; Read, Show, Control and the accessors all use
    // that order.
    Side& s = m_sides[static_cast<size_t>(index)];
    auto* box = new QGroupBox(title, this);
    auto* grid = new QGridLayout(box);
    s.count = new QComboBox(box);
    // Entry i-1 holds count i, which is why Read adds one to the current index and Show sets count
    // minus one.
    for (int i = 1; i <= kMaxZones; ++i) s.count->addItem(QString::number(i));
    grid->addWidget(new QLabel(QStringLiteral("Anzahl der Farbzonen"), box), 0, 0, 1, 2);
    grid->addWidget(s.count, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Zone"), box), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Prozent"), box), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Farbe"), box), 1, 2);
    for (int z = 0; z < kMaxZones; ++z) {
        grid->addWidget(new QLabel(QString::number(z + 1), box), z + 2, 0);
        auto* p = new CUpDownEdit(box);
        p->SetDigitsOnly();
        p->SetRange(kMinPercentSpin, kMaxPercentSpin);
        p->setMaximumWidth(70);
        s.percent[static_cast<size_t>(z)] = p;
        grid->addWidget(p, z + 2, 1);
        auto* c = new QComboBox(box);
        for (int i = 0; i < picrange::kColourCount; ++i) c->addItem(QString::fromStdString(pic::ColourName(i)));
        s.colour[static_cast<size_t>(z)] = c;
        grid->addWidget(c, z + 2, 2);
    }
    Show(index, ZoneSideFormFrom(zones));
    // Connected after Show has filled the side, so the initial fill cannot trigger a count change.
    connect(s.count, &QComboBox::currentIndexChanged, this, [this, index] { OnCountChanged(index); });
    return box;
}

ZoneSideForm CFarbzonenDlg::Read(int side) const
{
    const Side& s = m_sides[static_cast<size_t>(side)];
    ZoneSideForm f;
    f.count = s.count->currentIndex() + 1;
    for (size_t z = 0; z < kMaxZones; ++z) {
        f.percents[z] = s.percent[z]->Edit()->text().toStdString();
        f.colours[z] = s.colour[z]->currentIndex();
    }
    return f;
}

void CFarbzonenDlg::Show(int side, const ZoneSideForm& f)
{
    Side& s = m_sides[static_cast<size_t>(side)];
    m_filling = true;
    s.shownCount = f.count;
    s.count->setCurrentIndex(f.count - 1);
    for (int z = 0; z < kMaxZones; ++z) {
        auto* p = s.percent[static_cast<size_t>(z)];
        auto* c = s.colour[static_cast<size_t>(z)];
        p->Edit()->setText(QString::fromStdString(f.percents[static_cast<size_t>(z)]));
        c->setCurrentIndex(f.colours[static_cast<size_t>(z)]);
        // Only rows in use get an editable percent, while colour combos stay enabled for every row
        // that is not Unused.
        ZoneRowMode mode = ZoneRowModeOf(z, f.count);
        p->SetActive(mode == ZoneRowMode::InUse);
        c->setEnabled(mode != ZoneRowMode::Unused);
    }
    m_filling = false;
}

void CFarbzonenDlg::OnCountChanged(int side)
{
    if (m_filling) return;
    ZoneSideForm f = Read(side);
    // Read took the new count; the rows still show the old one.
    int count = f.count;
    // For example, with 2 zones shown and 4 picked, count becomes 4 and f.count goes back to 2, so
    // the change function sees the old rows and the new count.
    f.count = m_sides[static_cast<size_t>(side)].shownCount;
    if (side == 0)
        ChangePositiveZoneCount(f, count, m_baseColour);
    else
        ChangeZoneCount(f, count);
    Show(side, f);
}

QWidget* CFarbzonenDlg::Control(int id) const
{
    for (int side = 0; side < 2; ++side)
        for (int z = 0; z < kMaxZones; ++z)
            if (id == barctl::Percent(side, z)) return PercentEdit(side, z)->Edit();
    return nullptr;
}

bool CFarbzonenDlg::Commit()
{
    // neg starts as the stored negative set, so a disabled negative side is returned unchanged and
    // is never checked.
    ZoneSetValues pos, neg = m_negative;
    DialogCheck c = CheckZoneSide(Read(0), 0, pos);
    if (!c.ok) return Refuse(c);
    if (m_sides[1].enabled) {
        c = CheckZoneSide(Read(1), 1, neg);
        if (!c.ok) return Refuse(c);
    }
    m_positive = pos;
    m_negative = neg;
    return true;
}
