/*
 * Edits the eight display colours as red, green and blue percentages. m_percents holds all eight
 * colours. The three edits show the chosen colour, and typing writes straight into m_percents and
 * repaints that swatch. ShowChosen sets m_showing while it fills the edits, so the textChanged
 * signals this causes do not write back. Presets replace all eight colours at once, and only Store
 * converts the percentages back into the list's colours.
 */
#include "sysdata/PropPageFarbein.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "sysdata/SystemdatenListe.h"
#include "texts/TextDialogBase.h"
#include "texts/UpDownEdit.h"
#include "util/UserInteraction.h"

using namespace textdlg;

namespace {
// Radio k and swatch k take ids counting up from kFirstRadio and kFirstSwatch, for k from 0 to 7.
constexpr int kFirstRadio = 1101, kFirstSwatch = 2201, kPresetColour = 1130, kPresetMono = 1129;
constexpr int kPercentStep = 10;
const int kEditIds[3] = {sdatctl::Red, sdatctl::Green, sdatctl::Blue};
const char* const kEditLabels[3] = {"&Rot:", "&Grün:", "&Blau:"};
}  // namespace

CPropPageFarbein::CPropPageFarbein(CSystemdatenListe& list, QWidget* parent)
    : CSdatPage(list, parent), m_percents(ColoursInPercent(list.m_colours))
{
    auto* grid = new QGridLayout(this);
    auto* choice = new QGroupBox(QStringLiteral("Farbe"), this);
    auto* cl = new QGridLayout(choice);
    for (int k = 0; k < 8; ++k) {
        m_radios[k] = Named(new QRadioButton(QStringLiteral("Farbe&%1").arg(k + 1), choice), kFirstRadio + k);
        m_swatches[k] = Named(new QLabel(choice), kFirstSwatch + k);
        m_swatches[k]->setFixedSize(40, 18);
        m_swatches[k]->setFrameShape(QFrame::Box);
        m_swatches[k]->setAutoFillBackground(true);
        cl->addWidget(m_radios[k], k, 0);
        cl->addWidget(m_swatches[k], k, 1);
        // Only the radio that is switched on chooses a colour; the one switched off also emits
        // toggled but is ignored.
        connect(m_radios[k], &QRadioButton::toggled, this, [this, k](bool on) {
            if (on) ChooseColour(k);
        });
        // Each swatch is painted from m_percents as soon as it exists.
        PaintSwatch(k);
    }
    grid->addWidget(choice, 0, 0, 4, 1);
    for (int ch = 0; ch < 3; ++ch) {
        m_edits[ch] = new CUpDownEdit(this);
        Named(m_edits[ch]->Edit(), kEditIds[ch]);
        m_edits[ch]->SetDigitsOnly();
        m_edits[ch]->SetRange(0, 100);
        // The edits step in tens between 0 and 100.
        m_edits[ch]->SetStep(kPercentStep);
        grid->addWidget(Label(QString::fromUtf8(kEditLabels[ch]), m_edits[ch]->Edit(), this), ch, 1);
        grid->addWidget(m_edits[ch], ch, 2);
        grid->addWidget(new QLabel(QStringLiteral("%"), this), ch, 3);
        connect(m_edits[ch]->Edit(), &QLineEdit::textChanged, this, [this, ch] { OnEdited(ch); });
    }
    auto* presetColour = Named(new QPushButton(QStringLiteral("Voreinstellung &Farbe"), this), kPresetColour);
    auto* presetMono = Named(new QPushButton(QStringLiteral("Voreinstellung &S/W"), this), kPresetMono);
    presetColour->setAutoDefault(false);
    presetMono->setAutoDefault(false);
    connect(presetColour, &QPushButton::clicked, this, [this] { ApplyPreset(true); });
    connect(presetMono, &QPushButton::clicked, this, [this] { ApplyPreset(false); });
    auto* presets = new QVBoxLayout;
    presets->addWidget(presetColour);
    presets->addWidget(presetMono);
    presets->addStretch();
    grid->addLayout(presets, 3, 1, 1, 3);
    grid->setColumnStretch(4, 1);
    m_radios[0]->setChecked(true);
    ShowChosen();
}

// An out-of-range k is ignored. Checking the radio from here emits toggled, which calls
// ChooseColour again; by then the radio is checked, so the nested call only refreshes the edits,
// and the recursion goes no deeper.
void CPropPageFarbein::ChooseColour(int k)
{
    if (k < 0 || k > 7) return;
    m_chosen = k;
    if (!m_radios[k]->isChecked()) m_radios[k]->setChecked(true);
    ShowChosen();
}

void CPropPageFarbein::ShowChosen()
{
    m_showing = true;
    for (int ch = 0; ch < 3; ++ch) m_edits[ch]->Edit()->setText(QString::number(m_percents[m_chosen][ch]));
    m_showing = false;
}

// Text that is not a number counts as 0. For example, emptying an edit at once paints that channel
// of the swatch at its zero level.
void CPropPageFarbein::OnEdited(int ch)
{
    if (m_showing) return;
    // What is typed counts at once for the swatch; the range is checked on OK.
    bool ok = false;
    int v = m_edits[ch]->Edit()->text().toInt(&ok);
    if (!ok) v = 0;
    m_percents[m_chosen][ch] = v;
    PaintSwatch(m_chosen);
}

QColor CPropPageFarbein::SwatchColour(int k) const
{
    // Values outside 0 to 100 can occur while typing and are clamped before SwatchLevel, so 150
    // paints like 100.
    auto level = [](int percent) { return SwatchLevel(percent < 0 ? 0 : percent > 100 ? 100 : percent); };
    return QColor(level(m_percents[k][0]), level(m_percents[k][1]), level(m_percents[k][2]));
}

void CPropPageFarbein::PaintSwatch(int k)
{
    QPalette p = m_swatches[k]->palette();
    p.setColor(QPalette::Window, SwatchColour(k));
    m_swatches[k]->setPalette(p);
}

void CPropPageFarbein::ApplyPreset(bool colour)
{
    // The preset goes through the same percent conversion as the stored colours. The chosen colour
    // stays the same, and its edits are refilled.
    m_percents = ColoursInPercent(CSystemdatenListe::ColourPreset(colour));
    for (int k = 0; k < 8; ++k) PaintSwatch(k);
    ShowChosen();
}

// The three edits are checked first, so a malformed entry is reported against its own field. Then
// every colour's percentages are checked, which catches numbers typed out of range for any colour;
// the first bad channel fails with that channel's edit id.
DialogCheck CPropPageFarbein::Check()
{
    // Every colour keeps what was typed; each value must be a percentage.
    for (int ch = 0; ch < 3; ++ch) {
        int v = 0;
        DialogCheck c = CheckColourPercent(ch, m_edits[ch]->Edit()->text().toStdString(), v);
        if (!c.ok) return c;
    }
    for (const auto& colour : m_percents)
        for (int ch = 0; ch < 3; ++ch)
            if (colour[ch] < 0 || colour[ch] > 100) return DialogCheck::Fail(kEditIds[ch], MsgIntegerRange(0, 100), mb::OK | mb::ICONWARNING);
    return DialogCheck::Pass();
}

// Overwrites all eight colours of the list, including those changed only by a preset.
void CPropPageFarbein::Store() { m_list.m_colours = ColoursFromPercent(m_percents); }
