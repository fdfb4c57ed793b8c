/*
 * Implements an MDI window that simulates process data for one picture preview. It holds the data
 * words, a CSimulatedValues object built on them that the preview renders, and an optional
 * scenario player. A static map ties each preview to at most one window: Toggle opens or closes
 * that window, and the window deletes itself when its preview is destroyed. Table edits, typed
 * field input, loaded files, "Alle auf 0" and player steps all change m_data and then call
 * DataChanged, which refreshes the table values, re-renders the preview and emits Changed. One
 * timer drives the player and a second one keeps the clock fields current.
 */
#include "simulation/ProcessDataWindow.h"

#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <map>

#include "SimulationFiles.h"
#include "app/Application.h"
#include "app/MainFrame.h"
#include "app/QtUserInteraction.h"
#include "pictures/Bild.h"
#include "pictures/VFeld.h"
#include "preview/PicturePreview.h"
#include "project/Projekt.h"
#include "util/Charset.h"
#include "util/UserInteraction.h"

namespace {

// Player tick interval in milliseconds; each tick advances by the real time measured since the
// previous one, not by this value.
constexpr int kTickMs = 100;
constexpr int kClockMs = 1000;
constexpr int kHexDigits = 4;
constexpr int kWordBits = 16;
// Speed factors offered in the combo box; kDefaultSpeedIndex selects 1.0.
constexpr double kSpeeds[] = {0.25, 0.5, 1.0, 2.0, 5.0, 10.0};
constexpr int kDefaultSpeedIndex = 2;

// Function-local map from each preview to its open window; the constructor adds the entry and the
// destructor removes it.
std::map<const CPicturePreview*, CProcessDataWindow*>& Windows()
{
    static std::map<const CPicturePreview*, CProcessDataWindow*> windows;
    return windows;
}

QString Bits(uint16_t v)
{
    // Zero-padded to 16 binary digits; for example, 5 gives 0000000000000101.
    return QStringLiteral("%1").arg(v, kWordBits, 2, QLatin1Char('0'));
}

// The local date and time, field by field, in the form the simulation's clock takes.
simulation::SimClock Now()
{
    QDateTime now = QDateTime::currentDateTime();
    return {now.date().year(), now.date().month(), now.date().day(),
            now.time().hour(), now.time().minute(), now.time().second()};
}

}  // namespace

void CProcessDataWindow::Toggle(CMainFrame& main, CPicturePreview& preview)
{
    // A second Toggle for the same preview closes the window; WA_DeleteOnClose then deletes it,
    // and the destructor removes the map entry.
    if (CProcessDataWindow* open = Of(&preview)) {
        open->close();
        return;
    }
    auto* w = new CProcessDataWindow(main, preview);
    main.MdiArea()->addSubWindow(w);
    w->show();
}

// The picture a command acts on: the active preview's, the preview picture behind an active data
// window, or otherwise the preview's own choice.
CBild* CProcessDataWindow::PictureForCommand(const CMainFrame& main)
{
    QMdiSubWindow* active = main.MdiArea()->activeSubWindow();
    if (auto* preview = qobject_cast<CPicturePreview*>(active)) return preview->Picture();
    // m_preview is checked, because it is cleared when the preview is destroyed.
    if (auto* data = qobject_cast<CProcessDataWindow*>(active)) return data->m_preview ? data->m_preview->Picture() : nullptr;
    return CPicturePreview::PictureForCommand(main);
}

CProcessDataWindow* CProcessDataWindow::Of(const CPicturePreview* preview)
{
    auto it = Windows().find(preview);
    return it == Windows().end() ? nullptr : it->second;
}

