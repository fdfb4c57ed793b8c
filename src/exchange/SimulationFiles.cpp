/*
 * Reads and writes the simulation's process data and scenarios. JSON documents must start with the
 * format name and version that CheckHead checks, and every list of words is read by ReadWords with
 * the range checks of data block, data word and value. Errors raised by CJsonFields inside the
 * parse functions are caught as CExchangeError and returned as messages. The parse functions build
 * into a local result and assign it to the caller's object only on success. The file functions add
 * reading, atomic writing and the file path in front of each error.
 */
#include "SimulationFiles.h"

#include "JsonFields.h"
#include "simulation/ProcessDataCsv.h"
#include "util/Charset.h"
#include "util/FileSystem.h"
#include "util/Strings.h"

namespace simulation {

const char* const kProcessDataFormat = "px920-process-data";
const char* const kScenarioFormat = "px920-scenario";

namespace {

constexpr int kVersion = 1;
// A data word holds 16 bits, so its values run from 0 to 65535.
constexpr long kMaxWord = 0xFFFF;

std::string Msg(const char* utf8) { return Utf8ToCp1252(utf8); }

// A missing field is refused first, so the fallback lo passed to Int is never taken for an absent
// value.
long Required(CJsonFields& f, const std::string& name, long lo, long hi)
{
    if (!f.Has(name)) f.Fail(name, Msg("Angabe fehlt."));
    return f.Int(name, lo, hi, lo);
}

void CheckHead(CJsonFields& root, const char* format)
{
    // The format must match exactly, and the version must be exactly kVersion, 1.
    if (root.Utf8("format", "") != format) root.Fail("format", Msg("\"") + format + Msg("\" erwartet."));
    Required(root, "version", kVersion, kVersion);
}

std::vector<WordValue> ReadWords(CJsonFields& owner, int maxDw)
{
    std::vector<WordValue> words;
    const Json& array = owner.Array("words");
    if (!array.is_array()) owner.Fail("words", Msg("Eine Liste [ ... ] erwartet."));
    for (size_t i = 0; i < array.size(); ++i) {
        CJsonFields w(array[i], owner.ItemPath("words", i));
        WordValue v;
        v.address.db = static_cast<int>(Required(w, "db", kMinDb, kMaxDb));
        // The upper DW bound comes from the caller: the data's MaxDw or the scenario's maxDw.
        v.address.dw = static_cast<int>(Required(w, "dw", 0, maxDw));
        v.value = static_cast<uint16_t>(Required(w, "value", 0, kMaxWord));
        w.Finish();
        words.push_back(v);
    }
    return words;
}

bool ParseJson(const std::string& text, Json& doc, std::string& error)
{
    try {
        doc = Json::parse(text);
        return true;
    } catch (const Json::parse_error& e) {
        error = Msg("Kein gültiges JSON: ") + e.what();
        return false;
    }
}

bool ReadText(const std::string& path, std::string& text, std::string& error)
{
    std::vector<uint8_t> bytes;
    if (!fsx::ReadWholeFile(path, bytes, &error)) {
        // The reader's own message is kept when it gave one; otherwise a generic one is used.
        // Either way the path comes first.
        error = path + ": " + (error.empty() ? Msg("Datei nicht lesbar.") : error);
        return false;
    }
    text.assign(bytes.begin(), bytes.end());
    return true;
}

}  // namespace

std::string WriteProcessDataJson(const CProcessData& data)
{
    Json doc;
    doc["format"] = kProcessDataFormat;
    doc["version"] = kVersion;
    Json words = Json::array();
    // Only non-zero words are written; reading starts from an empty result, so every word left out
    // comes back as 0.
    for (const auto& [address, value] : data.NonZero())
        words.push_back(Json {{"db", address.db}, {"dw", address.dw}, {"value", value}});
    doc["words"] = words;
    // Indented by two, with a final newline.
    return doc.dump(2) + "\n";
}

bool ParseProcessData(const std::string& text, CProcessData& data, std::string& error)
{
    // JSON only when the first non-blank character is "{"; anything else, including empty or
    // all-blank text, goes to the CSV reader.
    size_t first = text.find_first_not_of(" \t\r\n");
    // Built with the same data word limit as the target, which is replaced only when reading
    // succeeds.
    CProcessData result(data.MaxDw());
    if (first == std::string::npos || text[first] != '{') {
        if (!ReadProcessDataCsv(text, result, error)) return false;
        data = std::move(result);
        return true;
    }
    Json doc;
    if (!ParseJson(text, doc, error)) return false;
    try {
        CJsonFields root(doc, "");
        CheckHead(root, kProcessDataFormat);
        for (const WordValue& w : ReadWords(root, data.MaxDw())) result.SetWord(w.address.db, w.address.dw, w.value);
        root.Finish();
    } catch (const CExchangeError& e) {
        error = e.Format();
        return false;
    }
    data = std::move(result);
    return true;
}

bool ParseScenario(const std::string& text, int maxDw, Scenario& scenario, std::string& error)
{
    Json doc;
    if (!ParseJson(text, doc, error)) return false;
    Scenario result;
    try {
        CJsonFields root(doc, "");
        CheckHead(root, kScenarioFormat);
        const Json& steps = root.Array("steps");
        if (!steps.is_array()) root.Fail("steps", Msg("Eine Liste [ ... ] erwartet."));
        for (size_t i = 0; i < steps.size(); ++i) {
            CJsonFields s(steps[i], root.ItemPath("steps", i));
            ScenarioStep step;
            if (!s.Has("at")) s.Fail("at", Msg("Angabe fehlt."));
            // Times may repeat but never fall: steps at 1.5 and then 1.0 are refused at the second
            // step, while 1.0 twice passes.
            step.at = s.Real("at", 0.0, 0.0);
            if (!result.steps.empty() && step.at < result.steps.back().at)
                s.Fail("at", Msg("Zeit kleiner als die des vorigen Schritts."));
            step.words = ReadWords(s, maxDw);
            s.Finish();
            result.steps.push_back(std::move(step));
        }
        root.Finish();
    } catch (const CExchangeError& e) {
        error = e.Format();
        return false;
    }
    scenario = std::move(result);
    return true;
}

bool LoadProcessDataFile(const std::string& path, CProcessData& data, std::string& error)
{
    std::string text;
    if (!ReadText(path, text, error)) return false;
    if (!ParseProcessData(text, data, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool SaveProcessDataFile(const std::string& path, const CProcessData& data, std::string& error)
{
    // The name's ending picks the format; the file is written through fsx::WriteFileAtomic.
    std::string text = IEndsWith(path, ".csv") ? WriteProcessDataCsv(data) : WriteProcessDataJson(data);
    if (!fsx::WriteFileAtomic(path, reinterpret_cast<const uint8_t*>(text.data()), text.size(), &error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool LoadScenarioFile(const std::string& path, int maxDw, Scenario& scenario, std::string& error)
{
    std::string text;
    if (!ReadText(path, text, error)) return false;
    // Parse errors get the path in front; read errors already carry it from ReadText.
    if (!ParseScenario(text, maxDw, scenario, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace simulation
