#pragma once
// Process data and scenarios as files: the JSON documents
// "px920-process-data" and "px920-scenario", and CSV "DB;DW;Wert".
#include <string>

#include "simulation/ProcessData.h"
#include "simulation/Scenario.h"

namespace simulation {

extern const char* const kProcessDataFormat;
extern const char* const kScenarioFormat;

std::string WriteProcessDataJson(const CProcessData& data);

// JSON when the text starts with "{", else CSV. The words read replace
// the data's words (all others become 0). False with the JSON path or the
// CSV line of the first bad value (display bytes); data unchanged then.
bool ParseProcessData(const std::string& text, CProcessData& data, std::string& error);

// Steps with "at" (seconds, not negative, never decreasing) and the words
// each sets, checked against data blocks 1..255 and DW 0..maxDw.
bool ParseScenario(const std::string& text, int maxDw, Scenario& scenario, std::string& error);

// The same from and to files; errors start with the file's path.
bool LoadProcessDataFile(const std::string& path, CProcessData& data, std::string& error);
// CSV when the name ends in ".csv", else JSON; written through a temporary file.
bool SaveProcessDataFile(const std::string& path, const CProcessData& data, std::string& error);
bool LoadScenarioFile(const std::string& path, int maxDw, Scenario& scenario, std::string& error);

}  // namespace simulation
