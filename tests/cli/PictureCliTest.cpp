// Pictures on the command line: px920 ls and validate on a picture and its
// lists, and a picture through export, an edit, import and diff.
#include <gtest/gtest.h>

#include "DemoProjectCli.h"
#include "RunProcess.h"
#include "TempDir.h"

namespace {
// Fixture on top of DemoProjectCli, which supplies project, tmp, Px and Lines; it adds two helpers
// that read a whole file.
class PictureCli : public DemoProjectCli {
protected:
    // Returns the file's bytes as a string, so the exported JSON can be searched and edited as
    // text.
    std::string ReadText(const std::string& path)
    {
        std::vector<uint8_t> data;
        fsx::ReadWholeFile(path, data);
        return std::string(data.begin(), data.end());
    }
    std::vector<uint8_t> ReadBytes(const std::string& path)
    {
        std::vector<uint8_t> data;
        fsx::ReadWholeFile(path, data);
        return data;
    }
};
}  // namespace

// Walks one picture from the category listing down to single rows: the pictures, the five lists of
// BANL, its field list, a list reached by row number, nested single symbols, a symbol of BBB1 and
// a window link.
TEST_F(PictureCli, LsShowsThePictureItsListsAndTheirRows)
{
    auto pictures = Px({"ls", project, "Bilder"});
    ASSERT_EQ(pictures.exitCode, 0) << pictures.err;
    // Tabs on both sides make the match hit the identifier and extension cells, not part of a
    // name.
    EXPECT_NE(pictures.out.find("\tBANL\t920\t"), std::string::npos) << pictures.out;
    EXPECT_NE(pictures.out.find("\tBBB1\t920\t"), std::string::npos) << pictures.out;

    auto lists = Px({"ls", project, "Bilder/BANL"});
    ASSERT_EQ(lists.exitCode, 0) << lists.err;
    auto lines = Lines(lists.out);
    // A header row plus exactly five list rows.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Bezeichnung\tAnzahl\tGr\xC3\xB6\xC3\x9F" "e");
    const char* titles[] = {"VFeld-Liste", "Symbolliste", "G-Symbolliste", "Fensterliste", "Balkenliste"};
    // rfind(title, 0) == 0 checks only that each row starts with its title, leaving the count and
    // size cells free; row i+1 must carry titles[i], in this order.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(lines[static_cast<size_t>(i) + 1].rfind(titles[i], 0), 0u) << lines[i + 1];

    auto vfields = Px({"ls", project, "Bilder/BANL/VFeld-Liste"});
    ASSERT_EQ(vfields.exitCode, 0) << vfields.err;
    lines = Lines(vfields.out);
    EXPECT_EQ(lines[0], "Element\tTyp\tNr.\tX\tY\tDB-Nr\tDWMin\tDWMax");
    // Comment fields come first and show their text in the DB column; a data field its DB and data words.
    EXPECT_EQ(lines[1], "VFeld\tKommentarfeld\t1\t8\t4\tKL\xC3\x84RANLAGE NORD - \xC3\x9C" "bersicht\t\t");
    // The trailing newline pins the last cell, so a longer data word value would not match.
    EXPECT_NE(vfields.out.find("VFeld\tAusgabefeld\t1\t80\t160\t10\t1\t2\n"), std::string::npos) << vfields.out;

    // "5" is a row number, not a name: the fifth row of BANL, which the bar row below shows to be
    // the bar list.
    auto bars = Px({"ls", project, "Bilder/BANL/5"});
    ASSERT_EQ(bars.exitCode, 0) << bars.err;
    EXPECT_NE(bars.out.find("Balken\tdynamisch\t1\t40\t150\t10\t1\t1\n"), std::string::npos) << bars.out;
    // The path descends through row 2 of the G-symbol list into its single symbols; the whole
    // output is compared, so the row count and order are fixed too.
    auto singles = Px({"ls", project, "Bilder/BANL/G-Symbolliste/2/Einzelsymbole"});
    ASSERT_EQ(singles.exitCode, 0) << singles.err;
    EXPECT_EQ(singles.out, "Element\tIndex\tSymbol-Nr.\tPos X\tPos Y\tGr\xC3\xB6\xC3\x9F" "e X\tGr\xC3\xB6\xC3\x9F" "e Y\n"
                           "Einzel-Symbol\t1\t135\t216\t104\t2\t2\n"
                           "Einzel-Symbol\t2\tG\t230\t108\t1\t1\n"
                           "Einzel-Symbol\t3\t1\t236\t108\t1\t1\n");
    // The support point of the oxygen trend: 31 points with a dynamic Y axis.
    auto symbols = Px({"ls", project, "Bilder/BBB1/Symbolliste"});
    ASSERT_EQ(symbols.exitCode, 0) << symbols.err;
    EXPECT_NE(symbols.out.find("Symbol\tKurvenst\xC3\xBCtzpunkt\t9\t240\t13\t215\t20\t50\t80\n"), std::string::npos)
        << symbols.out;
    auto links = Px({"ls", project, "Bilder/BANL/Fensterliste/1"});
    ASSERT_EQ(links.exitCode, 0) << links.err;
    EXPECT_NE(links.out.find("3\tSLA\tSchlammbehandlung\tFAU\tFaulturm\n"), std::string::npos) << links.out;
}

