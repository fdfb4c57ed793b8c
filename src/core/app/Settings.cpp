#include "app/Settings.h"

#include <langinfo.h>
#include <locale.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <variant>

#include "app/PrinterControl.h"
#include "util/Charset.h"
#include "util/FileSystem.h"
#include "util/StringTable.h"
#include "util/Strings.h"

namespace {
constexpr const char* kConfiguration = "Configuration";
constexpr const char* kFont = "Font";
constexpr const char* kPx920 = "PX920 Settings";
constexpr const char* kReport = "ReportSettings";
constexpr const char* kPrint = "PrintSettings";
constexpr const char* kPrintFont = "PrintFont";
constexpr const char* kRecent = "Recent File List";
constexpr const char* kDefaultEditSequence = "WSCBV";
constexpr const char* kDefaultListSequence = "VSWCB";
constexpr int kRecentCount = 4;
constexpr int kFixedPitch = 1;
constexpr int kMaxRows = 30;
constexpr const char* kLptPortKey = "LptPort";

std::string HomeDirectory()
{
    const char* home = std::getenv("HOME");
    std::string dir = home && *home ? home : std::string();
    if (dir.empty()) {
        if (const passwd* pw = getpwuid(getuid())) dir = pw->pw_dir ? pw->pw_dir : "";
    }
    if (dir.empty()) dir = "/";
    return fsx::WithSlash(dir);
}

// "920" or "SYS": the extension becomes part of every new file name, so
// nothing else from the file is taken.
std::string ValidExtension(const std::string& value)
{
    std::string upper = ToUpper(value);
    return upper == "920" || upper == "SYS" ? upper : std::string("920");
}
// A recent-file entry is a directory (a file-system path, UTF-8) and a
// project name in display bytes; the file holds both in UTF-8.
std::string RecentEntryFromFile(const std::string& text, bool cyrillic)
{
    size_t slash = text.rfind('/');
    size_t name = slash == std::string::npos ? 0 : slash + 1;
    return text.substr(0, name) + Utf8ToDisplay(text.substr(name), cyrillic);
}
std::string RecentEntryToFile(const std::string& entry, bool cyrillic)
{
    size_t slash = entry.rfind('/');
    size_t name = slash == std::string::npos ? 0 : slash + 1;
    return entry.substr(0, name) + DisplayToUtf8(entry.substr(name), cyrillic);
}
}  // namespace

bool UserLocaleUsesUsMeasurement()
{
    // The user's environment, not the program's current locale (which is
    // "C" unless somebody called setlocale).
    locale_t loc = newlocale(LC_MEASUREMENT_MASK, "", static_cast<locale_t>(nullptr));
    if (loc == static_cast<locale_t>(nullptr)) return false;
    const char* m = nl_langinfo_l(_NL_MEASUREMENT_MEASUREMENT, loc);
    bool us = m && m[0] == 2;
    freelocale(loc);
    return us;
}

std::string CSettings::DefaultUnits() const
{
    bool us = usMeasurement ? usMeasurement() : UserLocaleUsesUsMeasurement();
    return us ? "INCHES" : "METRIC";
}

bool CSettings::IsValidSequence(const std::string& value, const std::string& def)
{
    if (value.size() != def.size()) return false;
    std::string upper = ToUpper(value);
    for (char c : def)
        if (upper.find(c) == std::string::npos) return false;
    return true;
}

