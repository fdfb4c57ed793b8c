// The rules of the system data list's property pages, without a window.
#include <gtest/gtest.h>

#include <memory>

#include "app/IniFile.h"
#include "sysdata/SdatPageRules.h"
#include "sysdata/SystemdatenListe.h"
#include "util/Charset.h"
#include "util/Strings.h"

namespace {
// A new list outside any project, with the values a new list holds.
std::unique_ptr<CSystemdatenListe> Fresh()
{
    auto list = std::make_unique<CSystemdatenListe>(nullptr, "SDAT.920");
    list->SetDefaults();
    return list;
}
}  // namespace

TEST(SdatPageRules, DprLengthAndLanguageItems)
{
    struct Case {
        unsigned stored;
        int index;
        unsigned afterOk;
    };
    // "126 Byte" stands for 128; any length the list does not offer shows and stores 256.
    for (Case c : {Case{32, 0, 32}, Case{64, 1, 64}, Case{128, 2, 128}, Case{100, 3, 256}, Case{256, 3, 256}}) {
        // DprIndex maps a stored length to a list item and DprLengthOf maps the item back, so the
        // pair gives what OK would store. For example, 100 goes to item 3, which stores 256.
        EXPECT_EQ(DprIndex(c.stored), c.index) << c.stored;
        EXPECT_EQ(DprLengthOf(DprIndex(c.stored)), c.afterOk) << c.stored;
    }
    EXPECT_EQ(DprItems()[2], "126 Byte");
    // 'X' is no known language letter and falls back to item 0, so the reverse lookup is checked
    // only for the other letters.
    for (auto [letter, index] : {std::pair{'D', 0}, std::pair{'E', 1}, std::pair{'F', 2}, std::pair{'K', 3}, std::pair{'X', 0}}) {
        EXPECT_EQ(LanguageIndex(letter), index) << letter;
        if (letter != 'X') {
            EXPECT_EQ(LanguageOf(index), letter);
        }
    }
}

TEST(SdatPageRules, TransferAreaNeedsADataWordOnceEitherIsSet)
{
    struct Case {
        std::string db, dw;
        int control;
        std::string message;
        int storedDw;
    };
    // Control 0 with an empty message means the form passes. A storedDw of -1 marks a case that is
    // not applied.
    const Case cases[] = {
        {"0", "50", 0, "", 0},        // no transfer area: the data word is not kept
        {"0", "0", 0, "", 0},
        {"20", "20", 0, "", 20},
        {"255", "199", 0, "", 199},
        {"0", "5", sdatctl::Dw, MsgIntegerRange(20, 199), -1},
        {"20", "0", sdatctl::Dw, MsgIntegerRange(20, 199), -1},
        {"256", "20", sdatctl::Db, MsgIntegerRange(0, 255), -1},
        {"1", "x", sdatctl::Dw, MsgNotAnInteger(), -1},
    };
    for (const Case& c : cases) {
        auto owned = Fresh();
        CSystemdatenListe& list = *owned;
        SdatAllgForm f = SdatAllgFormFrom(list);
        f.db = c.db;
        f.dw = c.dw;
        // The first failing field decides both the control and the message. With DB "1" and DW
        // "x", the DW field is reported as not an integer.
        DialogCheck check = CheckSdatAllgForm(f);
        EXPECT_EQ(check.control, c.control) << c.db << "/" << c.dw;
        EXPECT_EQ(check.message, c.message) << c.db << "/" << c.dw;
        if (c.storedDw >= 0) {
            ApplySdatAllgForm(list, f);
            EXPECT_EQ(list.m_transferDw, c.storedDw) << c.db << "/" << c.dw;
        }
    }
}

TEST(SdatPageRules, ProjectNameIsStoredPaddedAndReportedWhenChanged)
{
    auto owned = Fresh();
        CSystemdatenListe& list = *owned;
    // The name is stored padded to 32 characters, and the form shows it without the padding.
    list.m_projectName = PadRight("Anlage", 32);
    SdatAllgForm f = SdatAllgFormFrom(list);
    EXPECT_EQ(f.projectName, "Anlage");
    // Applying the unchanged name reports no change. The new name below reports one and is stored
    // padded again.
    EXPECT_FALSE(ApplySdatAllgForm(list, f));
    f.projectName = "Klärwerk Nord";
    EXPECT_TRUE(ApplySdatAllgForm(list, f));
    EXPECT_EQ(list.m_projectName, PadRight("Klärwerk Nord", 32));
    // 33 characters is one more than the 32 the field holds.
    f.projectName = std::string(33, 'x');
    EXPECT_EQ(CheckSdatAllgForm(f).control, sdatctl::ProjectName);
}

TEST(SdatPageRules, ColoursInPercentAndTenths)
{
    auto owned = Fresh();
        CSystemdatenListe& list = *owned;
    // Each stored colour becomes three percentages. Entry 1 is 0, 0, 100 and entry 7 is 100 in all
    // three.
    ColourPercents p = ColoursInPercent(list.m_colours);
    EXPECT_EQ(p[1], (std::array<int, 3> {0, 0, 100}));
    EXPECT_EQ(p[7], (std::array<int, 3> {100, 100, 100}));
    // 55 % keeps 5 tenths and shows as 50 % again.
    p[2] = {55, 100, 9};
    list.m_colours = ColoursFromPercent(p);
    EXPECT_EQ(list.m_colours[2], CSystemdatenListe::MakeColour(5, 10, 0));
    EXPECT_EQ(ColoursInPercent(list.m_colours)[2], (std::array<int, 3> {50, 100, 0}));
    // SwatchLevel scales 0..100 onto 0..255 and rounds down: 50 * 255 / 100 = 127.5 gives 127, and
    // 70 gives 178.5, which is 178.
    for (auto [percent, level] : {std::pair{0, 0}, std::pair{50, 127}, std::pair{100, 255}, std::pair{70, 178}})
        EXPECT_EQ(SwatchLevel(percent), level) << percent;
    int v = 0;
    EXPECT_TRUE(CheckColourPercent(0, "100", v).ok);
    EXPECT_EQ(v, 100);
    // The first argument chooses the component, so component 1 reports the green field with the
    // range 0..100.
    DialogCheck c = CheckColourPercent(1, "101", v);
    EXPECT_EQ(c.control, sdatctl::Green);
    EXPECT_EQ(c.message, MsgIntegerRange(0, 100));
}

