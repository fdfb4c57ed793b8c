#pragma once
// A picture's elements with process data: the value rules applied to each
// element, the work functions and windows resolved through the project's
// text groups.
#include <map>
#include <string>
#include <vector>

#include "preview/RenderValues.h"
#include "simulation/ProcessData.h"
#include "simulation/ValueRules.h"

class CProjekt;
class CTextgruppe;
class CTextliste;
class CMeldetext;
class CBearbeitungsfunktionOwner;
class CBearbeitungsfunktion;

namespace simulation {

// The texts a simulated picture reads, copied from the project: a text
// group edited, reloaded or deleted while the simulation runs leaves
// nothing behind that points into it.
struct SimulationMessage {
    int dw = 0;
    int bit = 0;
    std::string text;  // editing form, device bytes
};
struct SimulationTextList {
    std::string identifier;
    int db = 0;
    std::vector<SimulationMessage> messages;  // in list order
};
struct SimulationTextGroup {
    std::string identifier;
    std::vector<SimulationTextList> lists;  // in group order
    const SimulationTextList* FindList(const std::string& identifier) const;  // ignoring case
};
struct SimulationTexts {
    std::vector<SimulationTextGroup> groups;
    std::map<int, std::string> standardTexts;  // number: text (device bytes)

    // Copies the lists and texts of a group.
    void Add(const CTextgruppe& group);
    const SimulationTextGroup* FindGroup(const std::string& identifier) const;  // ignoring case
};

// The text groups (loaded as needed) and standard texts of a project;
// groups that cannot be read are left out.
SimulationTexts SimulationTextsOfProject(CProjekt& root);

// The text of a message with its embedded values: "@" and a number name a
// standard text; one the project lacks stays in its "@" form.
std::string ShownMessageText(const std::string& editing, const std::map<int, std::string>& standardTexts);

// A work function's text list has an active message when a bit of one of
// its message texts is set. The higher priority wins ("Priorität 8" over
// "1", so that a fault shows above a running state); of equal ones the
// first in the list. Null when none is active.
const CBearbeitungsfunktion* ActiveWorkFunction(const CBearbeitungsfunktionOwner& owner, const CProcessData& data,
                                                const SimulationTexts& texts);

class CSimulatedValues : public preview::IRenderValues {
public:
    CSimulatedValues(const CProcessData& data, const SimulationTexts& texts, SimClock clock = {})
        : m_data(data), m_texts(texts), m_clock(clock) {}

    void SetClock(const SimClock& clock) { m_clock = clock; }

    std::optional<std::string> FieldText(const CVFeld& field) const override;
    std::optional<preview::BarFill> BarValue(const CBalken& bar) const override;
    std::optional<preview::SymbolLook> SymbolAppearance(const CSymbol& symbol) const override;
    std::optional<preview::GroupLook> GroupAppearance(const CGSymbol& gsymbol) const override;
    std::optional<std::vector<std::string>> WindowLines(const CFenster& window, int lines) const override;
    std::optional<preview::CurveLook> Curve(const CSymbol& supportPoint) const override;

private:
    const CProcessData& m_data;
    const SimulationTexts& m_texts;
    SimClock m_clock;
};

// Lines windows of the display types 2 and 3 show: what they would hold.
std::vector<std::string> UnsimulatedWindowLines(int displayType);

}  // namespace simulation