namespace {
// How a key is held in the file and in the settings.
enum class KeyKind {
    Int,         // a number
    Flag,        // a bool written as 1 or 0
    Text,        // a string
    Switch,      // a bool written as one of two words
    Sequence,    // a letter sequence the program never changes (see WriteAtExit)
    FontPoints,  // the print font height: points in the file, twips in memory
    PrinterPreset,  // no key: the example printer section, made here when missing
};

using Member = std::variant<std::monostate, int CSettings::*, unsigned short CSettings::*, bool CSettings::*,
                            std::string CSettings::*>;

// One key of the file. The table is in the order of writing; reading has no
// order of its own.
struct SettingKey {
    const char* section;
    const char* key;
    KeyKind kind;
    Member member{};
    int number = 0;                 // default of Int, Flag and FontPoints
    const char* text = nullptr;     // default of Text, Switch and Sequence
    std::string (*computed)(const CSettings&) = nullptr;  // a default that is not fixed
    const char* onWord = nullptr;   // Switch: the words for true and false
    const char* offWord = nullptr;
    bool onUnlessOffWord = false;   // Switch: any word but the off word is true
    int limit = 0;                  // Int: a value above it is read as overLimit
    int overLimit = 0;
    std::string (*filter)(const std::string&) = nullptr;  // Text: what is taken of the file's value
    bool fontDetail = false;        // read and written only with a print font height other than 0
    bool readKeepsDefault = false;  // read, but the value is always the default
    bool written = true;            // false: read only, never written at exit
    bool writtenOnceOn = false;     // Flag: written once it is on or in the file (files of before stay as they were)
};

std::string FontStandardDefault(const CSettings&) { return LoadString(63004); }
std::string FontCyrillicDefault(const CSettings&) { return LoadString(63005); }
std::string PrintFaceDefault(const CSettings&) { return LoadString(63006); }
// There is no drive root to start from on Linux; the home directory is where
// a user's projects are found first.
std::string LastProjectDefault(const CSettings&) { return HomeDirectory(); }
std::string UnitsDefault(const CSettings& s) { return s.DefaultUnits(); }
// The printer takes at most 31 characters of a face name.
std::string FaceName(const std::string& value) { return value.substr(0, 31); }

const SettingKey kKeys[] = {
    {.section = kFont, .key = "Standard", .kind = KeyKind::Text, .member = &CSettings::fontStandard, .computed = FontStandardDefault},
    {.section = kFont, .key = "Cyrillic", .kind = KeyKind::Text, .member = &CSettings::fontCyrillic, .computed = FontCyrillicDefault},
    {.section = kFont, .key = "Height", .kind = KeyKind::Int, .member = &CSettings::fontHeight, .number = 15},
    {.section = kConfiguration, .key = "ComPort", .kind = KeyKind::Int, .member = &CSettings::comPort, .number = 1},
    {.section = kConfiguration, .key = kLptPortKey, .kind = KeyKind::Int, .member = &CSettings::lptPort, .number = 1},
    {.section = kConfiguration, .key = "ProjectExtension", .kind = KeyKind::Text, .member = &CSettings::projectExtension,
     .text = "920", .filter = ValidExtension},
    {.section = kConfiguration, .key = "Connect", .kind = KeyKind::Switch, .member = &CSettings::online, .text = "Online",
     .onWord = "Online", .offWord = "Offline", .onUnlessOffWord = true},
    {.section = kConfiguration, .key = "PX920 Firmware", .kind = KeyKind::Switch, .member = &CSettings::oldFirmware,
     .text = ">=V3.6", .onWord = "<V3.6", .offWord = ">=V3.6"},
    {.section = kConfiguration, .key = "Charset", .kind = KeyKind::Switch, .member = &CSettings::cyrillic,
     .text = "Standard", .onWord = "Cyrillic", .offWord = "Standard"},
    {.section = kPx920, .key = "MAX DW Number", .kind = KeyKind::Int, .member = &CSettings::maxDwNumber, .number = 255},
    {.section = kPx920, .key = "EditSequence", .kind = KeyKind::Sequence, .member = &CSettings::editSequence,
     .text = kDefaultEditSequence},
    {.section = kPx920, .key = "ListSequence", .kind = KeyKind::Sequence, .member = &CSettings::listSequence,
     .text = kDefaultListSequence},
    {.section = "Printer1", .key = nullptr, .kind = KeyKind::PrinterPreset},
    {.section = "Help", .key = "File Name", .kind = KeyKind::Text, .member = &CSettings::helpFileName, .text = "PX920Win.htm"},
    {.section = "Project", .key = "Last project path", .kind = KeyKind::Text, .member = &CSettings::lastProjectPath,
     .computed = LastProjectDefault},
    {.section = kReport, .key = "AutoSize", .kind = KeyKind::Flag, .member = &CSettings::autoSize},
    {.section = kReport, .key = "MinRowCount", .kind = KeyKind::Int, .member = &CSettings::minRowCount, .number = 5,
     .limit = kMaxRows, .overLimit = 5},
    {.section = kReport, .key = "MaxRowCount", .kind = KeyKind::Int, .member = &CSettings::maxRowCount, .number = 30,
     .limit = kMaxRows, .overLimit = kMaxRows},
    {.section = kReport, .key = "Height", .kind = KeyKind::Int, .member = &CSettings::reportHeight, .number = 20,
     .limit = kMaxRows, .overLimit = kMaxRows},
    {.section = kReport, .key = "PicturesInPreview", .kind = KeyKind::Flag, .member = &CSettings::picturesInPreview,
     .writtenOnceOn = true},
    {.section = kPrint, .key = "LeftMargin", .kind = KeyKind::Int, .member = &CSettings::leftMargin, .number = 1800},
    {.section = kPrint, .key = "TopMargin", .kind = KeyKind::Int, .member = &CSettings::topMargin, .number = 1440},
    {.section = kPrint, .key = "RightMargin", .kind = KeyKind::Int, .member = &CSettings::rightMargin, .number = 1800},
    {.section = kPrint, .key = "BottomMargin", .kind = KeyKind::Int, .member = &CSettings::bottomMargin, .number = 1440},
    {.section = kPrint, .key = "PageWidth", .kind = KeyKind::Int, .member = &CSettings::pageWidth, .number = 11900},
    {.section = kPrint, .key = "PageHeight", .kind = KeyKind::Int, .member = &CSettings::pageHeight, .number = 16832},
    {.section = kPrint, .key = "Units", .kind = KeyKind::Switch, .member = &CSettings::metric, .computed = UnitsDefault,
     .onWord = "METRIC", .offWord = "INCHES"},
    {.section = kPrintFont, .key = "Height", .kind = KeyKind::FontPoints, .member = &CSettings::printFontHeight, .number = -8},
    {.section = kPrintFont, .key = "Weight", .kind = KeyKind::Int, .member = &CSettings::printFontWeight, .fontDetail = true},
    {.section = kPrintFont, .key = "Italic", .kind = KeyKind::Int, .member = &CSettings::printFontItalic, .fontDetail = true},
    {.section = kPrintFont, .key = "Underline", .kind = KeyKind::Int, .member = &CSettings::printFontUnderline,
     .fontDetail = true},
    // The printer font is always fixed pitch, whatever the file says.
    {.section = kPrintFont, .key = "PitchAndFamily", .kind = KeyKind::Int, .member = &CSettings::printFontPitchAndFamily,
     .number = kFixedPitch, .fontDetail = true, .readKeepsDefault = true},
    {.section = kPrintFont, .key = "CharSet", .kind = KeyKind::Int, .member = &CSettings::printFontCharSet, .number = 1,
     .fontDetail = true},
    {.section = kPrintFont, .key = "FaceName", .kind = KeyKind::Text, .member = &CSettings::printFontFaceName,
     .computed = PrintFaceDefault, .filter = FaceName, .fontDetail = true},
    {.section = "Prommer", .key = "PrommerType", .kind = KeyKind::Int, .member = &CSettings::prommerType, .written = false},
    {.section = "Prommer", .key = "CardType", .kind = KeyKind::Int, .member = &CSettings::cardType, .written = false},
};

std::string TextDefault(const SettingKey& k, const CSettings& s)
{
    return k.computed ? k.computed(s) : std::string(k.text ? k.text : "");
}

int& IntOf(CSettings& s, const SettingKey& k) { return s.*std::get<int CSettings::*>(k.member); }
bool& BoolOf(CSettings& s, const SettingKey& k) { return s.*std::get<bool CSettings::*>(k.member); }
std::string& TextOf(CSettings& s, const SettingKey& k) { return s.*std::get<std::string CSettings::*>(k.member); }

void ReadNumber(CSettings& s, const SettingKey& k, int value)
{
    if (k.limit != 0 && value > k.limit) value = k.overLimit;
    if (auto* shortMember = std::get_if<unsigned short CSettings::*>(&k.member))
        s.**shortMember = static_cast<unsigned short>(value);
    else
        IntOf(s, k) = value;
}

int NumberOf(const CSettings& s, const SettingKey& k)
{
    if (auto* shortMember = std::get_if<unsigned short CSettings::*>(&k.member)) return s.**shortMember;
    return s.*std::get<int CSettings::*>(k.member);
}

// Reads one key; fontShown is false when the file's print font height is 0
// (then the details of the font keep their defaults).
void ReadKey(CSettings& s, const SettingKey& k, bool fontShown)
{
    const CIniFile& ini = s.ini;
    const bool keepDefault = k.readKeepsDefault || (k.fontDetail && !fontShown);
    switch (k.kind) {
    case KeyKind::Int: ReadNumber(s, k, keepDefault ? k.number : ini.GetInt(k.section, k.key, k.number)); break;
    case KeyKind::Flag: BoolOf(s, k) = ini.GetInt(k.section, k.key, k.number) != 0; break;
    case KeyKind::Text: {
        std::string value = keepDefault ? TextDefault(k, s) : ini.GetString(k.section, k.key, TextDefault(k, s));
        TextOf(s, k) = k.filter ? k.filter(value) : value;
        break;
    }
    case KeyKind::Switch: {
        std::string value = ini.GetString(k.section, k.key, TextDefault(k, s));
        BoolOf(s, k) = k.onUnlessOffWord ? !IEquals(value, k.offWord) : IEquals(value, k.onWord);
        break;
    }
    case KeyKind::Sequence: {
        std::string value = ini.GetString(k.section, k.key, k.text);
        TextOf(s, k) = CSettings::IsValidSequence(value, k.text) ? ToUpper(value) : std::string(k.text);
        break;
    }
    case KeyKind::FontPoints:
        // The file holds points, the font description twips (negative: the
        // character height rather than the cell height).
        IntOf(s, k) = -20 * ini.GetInt(k.section, k.key, k.number);
        break;
    case KeyKind::PrinterPreset: break;  // read on demand
    }
}

void WriteKey(CSettings& s, const SettingKey& k)
{
    CIniFile& ini = s.ini;
    if (!k.written || (k.fontDetail && s.printFontHeight == 0)) return;
    if (k.writtenOnceOn && !BoolOf(s, k) && !ini.HasKey(k.section, k.key)) return;
    switch (k.kind) {
    case KeyKind::Int: ini.SetInt(k.section, k.key, NumberOf(s, k)); break;
    case KeyKind::Flag: ini.SetInt(k.section, k.key, BoolOf(s, k) ? 1 : 0); break;
    case KeyKind::Text: ini.SetString(k.section, k.key, TextOf(s, k)); break;
    case KeyKind::Switch: ini.SetString(k.section, k.key, BoolOf(s, k) ? k.onWord : k.offWord); break;
    case KeyKind::Sequence:
        // The sequences are never changed by the program: only a missing or
        // invalid value is replaced by its default.
        if (!ini.HasKey(k.section, k.key) || !CSettings::IsValidSequence(ini.GetString(k.section, k.key, ""), k.text))
            ini.SetString(k.section, k.key, k.text);
        break;
    case KeyKind::FontPoints: ini.SetInt(k.section, k.key, std::abs(IntOf(s, k)) / 20); break;
    case KeyKind::PrinterPreset:
        // An example printer preset holding the default control sequences.
        if (!ini.HasSection(k.section)) {
            ini.SetString(k.section, "Name", "Example");
            const PrinterControls& controls = DefaultPrinterControls();
            for (int i = 0; i < kPrinterControlCount; ++i)
                ini.SetString(k.section, "String" + std::to_string(i + 1), FormatControlHex(controls[i]));
        }
        break;
    }
}
}  // namespace

