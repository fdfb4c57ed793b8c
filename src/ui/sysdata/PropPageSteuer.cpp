/*
 * Builds the printer control page from the list's current values and lets the user pick a preset
 * that fills the eleven sequence edits. Form collects the raw texts. Check parses them into
 * m_parsed, m_parsedCpl and m_parsedLpp, and Store later copies exactly those parsed values into
 * the list. So Store is only meaningful right after a passing Check, which the sheet's accept
 * guarantees by checking every page before storing any.
 */
#include "sysdata/PropPageSteuer.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "app/QtUserInteraction.h"
#include "sysdata/SystemdatenListe.h"
#include "texts/TextDialogBase.h"
#include "texts/UpDownEdit.h"

using namespace textdlg;

namespace {
// Labels in storage order, with their place on the page (row, column pair).
struct ControlPlace {
    const char* label;
    int row, column;
};
// Indexed like f.controls and m_controls: entry i labels control i. The label goes in the given
// column and its edit one column to the right, so "aus:" at (4, 2) puts its edit in column 3.
const ControlPlace kPlaces[kPrinterControlCount] = {
    {"Grundzustand:", 0, 0},       {"Wagenrücklauf:", 1, 0},       {"Zeilenvorschub:", 2, 0},
    {"Papierlänge:", 3, 0},        {"Breitschrift ein:", 4, 0},    {"aus:", 4, 2},
    {"Unterstreichen ein:", 5, 0}, {"aus:", 5, 2},                 {"Schreibschrittweite 0:", 6, 0},
    {"1:", 7, 0},                  {"2:", 8, 0},
};
// Caps each sequence edit at 120 typed characters, spaces included. Parsing and the real limits
// are left to Check.
constexpr int kMaxSequenceText = 3 * 40;
}  // namespace

CPropPageSteuer::CPropPageSteuer(CSystemdatenListe& list, const std::vector<PrinterPreset>& presets, QWidget* parent)
    : CSdatPage(list, parent), m_presets(presets)
{
    SdatSteuerForm f = SdatSteuerFormFrom(list);
    auto* grid = new QGridLayout(this);
    // The style hint lets Qt fall back to any fixed-pitch font when Courier New is missing.
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::TypeWriter);
    for (size_t i = 0; i < m_controls.size(); ++i) {
        // Naming each edit with its sdatctl id lets the sheet find and focus it through
        // CSdatPage::Control after a failed check.
        auto* e = Named(new QLineEdit(QString::fromStdString(f.controls[i]), this), sdatctl::Controls[i]);
        e->setFont(mono);
        e->setMaxLength(kMaxSequenceText);
        e->setMinimumWidth(150);
        m_controls[i] = e;
        grid->addWidget(Label(QString::fromUtf8(kPlaces[i].label), e, this), kPlaces[i].row, kPlaces[i].column,
                        Qt::AlignRight);
        grid->addWidget(e, kPlaces[i].row, kPlaces[i].column + 1);
    }
    m_cpl = new CUpDownEdit(this);
    Named(m_cpl->Edit(), sdatctl::CharsPerLine);
    m_cpl->SetDigitsOnly();
    m_cpl->SetRange(60, 132);
    // The stored text is shown as it stands. Whether it lies within 60–132 is judged by Check on
    // OK.
    m_cpl->Edit()->setText(QString::fromStdString(f.charsPerLine));
    m_lpp = new CUpDownEdit(this);
    Named(m_lpp->Edit(), sdatctl::LinesPerPage);
    m_lpp->SetDigitsOnly();
    m_lpp->SetRange(1, 99);
    m_lpp->Edit()->setText(QString::fromStdString(f.linesPerPage));
    // These share rows 6 and 7 with "Schreibschrittweite 0:" and "1:", in the right-hand column
    // pair.
    grid->addWidget(Label(QStringLiteral("&Zeichen/Zeile:"), m_cpl->Edit(), this), 6, 2, Qt::AlignRight);
    grid->addWidget(m_cpl, 6, 3);
    grid->addWidget(Label(QStringLiteral("Z&eilen/Seite:"), m_lpp->Edit(), this), 7, 2, Qt::AlignRight);
    grid->addWidget(m_lpp, 7, 3);

    m_preset = Named(new QComboBox(this), sdatctl::Preset);
    // The blank first entry stands for "no preset".
    m_preset->addItem(QString());
    for (const PrinterPreset& p : m_presets) m_preset->addItem(QString::fromStdString(p.name));  // UTF-8, as in the settings file
    // The +1 steps over the blank entry, so a result of -1 selects the blank and index k selects
    // m_presets[k].
    m_preset->setCurrentIndex(MatchingPreset(m_presets, list.m_controls) + 1);
    grid->addWidget(Label(QStringLiteral("&Voreinstellung:"), m_preset, this), 0, 2, Qt::AlignRight);
    grid->addWidget(m_preset, 0, 3);
    auto* note = new QLabel(QStringLiteral("Eingaben der Steuerzeichen\nhexadezimal mit Trennung durch \nLeerzeichen"), this);
    grid->addWidget(note, 1, 2, 3, 2, Qt::AlignTop);
    // Row 9 lies below the last used row (8) and takes all extra height, keeping the controls at
    // the top.
    grid->setRowStretch(9, 1);
    // activated fires only on a user choice, so the setCurrentIndex above does not overwrite the
    // loaded sequences.
    connect(m_preset, &QComboBox::activated, this, &CPropPageSteuer::OnPresetChosen);
}

void CPropPageSteuer::OnPresetChosen(int index)
{
    // Index 0 is the blank entry; choosing it leaves the edits as they are.
    if (index <= 0) return;
    // The preset is found by its shown name rather than by index.
    const PrinterPreset* p = FindPreset(m_presets, m_preset->itemText(index).toStdString());
    if (!p) return;
    // Only the edits change here. The list itself is written only if the sheet's OK passes Check
    // and Store runs.
    for (size_t i = 0; i < m_controls.size(); ++i) m_controls[i]->setText(FromDisplay(p->texts[i]));
}

SdatSteuerForm CPropPageSteuer::Form() const
{
    SdatSteuerForm f;
    for (size_t i = 0; i < m_controls.size(); ++i) f.controls[i] = m_controls[i]->text().toStdString();
    f.charsPerLine = m_cpl->Edit()->text().toStdString();
    f.linesPerPage = m_lpp->Edit()->text().toStdString();
    return f;
}

// Fills the three m_parsed members as a side effect; Store relies on them.
DialogCheck CPropPageSteuer::Check() { return CheckSdatSteuerForm(Form(), m_parsed, m_parsedCpl, m_parsedLpp); }

void CPropPageSteuer::Store()
{
    m_list.m_controls = m_parsed;
    // uint8_t holds 0–255, which covers the up-down ranges 60–132 and 1–99.
    m_list.m_charsPerLine = static_cast<uint8_t>(m_parsedCpl);
    m_list.m_linesPerPage = static_cast<uint8_t>(m_parsedLpp);
}
