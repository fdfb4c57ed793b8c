#pragma once
#include <QElapsedTimer>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <vector>

#include "simulation/ProcessData.h"
#include "simulation/Scenario.h"
#include "simulation/SimulatedValues.h"
#include "simulation/WordsUsed.h"

class QComboBox;
class QLabel;
class QTableWidget;
class QTableWidgetItem;
class CBild;
class CMainFrame;
class CPicturePreview;
class CVFeld;

// "Prozessdaten": the simulation of one picture's preview. It holds the
// process data the preview shows, lists every data word the picture uses
// with the elements and message texts that use it, edits a word as a
// decimal or hexadecimal number or as bits, opens and saves process data,
// and plays a scenario (play, pause, step, speed). Every change redraws
// the preview at once. Closing it ends the preview's simulation.
class CProcessDataWindow : public QMdiSubWindow {
    Q_OBJECT
public:
    enum Column { kDb, kDw, kDecimal, kHex, kBits, kUsers, kMessages, kColumnCount };

    // Switches the preview into simulation with a new window, or ends the
    // simulation when the preview has one.
    static void Toggle(CMainFrame& main, CPicturePreview& preview);
    static CProcessDataWindow* Of(const CPicturePreview* preview);
    // The picture "Ansicht > Simulation" acts on: that of the active preview
    // or process data window, else the picture the preview command takes.
    static CBild* PictureForCommand(const CMainFrame& main);

    CProcessDataWindow(CMainFrame& main, CPicturePreview& preview);
    ~CProcessDataWindow() override;

    const simulation::CProcessData& Data() const { return m_data; }
    QTableWidget* Table() const { return m_table; }
    // The row of a word; -1 when the picture does not use it.
    int RowOf(int db, int dw) const;
    void SetWord(int db, int dw, uint16_t value);
    // What typing text into the field writes; false (a message in the status line) when it cannot take it.
    bool TypeIntoField(const CVFeld& field, const QString& text);

    // Files; false with the message shown (reported through the interaction seam).
    bool OpenData(const QString& path);
    bool SaveData(const QString& path);
    bool OpenScenario(const QString& path);

    void Play();
    void Pause();
    void StepOnce();
    void SetSpeed(double speed);
    double Speed() const { return m_speed; }
    bool Playing() const { return m_timer.isActive(); }
    const simulation::CScenarioPlayer* Player() const { return m_player.get(); }
    // Advances the playing time by seconds of real time (the timer's tick; tests call it directly).
    void Tick(double seconds);

signals:
    void Changed();

private:
    void BuildRows();
    void RefreshValues();
    void DataChanged();
    void ItemEdited(QTableWidgetItem* item);
    void EditField(CVFeld& field);
    void ReportError(const QString& message);
    void UpdatePlayerState();

    CMainFrame& m_main;
    QPointer<CPicturePreview> m_preview;
    simulation::CProcessData m_data;
    simulation::SimulationTexts m_texts;
    std::unique_ptr<simulation::CSimulatedValues> m_values;
    std::vector<simulation::WordUse> m_uses;
    simulation::Scenario m_scenario;
    std::unique_ptr<simulation::CScenarioPlayer> m_player;
    QTableWidget* m_table = nullptr;
    QComboBox* m_speedBox = nullptr;
    QLabel* m_state = nullptr;
    QTimer m_timer;
    QTimer m_clockTimer;
    QElapsedTimer m_elapsed;
    double m_speed = 1.0;
    bool m_updating = false;
};
