/*
 * Converts process data to and from semicolon-separated text. WriteProcessDataCsv writes the
 * header, then one line for each nonzero word in address order. ReadProcessDataCsv splits the text
 * with ParseCsv and checks each record's three fields through ParseWholeNumber. It stores the
 * result into the caller's data only after every line has passed.
 */
#include "simulation/ProcessDataCsv.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "texts/TextsCsv.h"
#include "util/Charset.h"
#include "util/Strings.h"

namespace simulation {

const char* const kProcessDataCsvHeader = "DB;DW;Wert";

namespace {
constexpr long kMaxWord = 0xFFFF;
constexpr size_t kFieldCount = 3;

std::string Trimmed(const std::string& s)
{
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}
}  // namespace

bool ParseWholeNumber(const std::string& textIn, long low, long high, long& value)
{
    std::string text = Trimmed(textIn);
    if (text.empty()) return false;
    int base = 10;
    // Hex needs at least one digit after the prefix: "0x" alone has size 2, stays decimal, and the
    // digit loop rejects its 'x'.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) base = 16;
    // strtol would accept a sign or blanks after "0x"; only digits are numbers here.
    size_t start = base == 16 ? 2 : (text[0] == '-' ? 1 : 0);
    // A lone "-" has no digits and is refused here.
    if (start >= text.size()) return false;
    for (size_t i = start; i < text.size(); ++i)
        if (base == 16 ? !std::isxdigit(static_cast<unsigned char>(text[i])) : !std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, base);
    // end must reach the terminator and errno catches values beyond long; the bounds come after,
    // e.g. "0x1F" with [0, 65535] gives 31.
    if (errno != 0 || *end != 0 || v < low || v > high) return false;
    value = v;
    return true;
}

std::string WriteProcessDataCsv(const CProcessData& data)
{
    std::string out = std::string(kProcessDataCsvHeader) + "\n";
    for (const auto& [address, value] : data.NonZero())
        out += std::to_string(address.db) + ";" + std::to_string(address.dw) + ";" + std::to_string(value) + "\n";
    return out;
}

bool ReadProcessDataCsv(const std::string& text, CProcessData& data, std::string& error)
{
    std::vector<std::vector<std::string>> records;
    std::vector<int> lineOf;
    int errorLine = 0;
    if (!ParseCsv(text, records, lineOf, errorLine, error)) {
        return false;
    }
    // Works on a copy, so an error on a later line leaves data as it was; words the CSV does not
    // name keep their current value.
    CProcessData result = data;
    for (size_t i = 0; i < records.size(); ++i) {
        const auto& r = records[i];
        std::string where = "Zeile " + std::to_string(lineOf[i]) + ": ";
        // A record holding one blank field counts as an empty line and may stand anywhere.
        if (r.size() == 1 && Trimmed(r[0]).empty()) continue;  // blank line
        // Only the first record may be the header, known by DB and DW in any case; a header line
        // further down fails the DB check.
        if (i == 0 && r.size() == kFieldCount && IEquals(Trimmed(r[0]), "DB") && IEquals(Trimmed(r[1]), "DW"))
            continue;
        if (r.size() != kFieldCount) {
            error = where + "erwartet DB;DW;Wert";
            return false;
        }
        long db = 0, dw = 0, value = 0;
        if (!ParseWholeNumber(r[0], kMinDb, kMaxDb, db)) {
            error = where + Utf8ToCp1252("DB außerhalb 1..255: ") + r[0];
            return false;
        }
        // The DW bound is the target's MaxDw, so the same file can pass for one data object and
        // fail for one built with a smaller maxDw.
        if (!ParseWholeNumber(r[1], 0, data.MaxDw(), dw)) {
            error = where + Utf8ToCp1252("DW außerhalb 0..") + std::to_string(data.MaxDw()) + ": " + r[1];
            return false;
        }
        if (!ParseWholeNumber(r[2], 0, kMaxWord, value)) {
            error = where + Utf8ToCp1252("Wert außerhalb 0..65535: ") + r[2];
            return false;
        }
        // SetWord cannot refuse here, since db and dw were checked against the same bounds; a
        // value of 0 erases the word.
        result.SetWord(static_cast<int>(db), static_cast<int>(dw), static_cast<uint16_t>(value));
    }
    data = std::move(result);
    return true;
}

}  // namespace simulation
