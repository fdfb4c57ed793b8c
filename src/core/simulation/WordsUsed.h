#pragma once
// The data words a picture reads, with the elements and message texts that
// use each: what the process data window lists.
#include <map>
#include <string>
#include <vector>

#include "simulation/ProcessData.h"
#include "simulation/SimulatedValues.h"

class CBild;

namespace simulation {

struct WordUse {
    WordAddress address;
    std::vector<std::string> users;        // "Ausgabefeld 2", "Balken 1", ... (display bytes)
    std::map<int, std::string> bitTexts;   // bit: message text as shown
};

// Every word of the picture's dynamic elements, windows and work functions,
// by address; words beyond maxDw are left out.
std::vector<WordUse> WordsUsedBy(const CBild& picture, const SimulationTexts& texts, int maxDw);

}  // namespace simulation