TEST(SdatPageRules, ControlSequenceEntry)
{
    struct Case {
        std::string text;
        bool ok;
        std::string bytes;
    };
    // Controls are hex bytes separated by blanks, in either letter case and with a trailing blank
    // allowed. A zero byte, a value above FF or a comma makes the field invalid.
    const Case cases[] = {
        {"1b 45", true, "\x1B\x45"}, {"1B 45 ", true, "\x1B\x45"}, {"", true, ""},
        {"1B 00", false, ""},        {"1B 100", false, ""},         {"1B,45", false, ""},
    };
    for (const Case& c : cases) {
        auto owned = Fresh();
        CSystemdatenListe& list = *owned;
        SdatSteuerForm f = SdatSteuerFormFrom(list);
        // A new list's first control shows as "1B 45 ", ending in a blank.
        EXPECT_EQ(f.controls[0], "1B 45 ");
        f.controls[4] = c.text;
        PrinterControls controls;
        int cpl = 0, lpp = 0;
        // A passing check also fills in the byte strings, 80 characters per line and 72 lines per
        // page from the new list.
        DialogCheck check = CheckSdatSteuerForm(f, controls, cpl, lpp);
        EXPECT_EQ(check.ok, c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(controls[4], c.bytes) << c.text;
            EXPECT_EQ(controls[0], "\x1B\x45");
            EXPECT_EQ(cpl, 80);
            EXPECT_EQ(lpp, 72);
        } else {
            EXPECT_EQ(check.control, sdatctl::Controls[4]) << c.text;
            EXPECT_EQ(check.message, Utf8ToCp1252("Fehler 160: Ungültige Drucker-Steuerzeichen.")) << c.text;
        }
    }
    SdatSteuerForm f = SdatSteuerFormFrom(*Fresh());
    PrinterControls controls;
    int cpl = 0, lpp = 0;
    f.linesPerPage = "100";
    // Lines per page must be a number from 1 to 99.
    EXPECT_EQ(CheckSdatSteuerForm(f, controls, cpl, lpp).message, MsgIntegerRange(1, 99));
}

TEST(SdatPageRules, PrinterPresetsFromTheSettingsFile)
{
    // A settings file with no printer sections yields no presets.
    CIniFile none;
    EXPECT_TRUE(LoadPrinterPresets(none).empty());

    CIniFile ini;
    ini.SetString("Printer2", "Name", "Laser");
    for (int i = 1; i <= 11; ++i) ini.SetString("Printer2", "String" + std::to_string(i), "1b 40");
    ini.SetString("Printer5", "Name", "Nadel");
    const char* defaults[] = {"1B 45", "0D", "0A", "0D", "1B 28 73 31 42", "1B 28 73 30 42", "1B 26 64 44",
                              "1B 26 64 40", "1B 26 6B 30 53", "1B 26 6B 34 53", "1B 26 6B 32 53"};
    for (int i = 1; i <= 11; ++i) ini.SetString("Printer5", "String" + std::to_string(i), defaults[i - 1]);
    // Printer11 has a name but no strings, and it does not appear among the presets.
    ini.SetString("Printer11", "Name", "Zu viel");
    std::vector<PrinterPreset> presets = LoadPrinterPresets(ini);
    ASSERT_EQ(presets.size(), 2u);
    EXPECT_EQ(presets[0].name, "Laser");
    EXPECT_EQ(presets[1].name, "Nadel");
    // Printer5 holds the default control texts, so the default controls match preset 1. Changing
    // one control leaves no preset matching.
    EXPECT_EQ(MatchingPreset(presets, DefaultPrinterControls()), 1);
    PrinterControls other = DefaultPrinterControls();
    other[10] = "\x1B";
    EXPECT_EQ(MatchingPreset(presets, other), -1);
    // Lookup by name ignores letter case, so "NADEL" finds "Nadel". The preset's texts are kept
    // exactly as written in the file.
    ASSERT_NE(FindPreset(presets, "NADEL"), nullptr);
    EXPECT_EQ(FindPreset(presets, "NADEL")->texts[4], "1B 28 73 31 42");
    EXPECT_EQ(FindPreset(presets, "Tinte"), nullptr);
}

TEST(SdatPageRules, ItemsOfStoredValuesOutOfRange)
{
    // A stored index that fits the number of items is kept. Otherwise it falls back to 0, or to
    // the optional third argument when one is given.
    EXPECT_EQ(InterfaceItem(7, BaudItems().size()), 7);
    EXPECT_EQ(InterfaceItem(3, ParityItems().size()), 0);
    EXPECT_EQ(InterfaceItem(5, HandshakeItems().size(), 1), 1);
    // Stored hardcopy type 0 shows as item 2 while 3 stays 3, and a stored format of 4 shows as
    // item 1.
    EXPECT_EQ(HardcopyTypeShown(0), 2);
    EXPECT_EQ(HardcopyTypeShown(3), 3);
    EXPECT_EQ(HardcopyFormatShown(4), 1);
}