void CSettings::Read(const std::string& iniPath)
{
    path = iniPath;
    ini.Load(iniPath);  // a missing file leaves every default

    const bool fontShown = ini.GetInt(kPrintFont, "Height", -8) != 0;
    for (const SettingKey& k : kKeys) ReadKey(*this, k, fontShown);

    recentFiles.clear();
    for (int i = 1; i <= kRecentCount; ++i) {
        std::string entry = ini.GetString(kRecent, "File" + std::to_string(i), "");
        if (!entry.empty()) recentFiles.push_back(RecentEntryFromFile(entry, cyrillic));
    }
}

bool CSettings::WriteAtExit(bool nameChanged)
{
    if (path.empty()) return false;
    // Keys are written one by one into the file as it is now.
    CIniFile disk;
    if (disk.Load(path)) ini = disk;

    // The recent-file list is saved first, as the framework does on exit;
    // when a project name changed, its entries may be stale and are dropped.
    ini.DeleteSection(kRecent);
    if (!nameChanged) {
        for (size_t i = 0; i < recentFiles.size() && i < static_cast<size_t>(kRecentCount); ++i)
            ini.SetString(kRecent, "File" + std::to_string(i + 1), RecentEntryToFile(recentFiles[i], cyrillic));
    }

    for (const SettingKey& k : kKeys) WriteKey(*this, k);

    fsx::MakeDirectories(fsx::DirName(path));
    return ini.Save(path);
}

