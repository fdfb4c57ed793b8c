#pragma once
// Process data as CSV: the header "DB;DW;Wert", then one word per line.
#include <string>

#include "simulation/ProcessData.h"

namespace simulation {

extern const char* const kProcessDataCsvHeader;

// Every word that is not zero, by address.
std::string WriteProcessDataCsv(const CProcessData& data);

// Sets the words of the CSV into data (words it does not name keep their
// value). The header line is optional; values are decimal or 0x hex.
// False with a message naming the line (data unchanged) when a line does
// not have three fields, a DB lies outside 1..255, a DW outside
// 0..MAX DW Number or a value outside 0..65535.
bool ReadProcessDataCsv(const std::string& text, CProcessData& data, std::string& error);

// A whole number in [low, high], decimal or with "0x" hexadecimal.
bool ParseWholeNumber(const std::string& text, long low, long high, long& value);

}  // namespace simulation
