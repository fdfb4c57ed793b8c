/*
 * Plays scenario steps into process data. The player keeps the index of the next step and a
 * running time, and both Advance and Step apply steps in order through ApplyStep.
 */
#include "simulation/Scenario.h"

#include <algorithm>

namespace simulation {

void ApplyStep(const ScenarioStep& step, CProcessData& data)
{
    for (const WordValue& w : step.words) data.SetWord(w.address.db, w.address.dw, w.value);
}

void CScenarioPlayer::Rewind()
{
    m_next = 0;
    m_time = 0.0;
}

int CScenarioPlayer::Advance(double seconds, double speed)
{
    if (seconds > 0 && speed > 0) m_time += seconds * speed;
    int applied = 0;
    // One call may apply several steps; a step due exactly at m_time is applied.
    while (!AtEnd() && m_scenario.steps[m_next].at <= m_time) {
        ApplyStep(m_scenario.steps[m_next++], m_data);
        ++applied;
    }
    return applied;
}

bool CScenarioPlayer::Step()
{
    if (AtEnd()) return false;
    // max keeps the time from going back when Advance has already passed the step's time.
    m_time = std::max(m_time, m_scenario.steps[m_next].at);
    ApplyStep(m_scenario.steps[m_next++], m_data);
    return true;
}

}  // namespace simulation