CProcessDataWindow::CProcessDataWindow(CMainFrame& main, CPicturePreview& preview)
    : m_main(main), m_preview(&preview)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("CProcessDataWindow"));
    setWindowTitle(QStringLiteral("Prozessdaten - %1").arg(FromDisplay(preview.Picture()->GetBaseName())));
    // Registered at once, so Of and Toggle find this window for the preview.
    Windows()[&preview] = this;
    CProjekt* root = preview.Picture()->GetRoot();
    // The data range follows the project's highest DW number, and 255 is used when the picture has
    // no project.
    m_data = simulation::CProcessData(root ? static_cast<int>(root->GetMaxDwNumber()) : 255);
    if (root) m_texts = simulation::SimulationTextsOfProject(*root);
    // The simulated values are built from the data and texts set up just above, with the current
    // time as their clock.
    m_values = std::make_unique<simulation::CSimulatedValues>(m_data, m_texts, Now());

    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    auto* files = new QHBoxLayout;
    // Makes a named push button in the given row and connects its click to the given lambda.
    auto button = [&](QHBoxLayout* row, const QString& text, const char* name, auto slot) {
        auto* b = new QPushButton(text, body);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, slot);
        row->addWidget(b);
        return b;
    };
    button(files, QStringLiteral("Öffnen..."), "openData", [this] {
        QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Prozessdaten öffnen"), QString(),
                                                    QStringLiteral("Prozessdaten (*.json *.csv);;Alle Dateien (*)"));
        if (!path.isEmpty()) OpenData(path);
    });
    button(files, QStringLiteral("Speichern..."), "saveData", [this] {
        QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Prozessdaten speichern"), QString(),
                                                    QStringLiteral("Prozessdaten (*.json);;CSV (*.csv)"));
        if (!path.isEmpty()) SaveData(path);
    });
    button(files, QStringLiteral("Alle auf 0"), "clearData", [this] {
        // Resets every word to zero; DataChanged then updates the table and the preview.
        m_data.Clear();
        DataChanged();
    });
    files->addStretch();
    layout->addLayout(files);

    auto* player = new QHBoxLayout;
    button(player, QStringLiteral("Szenario..."), "openScenario", [this] {
        QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Szenario öffnen"), QString(),
                                                    QStringLiteral("Szenario (*.json);;Alle Dateien (*)"));
        if (!path.isEmpty()) OpenScenario(path);
    });
    button(player, QStringLiteral("Abspielen"), "play", [this] { Play(); });
    button(player, QStringLiteral("Pause"), "pause", [this] { Pause(); });
    button(player, QStringLiteral("Schritt"), "step", [this] { StepOnce(); });
    player->addWidget(new QLabel(QStringLiteral("Geschwindigkeit:"), body));
    m_speedBox = new QComboBox(body);
    m_speedBox->setObjectName(QStringLiteral("speed"));
    // Labels use German number format, so 0.25 shows as "0,25x"; the factor itself is stored as
    // item data.
    for (double s : kSpeeds) m_speedBox->addItem(QStringLiteral("%1x").arg(QLocale(QLocale::German).toString(s)), s);
    m_speedBox->setCurrentIndex(kDefaultSpeedIndex);
    // SetSpeed moves the box only when the index differs, so this connection does not call itself
    // again.
    connect(m_speedBox, &QComboBox::currentIndexChanged, this, [this](int i) { SetSpeed(m_speedBox->itemData(i).toDouble()); });
    player->addWidget(m_speedBox);
    m_state = new QLabel(body);
    m_state->setObjectName(QStringLiteral("playerState"));
    player->addWidget(m_state, 1);
    layout->addLayout(player);

    m_table = new QTableWidget(0, kColumnCount, body);
    m_table->setHorizontalHeaderLabels({QStringLiteral("DB"), QStringLiteral("DW"), QStringLiteral("Dezimal"),
                                        QStringLiteral("Hex"), QStringLiteral("Bits 15..0"), QStringLiteral("Verwendet von"),
                                        QStringLiteral("Meldungen")});
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    // Calls from BuildRows and RefreshValues are ignored there through m_updating.
    connect(m_table, &QTableWidget::itemChanged, this, &CProcessDataWindow::ItemEdited);
    layout->addWidget(m_table, 1);
    setWidget(body);
    resize(720, 360);

    m_timer.setInterval(kTickMs);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // restart returns the milliseconds since the last start: a 100 ms tick calls Tick(0.1),
        // and a late tick passes the longer real time.
        double seconds = m_elapsed.restart() / 1000.0;
        Tick(seconds);
    });
    // The clock fields follow the computer's clock.
    m_clockTimer.setInterval(kClockMs);
    connect(&m_clockTimer, &QTimer::timeout, this, [this] {
        // Every second the clock values are set to the current time and the preview is drawn
        // again.
        m_values->SetClock(Now());
        if (m_preview) m_preview->Rerender();
    });
    m_clockTimer.start();

    // The simulation belongs to the preview: it goes with it (a closed
    // picture window or project), at once, as it reads the picture.
    connect(&preview, &QObject::destroyed, this, [this] {
        // Cleared before the deletion, so the destructor does not call SetSimulation on the
        // destroyed preview.
        m_preview = nullptr;
        delete this;
    });

    BuildRows();
    // The preview renders with these values and calls the callback for a field, which opens
    // EditField.
    preview.SetSimulation(m_values.get(), [this](CVFeld& field) { EditField(field); });
    UpdatePlayerState();
}