int CSettings::WriteLptPort(int n)
{
    lptPort = n;
    ini.SetInt(kConfiguration, kLptPortKey, n);
    if (!path.empty()) {
        CIniFile disk;
        disk.Load(path);
        disk.SetInt(kConfiguration, kLptPortKey, n);
        fsx::MakeDirectories(fsx::DirName(path));
        disk.Save(path);
    }
    return 0;
}

std::string CSettings::ComDevice(int n) const
{
    std::string dev = ini.GetString("Ports", "COM" + std::to_string(n), "");
    return dev.empty() ? "/dev/ttyS" + std::to_string(n - 1) : dev;
}

void CSettings::SetComDevice(int n, const std::string& device)
{
    const std::string key = "COM" + std::to_string(n);
    const bool isDefault = device.empty() || device == "/dev/ttyS" + std::to_string(n - 1);
    auto apply = [&](CIniFile& file) {
        if (isDefault) file.DeleteKey("Ports", key);
        else file.SetString("Ports", key, device);
    };
    apply(ini);
    if (!path.empty()) {
        CIniFile disk;
        disk.Load(path);
        apply(disk);
        fsx::MakeDirectories(fsx::DirName(path));
        disk.Save(path);
    }
}

std::string CSettings::LptDevice(int n) const
{
    std::string dev = ini.GetString("Ports", "LPT" + std::to_string(n), "");
    return dev.empty() ? "/dev/lp" + std::to_string(n - 1) : dev;
}

void CSettings::AddRecentFile(const std::string& entry)
{
    if (entry.empty()) return;
    for (size_t i = 0; i < recentFiles.size(); ++i) {
        if (IEquals(recentFiles[i], entry)) {
            recentFiles.erase(recentFiles.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    recentFiles.insert(recentFiles.begin(), entry);
    if (recentFiles.size() > static_cast<size_t>(kRecentCount)) recentFiles.resize(kRecentCount);
}

std::string DefaultSettingsPath(const std::string& exeDir)
{
    const char* env = std::getenv("PX920WIN_INI");
    if (env && *env) return env;
    const std::string name = "PX920Win.ini";
    if (!exeDir.empty()) {
        std::string dir = fsx::WithSlash(exeDir);
        if (access(dir.c_str(), W_OK) == 0 || fsx::IsRegularFile(dir + name)) return dir + name;
    }
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string config = xdg && *xdg ? fsx::WithSlash(xdg) : HomeDirectory() + ".config/";
    return config + "px920win/" + name;
}

std::string RecentFileEntry(const std::string& directory, const std::string& projectName)
{
    std::string name = TrimRight(projectName);
    for (char& c : name)
        if (c == '\\' || c == '/') c = ' ';
    return directory + name;
}
