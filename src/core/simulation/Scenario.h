#pragma once
// A scenario: steps at given times, each setting some data words.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "simulation/ProcessData.h"

namespace simulation {

struct WordValue {
    WordAddress address;
    uint16_t value = 0;
    bool operator==(const WordValue&) const = default;
};

struct ScenarioStep {
    double at = 0.0;  // seconds from the start
    std::vector<WordValue> words;
    bool operator==(const ScenarioStep&) const = default;
};

struct Scenario {
    std::vector<ScenarioStep> steps;  // times never decrease
};

// Sets the step's words; words outside the data's blocks are skipped
// (a scenario read from a file has been checked against MAX DW Number).
void ApplyStep(const ScenarioStep& step, CProcessData& data);

// Plays a scenario on process data: steps are applied when the playing
// time reaches them. Time is given by the caller (elapsed seconds), so the
// desktop's timer and the tests drive the same code.
class CScenarioPlayer {
public:
    CScenarioPlayer(const Scenario& scenario, CProcessData& data) : m_scenario(scenario), m_data(data) {}

    // Back to the start: no step applied, time 0 (the data keep their values).
    void Rewind();
    // Advances the time by seconds × speed and applies every step reached;
    // the number of steps applied.
    int Advance(double seconds, double speed = 1.0);
    // Applies the next step and moves the time to it; false at the end.
    bool Step();
    bool AtEnd() const { return m_next >= m_scenario.steps.size(); }
    // Steps applied so far.
    size_t StepsDone() const { return m_next; }
    double Time() const { return m_time; }

private:
    const Scenario& m_scenario;
    CProcessData& m_data;
    size_t m_next = 0;
    double m_time = 0.0;
};

}  // namespace simulation