CProcessDataWindow::~CProcessDataWindow()
{
    m_timer.stop();
    m_clockTimer.stop();
    // Erases by value every entry that points to this window.
    for (auto it = Windows().begin(); it != Windows().end();)
        it = it->second == this ? Windows().erase(it) : std::next(it);
    // Only a preview that still exists is detached, so it no longer uses the simulated values.
    if (m_preview) m_preview->SetSimulation(nullptr);
}

void CProcessDataWindow::BuildRows()
{
    CProjekt* root = m_preview ? m_preview->Picture()->GetRoot() : nullptr;
    // One row per word that the picture and the texts use, found within the data's highest DW;
    // with no preview the table is empty.
    m_uses = m_preview ? simulation::WordsUsedBy(*m_preview->Picture(), m_texts, m_data.MaxDw())
                       : std::vector<simulation::WordUse> {};
    bool cyrillic = root && root->IsCyrillic();
    // m_updating stops ItemEdited from treating the setItem calls below as user edits.
    m_updating = true;
    m_table->setRowCount(static_cast<int>(m_uses.size()));
    for (int r = 0; r < static_cast<int>(m_uses.size()); ++r) {
        const simulation::WordUse& u = m_uses[static_cast<size_t>(r)];
        auto fixed = [&](int column, const QString& text) {
            auto* item = new QTableWidgetItem(text);
            // DB, DW, user and message cells are read-only; only the three value columns can be
            // edited.
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            m_table->setItem(r, column, item);
        };
        fixed(kDb, QString::number(u.address.db));
        fixed(kDw, QString::number(u.address.dw));
        QStringList users;
        for (const std::string& s : u.users) users << FromDisplay(s);
        fixed(kUsers, users.join(QStringLiteral(", ")));
        fixed(kMessages, QString());
        // Empty editable cells, which RefreshValues fills with the word's value.
        for (int c : {kDecimal, kHex, kBits}) m_table->setItem(r, c, new QTableWidgetItem);
        QStringList tips;
        for (const auto& [bit, text] : u.bitTexts)
            tips << QStringLiteral("Bit %1: %2").arg(bit).arg(FromDisplay(ToDisplayCharset(text, cyrillic)));
        m_table->item(r, kBits)->setToolTip(tips.join(QLatin1Char('\n')));
    }
    m_updating = false;
    // Fills the value columns of the rows just built; RefreshValues sets and clears m_updating
    // itself.
    RefreshValues();
    m_table->resizeColumnsToContents();
}

void CProcessDataWindow::RefreshValues()
{
    CProjekt* root = m_preview ? m_preview->Picture()->GetRoot() : nullptr;
    bool cyrillic = root && root->IsCyrillic();
    m_updating = true;
    for (int r = 0; r < static_cast<int>(m_uses.size()); ++r) {
        const simulation::WordUse& u = m_uses[static_cast<size_t>(r)];
        uint16_t v = m_data.Word(u.address.db, u.address.dw);
        m_table->item(r, kDecimal)->setText(QString::number(v));
        // Four uppercase hex digits; for example, 255 shows as 00FF.
        m_table->item(r, kHex)->setText(QStringLiteral("%1").arg(v, kHexDigits, 16, QLatin1Char('0')).toUpper());
        m_table->item(r, kBits)->setText(Bits(v));
        // A message bit shows its text; the set ones are marked.
        QStringList messages;
        for (const auto& [bit, text] : u.bitTexts)
            messages << QStringLiteral("%1 %2: %3")
                            .arg(((v >> bit) & 1) ? QStringLiteral("●") : QStringLiteral("○"))
                            .arg(bit)
                            .arg(FromDisplay(ToDisplayCharset(text, cyrillic)));
        m_table->item(r, kMessages)->setText(messages.join(QStringLiteral("; ")));
    }
    m_updating = false;
}

