/*
 * Tests CSettings reading PX920Win.ini and writing it at exit, always through a real file.
 * SettingsFixture writes the given text, sets the locale callback and then calls Read; Written
 * calls WriteAtExit and loads the result again with CIniFile. The tests cover defaults, clamping
 * and validation of read values, key order and exact bytes at exit, the recent-file list and its
 * encodings, port devices, and the choice of the settings path from the environment. usMeasurement
 * must be set before Read, because the default Units depends on it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "app/Settings.h"
#include "../util/TempDir.h"

namespace {
// This locale callback reports US measurement, which makes inches the Units default.
bool UsLocale() { return true; }
bool MetricLocale() { return false; }

// Reads settings from the given file text through a real file.
struct SettingsFixture {
    TempDir dir;
    CSettings s;
    explicit SettingsFixture(const std::string& text, bool usLocale = false)
    {
        dir.WriteText("PX920Win.ini", text);
        // This is set before Read, because the Units default is decided while reading.
        s.usMeasurement = usLocale ? &UsLocale : &MetricLocale;
        s.Read(dir / "PX920Win.ini");
    }
    CIniFile Written(bool nameChanged = false)
    {
        // WriteAtExit writes back to the same path that was read. nameChanged decides whether the
        // recent-file list is dropped.
        EXPECT_TRUE(s.WriteAtExit(nameChanged));
        CIniFile ini;
        EXPECT_TRUE(ini.Load(dir / "PX920Win.ini"));
        return ini;
    }
};

// Sets an environment variable for the scope and restores it afterwards.
class ScopedEnv {
public:
    // The old value is saved before the variable is changed, and a null value unsets the variable.
    // Only the name pointer is kept, so it must outlive the object; here it is always a literal.
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv()
    {
        // Restores the earlier value, or unsets the variable if there was none before.
        if (m_old) setenv(m_name, m_old->c_str(), 1);
        else unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};
}  // namespace

TEST(Settings, EmptyFileGivesTheDefaults)
{
    // HOME is fixed so that the default last project path is known: HOME plus a slash.
    ScopedEnv home("HOME", "/home/tester");
    SettingsFixture f("");
    const CSettings& s = f.s;
    EXPECT_EQ(s.comPort, 1);
    EXPECT_EQ(s.lptPort, 1);
    EXPECT_EQ(s.projectExtension, "920");
    EXPECT_TRUE(s.online);
    EXPECT_FALSE(s.oldFirmware);
    EXPECT_FALSE(s.cyrillic);
    EXPECT_EQ(s.fontStandard, "Courier New");
    EXPECT_EQ(s.fontCyrillic, "Courier New Cyr");
    EXPECT_EQ(s.fontHeight, 15);
    EXPECT_EQ(s.maxDwNumber, 255);
    EXPECT_EQ(s.editSequence, "WSCBV");
    EXPECT_EQ(s.listSequence, "VSWCB");
    EXPECT_EQ(s.helpFileName, "PX920Win.htm");
    EXPECT_EQ(s.lastProjectPath, "/home/tester/");
    EXPECT_FALSE(s.autoSize);
    EXPECT_EQ(s.minRowCount, 5);
    EXPECT_EQ(s.maxRowCount, 30);
    EXPECT_EQ(s.reportHeight, 20);
    EXPECT_EQ(s.leftMargin, 1800);
    EXPECT_EQ(s.topMargin, 1440);
    EXPECT_EQ(s.rightMargin, 1800);
    EXPECT_EQ(s.bottomMargin, 1440);
    EXPECT_EQ(s.pageWidth, 11900);
    EXPECT_EQ(s.pageHeight, 16832);
    EXPECT_TRUE(s.metric);
    EXPECT_EQ(s.printFontHeight, 160);  // -20 * -8 points
    EXPECT_EQ(s.printFontWeight, 0);
    EXPECT_EQ(s.printFontCharSet, 1);
    EXPECT_EQ(s.printFontPitchAndFamily, 1);
    EXPECT_EQ(s.printFontFaceName, "Courier New");
    EXPECT_EQ(s.prommerType, 0);
    EXPECT_EQ(s.cardType, 0);
    EXPECT_TRUE(s.recentFiles.empty());
}

// The preview setting appears once it was turned on and stays then, also
// when turned off again; a file without it is written as before.
TEST(Settings, PicturesInPreviewIsWrittenOnceOn)
{
    struct Case {
        const char* file;
        bool on;
        const char* written;  // "" for no key
    };
    // Each case holds the file text, the value set before exit, and the value expected on disk.
    const Case cases[] = {
        {"", false, ""},
        {"", true, "1"},
        {"[ReportSettings]\nPicturesInPreview=1\n", false, "0"},
        {"[ReportSettings]\nPicturesInPreview=0\n", false, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        SettingsFixture f(c.file);
        f.s.picturesInPreview = c.on;
        CIniFile ini = f.Written();
        EXPECT_EQ(ini.GetString("ReportSettings", "PicturesInPreview", ""), c.written);
    }
    // Reading PicturesInPreview=1 turns the option on.
    SettingsFixture on("[ReportSettings]\nPicturesInPreview=1\n");
    EXPECT_TRUE(on.s.picturesInPreview);
}

TEST(Settings, ExitWritesEveryKeyOfAnEmptyFile)
{
    SettingsFixture f("");
    CIniFile ini = f.Written();
    // Each section's keys must appear in exactly this order. Recent File List is absent because
    // the list is empty.
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"Font", {"Standard", "Cyrillic", "Height"}},
        {"Configuration", {"ComPort", "LptPort", "ProjectExtension", "Connect", "PX920 Firmware", "Charset"}},
        {"PX920 Settings", {"MAX DW Number", "EditSequence", "ListSequence"}},
        {"Printer1", {"Name", "String1", "String2", "String3", "String4", "String5", "String6", "String7", "String8",
                      "String9", "String10", "String11"}},
        {"Help", {"File Name"}},
        {"Project", {"Last project path"}},
        {"ReportSettings", {"AutoSize", "MinRowCount", "MaxRowCount", "Height"}},
        {"PrintSettings",
         {"LeftMargin", "TopMargin", "RightMargin", "BottomMargin", "PageWidth", "PageHeight", "Units"}},
        {"PrintFont", {"Height", "Weight", "Italic", "Underline", "PitchAndFamily", "CharSet", "FaceName"}},
    };
    for (const auto& [section, keys] : expected) {
        SCOPED_TRACE(section);
        EXPECT_EQ(ini.Keys(section), keys);
    }
    EXPECT_EQ(ini.GetString("Configuration", "Connect", ""), "Online");
    EXPECT_EQ(ini.GetString("Configuration", "PX920 Firmware", ""), ">=V3.6");
    EXPECT_EQ(ini.GetString("Configuration", "Charset", ""), "Standard");
    EXPECT_EQ(ini.GetString("PrintSettings", "Units", ""), "METRIC");
    EXPECT_EQ(ini.GetString("PrintFont", "Height", ""), "8");
    EXPECT_EQ(ini.GetString("ReportSettings", "AutoSize", ""), "0");
    EXPECT_EQ(ini.GetString("Printer1", "Name", ""), "Example");
    // Every byte as "%02X ", the blank after the last one included.
    std::string text = f.dir.ReadText("PX920Win.ini");
    // Each expected line is bracketed by newlines, so only a whole line matches.
    for (const char* line : {"\nString1=1B 45 \n", "\nString2=0D \n", "\nString3=0A \n", "\nString4=0D \n",
                             "\nString5=1B 28 73 31 42 \n", "\nString6=1B 28 73 30 42 \n", "\nString7=1B 26 64 44 \n",
                             "\nString8=1B 26 64 40 \n", "\nString9=1B 26 6B 30 53 \n", "\nString10=1B 26 6B 34 53 \n",
                             "\nString11=1B 26 6B 32 53 \n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    EXPECT_FALSE(ini.HasSection("Recent File List"));

    // Read back, the written file gives the same values.
    CSettings again;
    again.usMeasurement = &UsLocale;  // Units is in the file now: the locale no longer matters
    again.Read(f.dir / "PX920Win.ini");
    EXPECT_TRUE(again.metric);
    // The file height h is read as -20 * h, so Height=8 gives -160, while the empty file gave +160
    // (see 553).
    EXPECT_EQ(again.printFontHeight, -160);
    EXPECT_EQ(again.editSequence, "WSCBV");
}

TEST(Settings, RowCountsAreClamped)
{
    struct Case {
        const char* key;
        int value;
        int expected;
    } cases[] = {
        {"MinRowCount", 31, 5}, {"MinRowCount", 30, 30}, {"MinRowCount", 3, 3},
        {"MaxRowCount", 31, 30}, {"MaxRowCount", 30, 30}, {"MaxRowCount", 12, 12},
        {"Height", 40, 30}, {"Height", 30, 30}, {"Height", 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + std::to_string(c.value));
        SettingsFixture f(std::string("[ReportSettings]\n") + c.key + "=" + std::to_string(c.value) + "\n");
        int got = std::string(c.key) == "MinRowCount"   ? f.s.minRowCount
                  : std::string(c.key) == "MaxRowCount" ? f.s.maxRowCount
                                                        : f.s.reportHeight;
        EXPECT_EQ(got, c.expected);
    }
}

TEST(Settings, SequencesAreValidated)
{
    struct Case {
        const char* edit;
        const char* expectedEdit;
        const char* list;
        const char* expectedList;
    } cases[] = {
        {"vbcsw", "VBCSW", "bcwsv", "BCWSV"},  // other order and lower case: used in upper case
        {"WSCB", "WSCBV", "VSWC", "VSWCB"},      // one letter missing
        {"WSCBX", "WSCBV", "VSWCX", "VSWCB"},    // one letter replaced
        {"WSCBVV", "WSCBV", "VVSWCB", "VSWCB"},  // too long
        {"WSCBB", "WSCBV", "VSWCC", "VSWCB"},    // a letter twice instead of another
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        SettingsFixture f(std::string("[PX920 Settings]\nEditSequence=") + c.edit + "\nListSequence=" + c.list + "\n");
        EXPECT_EQ(f.s.editSequence, c.expectedEdit);
        EXPECT_EQ(f.s.listSequence, c.expectedList);
    }
}

TEST(Settings, ExitRepairsOnlyInvalidSequences)
{
    // In memory the edit sequence becomes upper case, but on disk the valid lower-case text stays.
    // Only the invalid list sequence is replaced.
    SettingsFixture f("[PX920 Settings]\nEditSequence=vbcsw\nListSequence=VSWCX\n");
    CIniFile ini = f.Written();
    EXPECT_EQ(ini.GetString("PX920 Settings", "EditSequence", ""), "vbcsw");  // valid: left as it is
    EXPECT_EQ(ini.GetString("PX920 Settings", "ListSequence", ""), "VSWCB");
}

TEST(Settings, StringOptionsFallBackToTheirDocumentedMeaning)
{
    struct Case {
        const char* connect;
        bool online;
        const char* firmware;
        bool oldFirmware;
        const char* charset;
        bool cyrillic;
    } cases[] = {
        {"offline", false, "<v3.6", true, "cyrillic", true},
        {"OFFLINE", false, "<V3.6", true, "CYRILLIC", true},
        {"Aus", true, "V3.5", false, "Kyrillisch", false},
        {"Offline ", false, ">=V3.6", false, "Standard", false},  // trailing blanks are not part of a value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.connect);
        SettingsFixture f(std::string("[Configuration]\nConnect=") + c.connect + "\nPX920 Firmware=" + c.firmware +
                          "\nCharset=" + c.charset + "\n");
        EXPECT_EQ(f.s.online, c.online);
        EXPECT_EQ(f.s.oldFirmware, c.oldFirmware);
        EXPECT_EQ(f.s.cyrillic, c.cyrillic);
        CIniFile ini = f.Written();
        EXPECT_EQ(ini.GetString("Configuration", "Connect", ""), c.online ? "Online" : "Offline");
        EXPECT_EQ(ini.GetString("Configuration", "PX920 Firmware", ""), c.oldFirmware ? "<V3.6" : ">=V3.6");
        EXPECT_EQ(ini.GetString("Configuration", "Charset", ""), c.cyrillic ? "Cyrillic" : "Standard");
    }
}

TEST(Settings, ProjectExtensionIsOneOfTheTwo)
{
    struct Case {
        const char* value;
        const char* expected;
    } cases[] = {{"SYS", "SYS"}, {"sys", "SYS"}, {"920", "920"}, {"../x", "920"}, {"TXT", "920"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        SettingsFixture f(std::string("[Configuration]\nProjectExtension=") + c.value + "\n");
        EXPECT_EQ(f.s.projectExtension, c.expected);
    }
}

TEST(Settings, UnitsDefaultFollowsTheLocale)
{
    // Without a Units key, the default is metric unless the locale is US. A Units key overrides
    // the locale: "metric" reads as metric and "Zoll" as not metric.
    EXPECT_FALSE(SettingsFixture("", true).s.metric);
    EXPECT_TRUE(SettingsFixture("", false).s.metric);
    EXPECT_TRUE(SettingsFixture("[PrintSettings]\nUnits=metric\n", true).s.metric);
    EXPECT_FALSE(SettingsFixture("[PrintSettings]\nUnits=Zoll\n", false).s.metric);

    SettingsFixture us("", true);
    // Under a US locale the default is written as INCHES.
    EXPECT_EQ(us.Written().GetString("PrintSettings", "Units", ""), "INCHES");
}

TEST(Settings, PrintFont)
{
    {
        // The 40-character face name is cut to 31 characters, and PitchAndFamily 2 is read as 1.
        SettingsFixture f("[PrintFont]\nHeight=10\nWeight=700\nItalic=1\nPitchAndFamily=2\nCharSet=0\nFaceName=" +
                          std::string(40, 'F') + "\n");
        EXPECT_EQ(f.s.printFontHeight, -200);
        EXPECT_EQ(f.s.printFontWeight, 700);
        EXPECT_EQ(f.s.printFontItalic, 1);
        EXPECT_EQ(f.s.printFontCharSet, 0);
        EXPECT_EQ(f.s.printFontPitchAndFamily, 1);  // always fixed pitch
        EXPECT_EQ(f.s.printFontFaceName, std::string(31, 'F'));
        CIniFile ini = f.Written();
        // The in-memory height -200 is written back as -200 / -20 = 10.
        EXPECT_EQ(ini.GetInt("PrintFont", "Height", 0), 10);
        EXPECT_EQ(ini.GetInt("PrintFont", "Weight", 0), 700);
        EXPECT_EQ(ini.GetInt("PrintFont", "PitchAndFamily", 0), 1);
    }
    {
        // Height 0: the default font; the other keys are neither read nor written.
        SettingsFixture f("[PrintFont]\nHeight=0\nWeight=700\nFaceName=Arial\n");
        EXPECT_EQ(f.s.printFontHeight, 0);
        EXPECT_EQ(f.s.printFontWeight, 0);
        EXPECT_EQ(f.s.printFontFaceName, "Courier New");
        // The file is emptied before exit, so every PrintFont key on disk comes from this write,
        // and there is only Height.
        f.dir.WriteText("PX920Win.ini", "");
        CIniFile ini = f.Written();
        EXPECT_EQ(ini.Keys("PrintFont"), std::vector<std::string>{"Height"});
        EXPECT_EQ(ini.GetInt("PrintFont", "Height", -1), 0);
    }
}

TEST(Settings, Printer1IsCreatedOnlyWhenMissing)
{
    // The lower-case section name still counts as Printer1, so no defaults are added: the section
    // keeps its two keys and its name.
    SettingsFixture f("[printer1]\nName=Mine\nString1=1B \n");
    CIniFile ini = f.Written();
    EXPECT_EQ(ini.GetString("Printer1", "Name", ""), "Mine");
    EXPECT_EQ(ini.Keys("Printer1").size(), 2u);
}

TEST(Settings, RecentFileList)
{
    SettingsFixture f("[Recent File List]\nFile1=/p/a/Alpha\nFile2=/p/b/Beta\n");
    EXPECT_EQ(f.s.recentFiles, (std::vector<std::string>{"/p/a/Alpha", "/p/b/Beta"}));
    f.s.AddRecentFile("/p/c/Gamma");
    f.s.AddRecentFile("/p/d/Delta");
    // The duplicate is found without regard to case, and the new spelling replaces the old entry.
    f.s.AddRecentFile("/P/B/BETA");  // the same entry ignoring case moves to the front
    f.s.AddRecentFile("/p/e/Eps");
    // The newest entry comes first, and none of the four is dropped.
    EXPECT_EQ(f.s.recentFiles, (std::vector<std::string>{"/p/e/Eps", "/P/B/BETA", "/p/d/Delta", "/p/c/Gamma"}));

    // With the name unchanged, the entries are written as File1 to File4 in list order.
    CIniFile kept = f.Written(false);
    EXPECT_EQ(kept.Keys("Recent File List"), (std::vector<std::string>{"File1", "File2", "File3", "File4"}));
    EXPECT_EQ(kept.GetString("Recent File List", "File2", ""), "/P/B/BETA");

    // A changed project name drops the whole section: its entries end with old names.
    CIniFile dropped = f.Written(true);
    EXPECT_FALSE(dropped.HasSection("Recent File List"));
}

// The file is UTF-8 for every other tool; files of earlier versions (Latin-1,
// or a UTF-8 directory with a Latin-1 project name on one line) still read.
// In memory a recent entry is a UTF-8 directory and a name in display bytes.
TEST(Settings, FileIsUtf8AndLatin1StillReads)
{
    const std::string dirUtf8 = "/home/anw/B\xC3\xBCro/";      // "Büro/" in UTF-8
    const std::string nameDisplay = "Kl\xE4r S\xFC" "d";        // "Klär Süd" in display bytes
    const std::string nameUtf8 = "Kl\xC3\xA4r S\xC3\xBC" "d";
    const std::string lastUtf8 = "/home/anw/Pr\xC3\xBC" "fung/";
    const std::string lastLatin1 = "/home/anw/Pr\xFC" "fung/";
    struct Case {
        const char* what;
        std::string file;
    } cases[] = {
        {"UTF-8", "[Recent File List]\nFile1=" + dirUtf8 + nameUtf8 + "\n[Project]\nLast project path=" + lastUtf8 + "\n"},
        {"Latin-1", "[Recent File List]\nFile1=/home/anw/B\xFCro/" + nameDisplay + "\n[Project]\nLast project path=" + lastLatin1 + "\n"},
        {"UTF-8 directory, Latin-1 name", "[Recent File List]\nFile1=" + dirUtf8 + nameDisplay + "\n[Project]\nLast project path=" + lastUtf8 + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsFixture f(c.file);
        ASSERT_EQ(f.s.recentFiles.size(), 1u);
        // Whatever the file's encoding, memory holds a UTF-8 directory followed by the name in
        // display bytes.
        EXPECT_EQ(f.s.recentFiles[0], dirUtf8 + nameDisplay);
        EXPECT_EQ(f.s.lastProjectPath, lastUtf8);

        f.Written();
        std::string text = f.dir.ReadText("PX920Win.ini");
        EXPECT_NE(text.find("File1=" + dirUtf8 + nameUtf8 + "\n"), std::string::npos) << text;
        EXPECT_NE(text.find("Last project path=" + lastUtf8 + "\n"), std::string::npos) << text;
        // No single 0xFC byte may remain, so both Latin-1 inputs were rewritten as UTF-8.
        EXPECT_EQ(text.find('\xFC'), std::string::npos) << "Latin-1 byte left in the file";
    }

    // A project opened now is written in UTF-8 and read back as it was.
    SettingsFixture f("");
    f.s.AddRecentFile(RecentFileEntry(dirUtf8, nameDisplay));
    f.Written();
    EXPECT_NE(f.dir.ReadText("PX920Win.ini").find("File1=" + dirUtf8 + nameUtf8 + "\n"), std::string::npos);
    CSettings back;
    back.usMeasurement = &MetricLocale;
    back.Read(f.dir / "PX920Win.ini");
    EXPECT_EQ(back.recentFiles, std::vector<std::string>{dirUtf8 + nameDisplay});
}

TEST(Settings, RecentFileEntryReplacesSeparatorsInTheName)
{
    // '/' and '\' in the name become blanks and trailing blanks are dropped, so "Anlage 1/2\3
    // " becomes "Anlage 1 2 3".
    EXPECT_EQ(RecentFileEntry("/data/proj/", "Anlage 1/2\\3      "), "/data/proj/Anlage 1 2 3");
    EXPECT_EQ(RecentFileEntry("/data/proj/", "Name"), "/data/proj/Name");
    // The directory is what lies before the last '/'.
    std::string entry = RecentFileEntry("/data/proj/", "A/B");
    // The separators in the name were replaced, so the last '/' is the directory's own.
    EXPECT_EQ(entry.substr(0, entry.rfind('/') + 1), "/data/proj/");
}

TEST(Settings, ExitKeepsKeysWrittenMeanwhile)
{
    SettingsFixture f("[Configuration]\nComPort=2\n");
    // The file changes on disk after Read. At exit ComPort comes from memory (3) and the added
    // Printer2 section is kept.
    f.dir.WriteText("PX920Win.ini", "[Configuration]\nComPort=2\n[Printer2]\nName=Added\n");
    f.s.comPort = 3;
    CIniFile ini = f.Written();
    EXPECT_EQ(ini.GetInt("Configuration", "ComPort", 0), 3);
    EXPECT_EQ(ini.GetString("Printer2", "Name", ""), "Added");
}

TEST(Settings, LptPortIsWrittenAtOnce)
{
    SettingsFixture f("");
    // WriteLptPort returns 0 here and writes the file at once, without WriteAtExit.
    EXPECT_EQ(f.s.WriteLptPort(3), 0);
    EXPECT_EQ(f.s.ReadLptPort(), 3);
    CIniFile ini;
    ASSERT_TRUE(ini.Load(f.dir / "PX920Win.ini"));
    EXPECT_EQ(ini.GetInt("Configuration", "LptPort", 0), 3);
}

TEST(Settings, PortDevices)
{
    SettingsFixture f("[Ports]\nCOM2=/dev/pts/7\nLPT1=/dev/usb/lp0\n");
    // A port without a key maps to device number n - 1: COM1 gives ttyS0, COM4 gives ttyS3, and
    // LPT2 gives lp1.
    EXPECT_EQ(f.s.ComDevice(1), "/dev/ttyS0");
    EXPECT_EQ(f.s.ComDevice(2), "/dev/pts/7");
    EXPECT_EQ(f.s.ComDevice(4), "/dev/ttyS3");
    EXPECT_EQ(f.s.LptDevice(1), "/dev/usb/lp0");
    EXPECT_EQ(f.s.LptDevice(2), "/dev/lp1");
}

TEST(Settings, ChosenComDeviceIsWrittenAtOnceAndSurvivesTheExit)
{
    SettingsFixture f("[Ports]\nCOM2=/dev/pts/7\nLPT1=/dev/usb/lp0\n");
    f.s.SetComDevice(1, "/dev/serial/by-id/usb-Adapter_A1-if00-port0");
    // /dev/ttyS1 is COM2's default (2 - 1 = 1), so the earlier COM2 key is removed rather than
    // written.
    f.s.SetComDevice(2, "/dev/ttyS1");  // the default: no key is needed
    EXPECT_EQ(f.s.ComDevice(1), "/dev/serial/by-id/usb-Adapter_A1-if00-port0");
    EXPECT_EQ(f.s.ComDevice(2), "/dev/ttyS1");
    CIniFile disk;
    ASSERT_TRUE(disk.Load(f.dir / "PX920Win.ini"));
    EXPECT_EQ(disk.GetString("Ports", "COM1", ""), "/dev/serial/by-id/usb-Adapter_A1-if00-port0");
    EXPECT_FALSE(disk.HasKey("Ports", "COM2"));
    EXPECT_EQ(disk.GetString("Ports", "LPT1", ""), "/dev/usb/lp0");
    // The exit rewrites the file as it is on disk: the choice stays.
    CIniFile ini = f.Written();
    EXPECT_EQ(ini.GetString("Ports", "COM1", ""), "/dev/serial/by-id/usb-Adapter_A1-if00-port0");
}

TEST(Settings, DefaultSettingsPath)
{
    TempDir dir;
    {
        // PX920WIN_INI decides the path before anything else.
        ScopedEnv ini("PX920WIN_INI", (dir / "custom.ini").c_str());
        EXPECT_EQ(DefaultSettingsPath(dir.Path()), dir / "custom.ini");
    }
    ScopedEnv noIni("PX920WIN_INI", nullptr);
    ScopedEnv xdg("XDG_CONFIG_HOME", (dir / "config").c_str());
    // A writable executable directory holds the file.
    EXPECT_EQ(DefaultSettingsPath(dir.Path()), dir / "PX920Win.ini");
    // Elsewhere (here: a directory that cannot be written because it does not exist).
    std::string expected = dir / "config/px920win/PX920Win.ini";
    // A missing executable folder cannot be written, so the path falls back to the px920win folder
    // below XDG_CONFIG_HOME.
    EXPECT_EQ(DefaultSettingsPath(dir / "missing/bin/"), expected);

    // Writing there creates the directory.
    CSettings s;
    s.usMeasurement = &MetricLocale;
    s.Read(expected);
    // Writing creates the missing config folder.
    ASSERT_TRUE(s.WriteAtExit(false));
    CIniFile back;
    EXPECT_TRUE(back.Load(expected));
    EXPECT_TRUE(back.HasSection("Configuration"));
}

// Every key set away from its default, written over a file with a foreign
// section, an invalid sequence and Latin-1 bytes: the bytes must stay as the
// exit always wrote them (key order, number forms, the PrintFont rule).
TEST(Settings, ExitWritesTheSameBytesAsEver)
{
    struct Case {
        const char* what;
        bool nameChanged;
        int printFontHeight;
        std::string expected;
    } cases[] = {
        {"all keys", false, -240,
         "[Ports]\n"
         "COM3=/dev/ttyUSB0\n"
         "[PX920 Settings]\n"
         "EditSequence=WSCBV\n"
         "ListSequence=vswcb\n"
         "MAX DW Number=1000\n"
         "[Project]\n"
         "Last project path=/home/anw/Projekte/\n"
         "[Recent File List]\n"
         "File1=/p/a/Alpha\n"
         "File2=/p/b/Kl\xC3\xA4r\n"
         "[Font]\n"
         "Standard=DejaVu Sans Mono\n"
         "Cyrillic=DejaVu Sans Mono Cyr\n"
         "Height=17\n"
         "[Configuration]\n"
         "ComPort=3\n"
         "LptPort=2\n"
         "ProjectExtension=SYS\n"
         "Connect=Offline\n"
         "PX920 Firmware=<V3.6\n"
         "Charset=Standard\n"
         "[Printer1]\n"
         "Name=Example\n"
         "String1=1B 45 \n"
         "String2=0D \n"
         "String3=0A \n"
         "String4=0D \n"
         "String5=1B 28 73 31 42 \n"
         "String6=1B 28 73 30 42 \n"
         "String7=1B 26 64 44 \n"
         "String8=1B 26 64 40 \n"
         "String9=1B 26 6B 30 53 \n"
         "String10=1B 26 6B 34 53 \n"
         "String11=1B 26 6B 32 53 \n"
         "[Help]\n"
         "File Name=Hilfe.htm\n"
         "[ReportSettings]\n"
         "AutoSize=1\n"
         "MinRowCount=7\n"
         "MaxRowCount=25\n"
         "Height=12\n"
         "[PrintSettings]\n"
         "LeftMargin=1000\n"
         "TopMargin=1100\n"
         "RightMargin=1200\n"
         "BottomMargin=1300\n"
         "PageWidth=12240\n"
         "PageHeight=15840\n"
         "Units=INCHES\n"
         "[PrintFont]\n"
         "Height=12\n"
         "Weight=700\n"
         "Italic=1\n"
         "Underline=1\n"
         "PitchAndFamily=1\n"
         "CharSet=0\n"
         "FaceName=Liberation Mono\n"},
        {"name changed, default print font", true, 0,
         "[Ports]\n"
         "COM3=/dev/ttyUSB0\n"
         "[PX920 Settings]\n"
         "EditSequence=WSCBV\n"
         "ListSequence=vswcb\n"
         "MAX DW Number=1000\n"
         "[Project]\n"
         "Last project path=/home/anw/Projekte/\n"
         "[Font]\n"
         "Standard=DejaVu Sans Mono\n"
         "Cyrillic=DejaVu Sans Mono Cyr\n"
         "Height=17\n"
         "[Configuration]\n"
         "ComPort=3\n"
         "LptPort=2\n"
         "ProjectExtension=SYS\n"
         "Connect=Offline\n"
         "PX920 Firmware=<V3.6\n"
         "Charset=Standard\n"
         "[Printer1]\n"
         "Name=Example\n"
         "String1=1B 45 \n"
         "String2=0D \n"
         "String3=0A \n"
         "String4=0D \n"
         "String5=1B 28 73 31 42 \n"
         "String6=1B 28 73 30 42 \n"
         "String7=1B 26 64 44 \n"
         "String8=1B 26 64 40 \n"
         "String9=1B 26 6B 30 53 \n"
         "String10=1B 26 6B 34 53 \n"
         "String11=1B 26 6B 32 53 \n"
         "[Help]\n"
         "File Name=Hilfe.htm\n"
         "[ReportSettings]\n"
         "AutoSize=1\n"
         "MinRowCount=7\n"
         "MaxRowCount=25\n"
         "Height=12\n"
         "[PrintSettings]\n"
         "LeftMargin=1000\n"
         "TopMargin=1100\n"
         "RightMargin=1200\n"
         "BottomMargin=1300\n"
         "PageWidth=12240\n"
         "PageHeight=15840\n"
         "Units=INCHES\n"
         "[PrintFont]\n"
         "Height=0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The base file has a foreign Ports section, an invalid EditSequence, a valid lower-case
        // ListSequence and a Latin-1 path. The expected text keeps the file's sections and keys
        // first, in their order, and appends the rest. The invalid sequence is repaired, and the
        // path is taken from memory.
        SettingsFixture f("[Ports]\nCOM3=/dev/ttyUSB0\n[PX920 Settings]\nEditSequence=XX\nListSequence=vswcb\n"
                          "[Project]\nLast project path=/home/anw/Pr\xFC" "fung/\n");
        CSettings& s = f.s;
        s.comPort = 3;
        s.lptPort = 2;
        s.projectExtension = "SYS";
        s.online = false;
        s.oldFirmware = true;
        s.cyrillic = false;
        s.fontStandard = "DejaVu Sans Mono";
        s.fontCyrillic = "DejaVu Sans Mono Cyr";
        s.fontHeight = 17;
        s.maxDwNumber = 1000;
        s.helpFileName = "Hilfe.htm";
        s.lastProjectPath = "/home/anw/Projekte/";
        s.autoSize = true;
        s.minRowCount = 7;
        s.maxRowCount = 25;
        s.reportHeight = 12;
        s.leftMargin = 1000;
        s.topMargin = 1100;
        s.rightMargin = 1200;
        s.bottomMargin = 1300;
        s.pageWidth = 12240;
        s.pageHeight = 15840;
        s.metric = false;
        // -240 is written as Height=12 (-240 / -20). Height 0 writes only the Height key.
        s.printFontHeight = c.printFontHeight;
        s.printFontWeight = 700;
        s.printFontItalic = 1;
        s.printFontUnderline = 1;
        s.printFontCharSet = 0;
        s.printFontFaceName = "Liberation Mono";
        // The Latin-1 byte in the second name must come out as UTF-8 in the file.
        s.recentFiles = {"/p/a/Alpha", "/p/b/Kl\xE4r"};
        // With nameChanged set, the second case writes no Recent File List section.
        ASSERT_TRUE(s.WriteAtExit(c.nameChanged));
        std::string text = f.dir.ReadText("PX920Win.ini");
        EXPECT_EQ(text, c.expected);
    }
}