// A picture file that is listed but holds an unreadable record must fail ls with error 42 and make
// validate of the whole project fail and name it, while neither command alters the file.
TEST_F(PictureCli, ValidateAndLsRefuseADamagedPicture)
{
    // The intact picture validates first, so the later failure comes from BBAD alone.
    EXPECT_EQ(Px({"validate", project, "Bilder/BANL"}).exitCode, 0);
    // A picture whose header the scan accepts but which holds a record of code 99.
    std::vector<uint8_t> bad = {2, 0, 0, 1, 'B', 'A', 'D', 1, 0, 99, 4, 0, 0};
    // Byte 1 is set to the vector's total length, 13, before the file is written.
    bad[1] = static_cast<uint8_t>(bad.size());
    TempDir::WriteTo(project + "/BBAD.920", bad);
    auto r = Px({"ls", project, "Bilder/BBAD"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "Fehler 42: Fehler bei Dateizugriff\n");
    auto v = Px({"validate", project});
    EXPECT_EQ(v.exitCode, 1);
    EXPECT_NE(v.err.find("BBAD: Fehler 42"), std::string::npos) << v.err;
    // The file must still hold exactly the bytes written, showing that listing and validating
    // never rewrite it.
    EXPECT_EQ(ReadBytes(project + "/BBAD.920"), bad);
}

// A picture exported to JSON is imported back unchanged, then once more with one value edited into
// a second project, and diff must report that value.
TEST_F(PictureCli, EditedBarZoneComesBackThroughExportAndImport)
{
    std::string doc = tmp.path() + "BANL.json";
    auto r = Px({"export", project, "Bilder/BANL", "-o", doc});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<uint8_t> before = ReadBytes(project + "/BANL.920");
    // Unchanged, the import writes the very same bytes.
    r = Px({"import", project, doc, "--replace"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadBytes(project + "/BANL.920"), before);

    std::string copy = tmp.path() + "copy";
    // A second, fresh demo project receives the edited picture, so the first stays as the
    // reference for diff.
    ASSERT_EQ(Px({"demo", copy}).exitCode, 0);
    std::string text = ReadText(doc);
    const std::string zone = "\"percent\": 70";
    ASSERT_NE(text.find(zone), std::string::npos) << text;
    // Only the first occurrence of the zone text is changed, from 70 to 65.
    text.replace(text.find(zone), zone.size(), "\"percent\": 65");
    fsx::WriteFileAtomic(doc, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    r = Px({"import", copy, doc, "--replace"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    r = Px({"diff", project, copy, "BANL"});
    // diff exits with 1 when the projects differ, and its output names the field with its old and
    // new value.
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.out.find("percent: 70 -> 65"), std::string::npos) << r.out;
}