int CProcessDataWindow::RowOf(int db, int dw) const
{
    // Linear search by address; -1 when the word has no row.
    for (int r = 0; r < static_cast<int>(m_uses.size()); ++r)
        if (m_uses[static_cast<size_t>(r)].address == simulation::WordAddress {db, dw}) return r;
    return -1;
}

void CProcessDataWindow::DataChanged()
{
    RefreshValues();
    if (m_preview) m_preview->Rerender();
    emit Changed();
}

void CProcessDataWindow::SetWord(int db, int dw, uint16_t value)
{
    // When m_data refuses the word, nothing is refreshed and Changed is not emitted.
    if (!m_data.SetWord(db, dw, value)) return;
    DataChanged();
}

void CProcessDataWindow::ItemEdited(QTableWidgetItem* item)
{
    // Programmatic cell updates and items outside the rows are skipped.
    if (m_updating || !item) return;
    int r = item->row();
    if (r < 0 || r >= static_cast<int>(m_uses.size())) return;
    const simulation::WordUse& u = m_uses[static_cast<size_t>(r)];
    QString text = item->text().trimmed();
    bool ok = false;
    uint value = 0;
    switch (item->column()) {
    case kDecimal: value = text.toUInt(&ok, 10); break;
    case kHex:
        // A leading "0x" is dropped, so "0x1F" parses as 31.
        if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) text = text.mid(2);
        value = text.toUInt(&ok, 16);
        break;
    case kBits:
        // Spaces are removed, so "0000 0000 0000 0101" gives 5; more than 16 digits are refused.
        text.remove(QLatin1Char(' '));
        ok = !text.isEmpty() && text.size() <= kWordBits;
        if (ok) value = text.toUInt(&ok, 2);
        break;
    default: return;
    }
    // An out-of-range entry, for example 70000, is refused after parsing, because the check comes
    // after the conversion.
    if (!ok || value > 0xFFFF) {
        // A value the word cannot hold: the cell shows the word again.
        RefreshValues();
        m_main.statusBar()->showMessage(QStringLiteral("Kein Wert 0 bis 65535: %1").arg(item->text()), 5000);
        return;
    }
    SetWord(u.address.db, u.address.dw, static_cast<uint16_t>(value));
}

bool CProcessDataWindow::TypeIntoField(const CVFeld& field, const QString& text)
{
    std::vector<uint16_t> words;
    CProjekt* root = m_preview ? m_preview->Picture()->GetRoot() : nullptr;
    // The typed text is converted to the device character set, Cyrillic when the project is,
    // before the field encodes it into words.
    std::string typed = ToDeviceCharset(ToDisplay(text), root && root->IsCyrillic());
    if (!simulation::FieldInputWords(field, typed, m_data, words)) {
        m_main.statusBar()->showMessage(QStringLiteral("Das Feld kann „%1“ nicht aufnehmen.").arg(text), 5000);
        return false;
    }
    // The words go to consecutive DWs from the field's first DW; for example, three words fill DW
    // 10, 11 and 12.
    for (size_t i = 0; i < words.size(); ++i) m_data.SetWord(field.m_db, field.m_firstDw + static_cast<int>(i), words[i]);
    DataChanged();
    return true;
}

