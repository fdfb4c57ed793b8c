/*
 * Holds the rules of the system data dialog pages, apart from any window. The From functions turn
 * CSystemdatenListe fields into form strings and indexes, and the Check functions validate an
 * edited form and report the failing control. Apply writes the general page back. Colours travel
 * as percents per channel, and printer controls as hex text, matched against presets from an ini
 * file.
 */
#include "sysdata/SdatPageRules.h"

#include "app/IniFile.h"
#include "sysdata/SystemdatenListe.h"
#include "util/Charset.h"
#include "util/ErrorInfo.h"
#include "util/StringTable.h"
#include "util/Strings.h"
#include "util/UserInteraction.h"

namespace {
constexpr size_t kProjectNameWidth = 32;
constexpr int kMaxDb = 255, kMinDw = 20, kMaxDw = 199;
constexpr int kMaxPercent = 100;
constexpr int kMsgBadControls = 62160;
constexpr int kMinCpl = 60, kMaxCpl = 132, kMinLpp = 1, kMaxLpp = 99;
constexpr int kPresetSections = 10;
const unsigned kDprLengths[] = {32, 64, 128, 256};
const char kLanguages[] = {'D', 'E', 'F', 'K'};
}  // namespace

const std::vector<std::string>& DprItems()
{
    static const std::vector<std::string> items = {"32 Byte", "64 Byte", "126 Byte", "256 Byte"};
    return items;
}

const std::vector<std::string>& LanguageItems()
{
    static const std::vector<std::string> items = {"Deutsch", "Englisch", "Französisch", "Kyrillisch"};
    return items;
}

int DprIndex(unsigned dpr)
{
    // Only the first three lengths are searched: 256 and any unknown length both map to the last
    // item, so 100 shows as index 3.
    for (int i = 0; i < 3; ++i)
        if (kDprLengths[i] == dpr) return i;
    return 3;
}

unsigned DprLengthOf(int index) { return index >= 0 && index < 4 ? kDprLengths[index] : 256; }

int LanguageIndex(char language)
{
    for (int i = 0; i < 4; ++i)
        if (kLanguages[i] == language) return i;
    return 0;
}

char LanguageOf(int index) { return index >= 0 && index < 4 ? kLanguages[index] : 'D'; }

SdatAllgForm SdatAllgFormFrom(const CSystemdatenListe& list)
{
    SdatAllgForm f;
    // ApplySdatAllgForm pads the name to 32 characters; the form shows it without the trailing
    // padding.
    f.projectName = TrimRight(list.m_projectName);
    f.dprIndex = DprIndex(list.m_dprLength);
    f.languageIndex = LanguageIndex(list.m_language);
    f.db = std::to_string(list.m_transferDb);
    f.dw = std::to_string(list.m_transferDw);
    f.pictureFormat = list.m_pictureFormat == 2 ? 2 : 1;
    f.blink = list.m_blinkColour8 != 0;
    return f;
}

DialogCheck CheckSdatAllgForm(const SdatAllgForm& f)
{
    DialogCheck c;
    long db = 0, dw = 0;
    if (!(c = CheckMaxChars(sdatctl::ProjectName, f.projectName, kProjectNameWidth)).ok) return c;
    if (!(c = CheckInt(sdatctl::Db, f.db, 0, kMaxDb, db)).ok) return c;
    // The data word is first only checked to be an integer. Its range of 20 to 199 applies only
    // when DB or DW is nonzero, so 0 and 0 pass, while DB 5 with DW 10 fails.
    if (!(c = CheckIntegerOnly(sdatctl::Dw, f.dw, dw)).ok) return c;
    // The transfer area needs a data word once either value is set.
    if ((db != 0 || dw != 0) && !(c = CheckInt(sdatctl::Dw, f.dw, kMinDw, kMaxDw, dw)).ok) return c;
    return DialogCheck::Pass();
}

bool ApplySdatAllgForm(CSystemdatenListe& list, const SdatAllgForm& f)
{
    long db = 0, dw = 0;
    // Parse results are not checked here; the ranges are the ones CheckSdatAllgForm enforces.
    ParseDialogInt(f.db, db);
    ParseDialogInt(f.dw, dw);
    list.m_dprLength = static_cast<uint16_t>(DprLengthOf(f.dprIndex));
    list.m_language = LanguageOf(f.languageIndex);
    list.m_transferDb = static_cast<uint8_t>(db);
    // With DB 0 the data word is stored as 0, whatever the form holds.
    list.m_transferDw = static_cast<uint16_t>(db == 0 ? 0 : dw);
    list.m_pictureFormat = static_cast<uint8_t>(f.pictureFormat == 2 ? 2 : 1);
    list.m_blinkColour8 = f.blink ? 1 : 0;
    std::string name = PadRight(f.projectName, kProjectNameWidth);
    // The other fields are already written; the result reports only whether the padded project
    // name changed.
    if (name == list.m_projectName) return false;
    list.m_projectName = name;
    return true;
}

ColourPercents ColoursInPercent(const std::array<uint16_t, 8>& colours)
{
    ColourPercents p {};
    for (size_t k = 0; k < 8; ++k)
        for (int ch = 0; ch < 3; ++ch) p[k][static_cast<size_t>(ch)] = ((colours[k] >> (4 * ch)) & 0x0F) * 10;
    return p;
}

