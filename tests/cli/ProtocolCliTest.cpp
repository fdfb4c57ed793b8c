// px920 ls and validate on the demo's message log protocol list and its
// system data list, and a diff that names a changed protocol field.
#include <gtest/gtest.h>

#include "DemoProjectCli.h"
#include "RunProcess.h"
#include "TempDir.h"

namespace {
class ProtocolCli : public DemoProjectCli {
protected:
    // Offset of the flags byte of the demo's P@01: right behind its 32-character name.
    size_t FlagsOffset(const std::vector<uint8_t>& bytes)
    {
        std::string image(bytes.begin(), bytes.end());
        size_t name = image.find("Meldeprotokoll Zulaufpumpwerk");
        EXPECT_NE(name, std::string::npos);
        return name + 32;
    }
};
}  // namespace

TEST_F(ProtocolCli, LsShowsLinesAndFields)
{
    auto r = Px({"ls", project, "Protokolle"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].substr(0, 35), "Meldeprotokoll Zulaufpumpwerk\tP@01\t");

    r = Px({"ls", project, "Protokolle/P@01"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "Typ\tSeite\tZeile\tInhalt");
    EXPECT_EQ(lines[1], "PH\t\t\tKl\xC3\xA4ranlage Nord - Zulaufpumpwerk");
    EXPECT_EQ(lines[2], "TZ\t\t\t" + std::string(80, '-'));
    EXPECT_EQ(lines[3], "VZ\t1\t6\tNiveau Pumpensumpf:       -VV.VV m");
    EXPECT_EQ(lines[4], "VZ\t1\t7\tBetriebsstunden Pumpe 1:  VVVVVV h");
    EXPECT_EQ(lines[5], "MH\t\t1\tDatum      Uhrzeit   Meldung");
    EXPECT_EQ(lines[6], "PF\t\t\t" + std::string(29, ' ') + "Betriebsleitung Kl\xC3\xA4rwerk");
    EXPECT_EQ(lines[7].substr(0, 23), "OZ\t\t\tProtokoll-Nr. <Nr>");

    r = Px({"ls", project, "Protokolle/P@01/3"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Lines(r.out), (std::vector<std::string> {
                                "Bezeichnung\tTyp\tSpalte\tDB-Nr.\tDWMin\tDWMax\tAnzeige",
                                "V_Feld\tKommentarfeld\t1\t\t\t\tNiveau Pumpensumpf:",
                                "V_Feld\tAusgabefeld\t27\t20\t10\t11\t-VV.VV",
                                "V_Feld\tKommentarfeld\t34\t\t\t\tm",
                            }));
}

TEST_F(ProtocolCli, LsShowsTheSystemDataListsPrintedForm)
{
    auto r = Px({"ls", project, "SDAT"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 27u);
    EXPECT_EQ(lines[1].substr(0, 26), " DPR-L\xC3\xA4nge            256");
    EXPECT_NE(lines[16].find("1B 45"), std::string::npos) << lines[16];
}

TEST_F(ProtocolCli, ValidateRefusesALineOutsideItsPage)
{
    ASSERT_EQ(Px({"validate", project, "Protokolle/P@01"}).exitCode, 0);
    auto bytes = tmp.Read("demo/P@01.920");
    size_t flags = FlagsOffset(bytes);
    ASSERT_EQ(bytes[flags + 2], 72);
    // Eight lines a page leave room for line 6 alone once header, separator, footer and organisation line are there.
    bytes[flags + 2] = 8;
    tmp.Write("demo/P@01.920", bytes);
    auto r = Px({"validate", project, "Protokolle/P@01"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Fehler 165: Die Zeilen-Nummer 7"), std::string::npos) << r.err;
}

TEST_F(ProtocolCli, DiffNamesAChangedDataBlock)
{
    std::string copy = tmp.path() + "copy";
    ASSERT_EQ(Px({"export", project, "--all", "-o", tmp.path() + "text"}).exitCode, 0);
    ASSERT_EQ(Px({"import", copy, "--all", tmp.path() + "text"}).exitCode, 0);
    ASSERT_EQ(Px({"diff", project, copy}).exitCode, 0);
    auto bytes = tmp.Read("copy/P@01.920");
    std::string image(bytes.begin(), bytes.end());
    // The output field at column 27: tag, length 10, Festpunkt output, column, attributes, digits, DB 20.
    size_t field = image.find(std::string("\x86\x0A\x00\x44\x1B\x00\x22\x14", 8));
    ASSERT_NE(field, std::string::npos);
    bytes[field + 7] = 21;
    tmp.Write("copy/P@01.920", bytes);
    auto r = Px({"diff", project, copy});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("db: 20 -> 21"), std::string::npos) << r.out;
}