void CProcessDataWindow::EditField(CVFeld& field)
{
    // The field's current text, trimmed, is the default in the input box.
    QString current = m_values ? FromDisplay(*m_values->FieldText(field)).trimmed() : QString();
    bool ok = false;
    QString text = QInputDialog::getText(this, QStringLiteral("Eingabe"),
                                         QStringLiteral("%1 %2:").arg(FromDisplay(VFeldTypeName(field.m_fieldType))).arg(field.m_number),
                                         QLineEdit::Normal, current, &ok);
    // Cancelling the input box leaves the data unchanged.
    if (ok) TypeIntoField(field, text);
}

void CProcessDataWindow::ReportError(const QString& message)
{
    App().Ui().MessageBoxUtf8(message.toStdString(), mb::ICONERROR);
}

bool CProcessDataWindow::OpenData(const QString& path)
{
    std::string error;
    // On failure the error text is shown and no refresh follows.
    if (!simulation::LoadProcessDataFile(path.toStdString(), m_data, error)) {
        ReportError(FromDisplay(error));
        return false;
    }
    DataChanged();
    return true;
}

bool CProcessDataWindow::SaveData(const QString& path)
{
    std::string error;
    if (!simulation::SaveProcessDataFile(path.toStdString(), m_data, error)) {
        ReportError(FromDisplay(error));
        return false;
    }
    return true;
}

bool CProcessDataWindow::OpenScenario(const QString& path)
{
    simulation::Scenario scenario;
    std::string error;
    // The scenario is read against the data's highest DW; a failed load leaves the current player
    // and scenario as they were.
    if (!simulation::LoadScenarioFile(path.toStdString(), m_data.MaxDw(), scenario, error)) {
        ReportError(FromDisplay(error));
        return false;
    }
    // The order is: stop playback, drop the old player, take the new scenario, then build a player
    // on it.
    Pause();
    m_player.reset();
    m_scenario = std::move(scenario);
    m_player = std::make_unique<simulation::CScenarioPlayer>(m_scenario, m_data);
    UpdatePlayerState();
    return true;
}

void CProcessDataWindow::Play()
{
    if (!m_player) return;
    // Playing at the end starts again from the first step.
    if (m_player->AtEnd()) m_player->Rewind();
    // m_elapsed starts now, so the first tick measures from here; Tick(0.0) runs a first advance
    // without waiting for the timer.
    m_elapsed.start();
    m_timer.start();
    Tick(0.0);
    UpdatePlayerState();
}

void CProcessDataWindow::Pause()
{
    m_timer.stop();
    UpdatePlayerState();
}

void CProcessDataWindow::StepOnce()
{
    if (!m_player) return;
    // A single step always stops playback first.
    Pause();
    if (m_player->Step()) DataChanged();
    UpdatePlayerState();
}

void CProcessDataWindow::SetSpeed(double speed)
{
    // A zero or negative speed is ignored.
    if (speed <= 0) return;
    m_speed = speed;
    // The exact comparison matches values that came from kSpeeds; any other speed leaves the box
    // as it is.
    for (int i = 0; i < m_speedBox->count(); ++i)
        if (m_speedBox->itemData(i).toDouble() == speed && m_speedBox->currentIndex() != i) m_speedBox->setCurrentIndex(i);
}

void CProcessDataWindow::Tick(double seconds)
{
    if (!m_player) return;
    // The table and preview are refreshed only when Advance applied at least one step.
    if (m_player->Advance(seconds, m_speed) > 0) DataChanged();
    // The timer stops at the end of the scenario, so the state no longer shows "(läuft)".
    if (m_player->AtEnd()) m_timer.stop();
    UpdatePlayerState();
}

void CProcessDataWindow::UpdatePlayerState()
{
    if (!m_player) {
        m_state->setText(QStringLiteral("Kein Szenario"));
        return;
    }
    // For example, "Schritt 3 von 10, 2,5 s (läuft)" while the timer runs.
    m_state->setText(QStringLiteral("Schritt %1 von %2, %3 s%4")
                         .arg(m_player->StepsDone())
                         .arg(m_scenario.steps.size())
                         .arg(QLocale(QLocale::German).toString(m_player->Time(), 'f', 1))
                         .arg(m_timer.isActive() ? QStringLiteral(" (läuft)") : QString()));
}