// Integer scaling from 0..100 to 0..255: 50 gives 127.
int SwatchLevel(int percent) { return percent * 255 / 100; }

DialogCheck CheckColourPercent(int channel, const std::string& text, int& percent)
{
    // Channel 0, 1 or 2 picks the control named in a failure report; percent is written only on
    // success.
    static const int controls[] = {sdatctl::Red, sdatctl::Green, sdatctl::Blue};
    long v = 0;
    DialogCheck c = CheckInt(controls[channel], text, 0, kMaxPercent, v);
    if (c.ok) percent = static_cast<int>(v);
    return c;
}

std::array<uint16_t, 8> ColoursFromPercent(const ColourPercents& p)
{
    std::array<uint16_t, 8> out {};
    // Division truncates, so 55 percent is stored as 5 and shows again as 50.
    for (size_t k = 0; k < 8; ++k) out[k] = CSystemdatenListe::MakeColour(p[k][0] / 10, p[k][1] / 10, p[k][2] / 10);
    return out;
}

const std::vector<std::string>& BaudItems()
{
    static const std::vector<std::string> items = {"110", "200", "300", "600", "1200", "2400", "4800", "9600"};
    return items;
}
const std::vector<std::string>& DataBitsItems()
{
    static const std::vector<std::string> items = {"8", "7"};
    return items;
}
const std::vector<std::string>& StopBitsItems()
{
    static const std::vector<std::string> items = {"1", "1.5", "2"};
    return items;
}
const std::vector<std::string>& ParityItems()
{
    static const std::vector<std::string> items = {"keine", "ungerade", "gerade"};
    return items;
}
const std::vector<std::string>& HandshakeItems()
{
    static const std::vector<std::string> items = {"Hardware", "XON/XOFF", "ETX", "XON/XOFF + ETX"};
    return items;
}

int InterfaceItem(int stored, size_t count, int fallback)
{
    // A stored index outside the item list shows the fallback: 9 with the 8 baud items gives the
    // fallback.
    return stored >= 0 && static_cast<size_t>(stored) < count ? stored : fallback;
}

SdatSteuerForm SdatSteuerFormFrom(const CSystemdatenListe& list)
{
    SdatSteuerForm f;
    for (size_t i = 0; i < f.controls.size(); ++i) f.controls[i] = FormatControlHex(list.m_controls[i]);
    f.charsPerLine = std::to_string(list.m_charsPerLine);
    f.linesPerPage = std::to_string(list.m_linesPerPage);
    return f;
}

DialogCheck CheckSdatSteuerForm(const SdatSteuerForm& f, PrinterControls& controls, int& cpl, int& lpp)
{
    PrinterControls parsed;
    // Control strings are checked before the line counts, and the first one that does not parse is
    // reported at its own control.
    for (size_t i = 0; i < f.controls.size(); ++i)
        if (!ParseControlHex(f.controls[i], parsed[i])) return DialogCheck::FailId(sdatctl::Controls[i], kMsgBadControls);
    DialogCheck c;
    long a = 0, b = 0;
    if (!(c = CheckInt(sdatctl::CharsPerLine, f.charsPerLine, kMinCpl, kMaxCpl, a)).ok) return c;
    if (!(c = CheckInt(sdatctl::LinesPerPage, f.linesPerPage, kMinLpp, kMaxLpp, b)).ok) return c;
    // Outputs are assigned only after every check has passed, so a failing form leaves them
    // unchanged.
    controls = parsed;
    cpl = static_cast<int>(a);
    lpp = static_cast<int>(b);
    return DialogCheck::Pass();
}

std::vector<PrinterPreset> LoadPrinterPresets(const CIniFile& ini)
{
    std::vector<PrinterPreset> presets;
    for (int n = 1; n <= kPresetSections; ++n) {
        std::string section = "Printer" + std::to_string(n);
        // Missing sections are skipped, so a preset's index need not match its section number:
        // with only Printer2 present, it is index 0.
        if (!ini.HasSection(section)) continue;
        PrinterPreset p;
        p.name = ini.GetString(section, "Name", "");
        for (size_t i = 0; i < p.texts.size(); ++i)
            p.texts[i] = ini.GetString(section, "String" + std::to_string(i + 1), "");
        presets.push_back(std::move(p));
    }
    return presets;
}

int MatchingPreset(const std::vector<PrinterPreset>& presets, const PrinterControls& controls)
{
    for (size_t k = 0; k < presets.size(); ++k) {
        bool equal = true;
        for (size_t i = 0; i < controls.size() && equal; ++i) {
            std::string bytes;
            // A preset text that does not parse never matches; the first preset equal in every
            // control wins.
            equal = ParseControlHex(presets[k].texts[i], bytes) && bytes == controls[i];
        }
        if (equal) return static_cast<int>(k);
    }
    return -1;
}

const PrinterPreset* FindPreset(const std::vector<PrinterPreset>& presets, const std::string& name)
{
    for (const PrinterPreset& p : presets)
        if (IEquals(p.name, name)) return &p;
    return nullptr;
}

// Stored values outside 1 to 3 are shown as type 2 and, in the next function, as format 1.
int HardcopyTypeShown(int stored) { return stored >= 1 && stored <= 3 ? stored : 2; }
int HardcopyFormatShown(int stored) { return stored >= 1 && stored <= 3 ? stored : 1; }
