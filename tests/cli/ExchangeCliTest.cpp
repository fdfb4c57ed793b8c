// px920 export, import and diff as a user runs them.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>

#include "RunProcess.h"
#include "TempDir.h"

namespace {
// Fixture in which every test starts from a fresh temporary directory holding a demo project made
// by px920 itself; all helpers read and write only top-level files of a directory.
class ExchangeCli : public ::testing::Test {
protected:
    // The demo project is created through the command line, so a failure of "px920 demo" stops the
    // test here, before any step that would depend on it.
    void SetUp() override
    {
        demo = tmp.path() + "demo";
        auto r = Px({"demo", demo});
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    // Every run gets PX920WIN_INI pointing at x.ini inside the test's temporary directory, so runs
    // of one test share that file and never reach outside it.
    ProcessResult Px(std::vector<std::string> args)
    {
        return RunProgram("px920", args, {"PX920WIN_INI=" + tmp.path() + "x.ini"});
    }
    // Builds a snapshot of a directory, mapping each regular file's name to its bytes, with
    // subdirectories skipped; two snapshots compare equal with == only when names and contents
    // match byte for byte.
    static std::map<std::string, std::vector<uint8_t>> Files(const std::string& dir)
    {
        std::map<std::string, std::vector<uint8_t>> files;
        for (const fsx::DirEntry& e : fsx::FindFiles(dir, "*")) {
            std::vector<uint8_t> data;
            if (!e.isDirectory && fsx::ReadWholeFile(fsx::JoinPath(dir, e.name), data)) files[e.name] = data;
        }
        return files;
    }
    // Returns the file's bytes unchanged as a string, with no character decoding; the result of
    // ReadWholeFile is not checked.
    static std::string ReadText(const std::string& path)
    {
        std::vector<uint8_t> data;
        fsx::ReadWholeFile(path, data);
        return std::string(data.begin(), data.end());
    }
    static void WriteText(const std::string& path, const std::string& text)
    {
        fsx::WriteFileAtomic(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    }
    // Flat copy: only the top-level files that Files returns are written, which is enough for a
    // project directory like demo.
    void CopyProject(const std::string& from, const std::string& to)
    {
        fsx::MakeDirectories(to);
        for (const auto& [name, bytes] : Files(from)) TempDir::WriteTo(fsx::JoinPath(to, name), bytes);
    }
    TempDir tmp;
    std::string demo;
};
}  // namespace

// The walk of the README: export into a directory kept under version
// control, change one text with an editor, import into a copy, and diff
// shows exactly that one text.
TEST_F(ExchangeCli, EditedTextComesBackAsTheOnlyDifference)
{
    // Exports every list as one JSON document per list into "text", then edits a single string in
    // TZUL.json the way an editor would.
    std::string text = tmp.path() + "text";
    auto r = Px({"export", demo, "--all", "-o", text});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string doc = ReadText(text + "/TZUL.json");
    const std::string before = "\"Pumpensumpf Niveau hoch\"";
    // Guards the replace below: with find returning npos, std::string::replace would throw
    // out_of_range instead of failing the test cleanly.
    ASSERT_NE(doc.find(before), std::string::npos);
    WriteText(text + "/TZUL.json", doc.replace(doc.find(before), before.size(), "\"Pumpensumpf Niveau sehr hoch\""));

    std::string copy = tmp.path() + "copy";
    CopyProject(demo, copy);
    // Snapshot taken before the refused import so that the check below can prove the import wrote
    // nothing at all.
    auto untouched = Files(copy);
    // Without --replace every existing list is refused and nothing is written.
    r = Px({"import", copy, "--all", text});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Fehler 8:"), std::string::npos) << r.err;
    EXPECT_EQ(Files(copy), untouched);

    r = Px({"import", copy, "--all", text, "--replace"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // diff exits 1 when the projects differ and names the list together with the JSON path and the
    // old and new values of the changed field.
    r = Px({"diff", demo, copy});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(r.out, "Unterschiedlich: TZUL\n"
                     "  lists[PMP].texts[DW 1 Bit 0].text: \"Pumpensumpf Niveau hoch\" -> \"Pumpensumpf Niveau sehr hoch\"\n");
    // Only the changed group's file differs.
    auto after = Files(copy);
    // TZUL.920 is the one file allowed to change; every other file of the copy must keep its bytes
    // after the import with --replace.
    for (const auto& [name, bytes] : untouched) {
        if (name != "TZUL.920") {
            EXPECT_EQ(after[name], bytes) << name;
        }
    }
}

// The target "checkout/plant" does not exist beforehand, so import --all must create the nested
// directories and rebuild byte-identical files from the documents, including project.json.
TEST_F(ExchangeCli, ImportAllIntoAnEmptyDirectoryRecreatesTheProject)
{
    std::string text = tmp.path() + "text";
    ASSERT_EQ(Px({"export", demo, "--all", "-o", text}).exitCode, 0);
    EXPECT_TRUE(fsx::IsRegularFile(text + "/project.json"));
    std::string fresh = tmp.path() + "checkout/plant";
    auto r = Px({"import", fresh, "--all", text});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Files(fresh), Files(demo));
    r = Px({"diff", demo, fresh});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "");
}

// One list can be reached by its base name in any case ("tzul"), by its display name, or by its
// folder path, and all of these give the same document; with -o the same bytes go to the file
// instead of standard output.
TEST_F(ExchangeCli, ExportNamesAListByBaseNameNameOrPath)
{
    auto byBase = Px({"export", demo, "tzul"});
    ASSERT_EQ(byBase.exitCode, 0) << byBase.err;
    EXPECT_NE(byBase.out.find("\"kind\": \"text-group\""), std::string::npos);
    EXPECT_EQ(Px({"export", demo, "Zulauf und Vorklärung"}).out, byBase.out);
    EXPECT_EQ(Px({"export", demo, "Textgruppen/TZUL"}).out, byBase.out);
    std::string file = tmp.path() + "one.json";
    ASSERT_EQ(Px({"export", demo, "TZUL", "-o", file}).exitCode, 0);
    EXPECT_EQ(ReadText(file), byBase.out);

    // A name that resolves to a folder is refused with exit code 1 and "keine Liste", while an
    // unknown name gives exit code 2.
    auto folder = Px({"export", demo, "Textgruppen"});
    EXPECT_EQ(folder.exitCode, 1);
    EXPECT_NE(folder.err.find("keine Liste"), std::string::npos) << folder.err;
    EXPECT_EQ(Px({"export", demo, "TXYZ"}).exitCode, 2);
}

TEST_F(ExchangeCli, DiffReportsListsOnOneSideAndErrors)
{
    std::string other = tmp.path() + "other";
    CopyProject(demo, other);
    // Only the copy loses TBEL, so diff must report it as present only in demo; the return value
    // of remove is not checked.
    std::remove((other + "/TBEL.920").c_str());
    auto r = Px({"diff", demo, other});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("Nur in " + demo + ": TBEL"), std::string::npos) << r.out;
    // A path narrows the comparison to one list.
    r = Px({"diff", demo, other, "TZUL"});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    // A directory that holds no project is an error (exit code 2, "Kein Projekt") rather than a
    // difference (exit code 1).
    r = Px({"diff", demo, tmp.path() + "nothing"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("Kein Projekt"), std::string::npos);
}

namespace {
// One refused document: "what" labels the failure, fileName is the name the text is written under
// (it matters: SDAT.json is checked against the list SDAT), and expected is the required start of
// the message.
struct CliBadCase {
    const char* what;
    const char* fileName;
    std::string text;
    const char* expected;  // the start of the message after "<file>: "
};
}  // namespace

// Bad input on the command line: a clear message naming file and JSON
// path, exit code 1, no file of the project touched.
TEST_F(ExchangeCli, BadDocumentsAreRefusedAndNothingIsWritten)
{
    // Opening of a text-group document with its "lists" array left open; each case closes it after
    // adding its own list entries.
    std::string group = R"({"format": "px920-list", "version": 1, "kind": "text-group", "identifier": "NEU", "name": "N", "lists": [)";
    const CliBadCase cases[] = {
        {"not JSON", "TNEU.json", "{\"format\": ", "Kein gültiges JSON (Zeile 1, Spalte 12)."},
        {"wrong format", "TNEU.json", R"({"format": "csv", "version": 1})", "format: \"px920-list\" erwartet."},
        {"wrong version", "TNEU.json", R"({"format": "px920-list", "version": 7, "kind": "text-group"})", "version: Version 1 erwartet."},
        {"wrong kind for the path", "SDAT.json", group + "]}", "kind: Die Datei SDAT.json gehört zur Liste SDAT"},
        {"value out of range", "TNEU.json", group + R"({"identifier": "ABC", "db": 256}]})",
         "lists[0].db: Geben Sie bitte eine ganze Zahl zwischen 1 und 255 ein."},
        {"string too long", "TNEU.json", group + R"({"identifier": "ABC", "name": "123456789012345678901234567890123"}]})",
         "lists[0].name: Geben Sie bitte nicht mehr als 32 Zeichen ein."},
        {"character the device cannot hold", "TNEU.json",
         group + R"({"identifier": "ABC", "texts": [{"dw": 1, "text": "Ölstand ☃"}]}]})",
         "lists[0].texts[0].text: Zeichen „U+2603“ ist im Zeichensatz des Geräts nicht darstellbar."},
        {"duplicate identifier", "TNEU.json", group + R"({"identifier": "ABC"}, {"identifier": "ABC"}]})",
         "lists[1].identifier: Fehler 8: Listen-Kennung bereits vorhanden."},
    };
    auto before = Files(demo);
    for (const CliBadCase& c : cases) {
        std::string path = tmp.path() + c.fileName;
        WriteText(path, c.text);
        auto r = Px({"import", demo, path});
        EXPECT_EQ(r.exitCode, 1) << c.what;
        // rfind with position 0 is a starts-with test: stderr must begin with "<fileName>: "
        // followed by the expected message, not merely contain it.
        EXPECT_EQ(r.err.rfind(std::string(c.fileName) + ": " + c.expected, 0), 0u) << c.what << ": " << r.err;
        EXPECT_EQ(Files(demo), before) << c.what;
    }

    // 100 MB are refused by their size, at once and without reading them.
    std::string huge = tmp.path() + "TBIG.json";
    // Seeking to 100·1024·1024 = 104857600 and writing one byte gives a file of 104857601 bytes
    // without writing the bytes in between, so the file is cheap to make but large by size.
    FILE* f = std::fopen(huge.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fseek(f, 100L * 1024 * 1024, SEEK_SET);
    std::fputc(' ', f);
    std::fclose(f);
    auto start = std::chrono::steady_clock::now();
    auto r = Px({"import", demo, huge});
    auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("TBIG.json: Datei zu groß"), std::string::npos) << r.err;
    // The 5-second limit stands for "refused by size without reading the file"; reading and
    // parsing 100 MB would be expected to take longer.
    EXPECT_LT(seconds, 5.0);
    EXPECT_EQ(Files(demo), before);
}

// A picture whose window links a text group the project does not hold is
// written all the same; the link is reported with its path on stderr.
TEST_F(ExchangeCli, PictureLinkingAMissingTextGroupIsImportedWithANotice)
{
    // The link "ZUL" resolves to the existing group TZUL and "QQQ" to the missing TQQQ, so exactly
    // one notice is printed, with the path windows[0].links[1].textGroup, and exit code 0.
    std::string path = tmp.path() + "BNEW.json";
    WriteText(path, R"({"format": "px920-list", "version": 1, "kind": "picture", "identifier": "NEW", "name": "Neu",
        "windows": [{"number": 1, "links": [{"textGroup": "ZUL"}, {"textGroup": "QQQ"}]}]})");
    auto r = Px({"import", demo, path});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err,
              "Hinweis: BNEW.json: windows[0].links[1].textGroup: Fehler 88: Angegebene Textgruppe TQQQ nicht gefunden.\n");
    EXPECT_TRUE(fsx::IsRegularFile(fsx::JoinPath(demo, "BNEW.920")));
}

// A text group whose identifier holds umlauts, typed in UTF-8 as a terminal
// gives it: found by every command, its exported document named in UTF-8 and
// imported from that name (or from the device-charset name older exports used).
TEST_F(ExchangeCli, TextGroupsWithUmlautsAreNamedInUtf8)
{
    const std::string umlauts = "\xC3\x84\xC3\x96\xC3\x9C";  // ÄÖÜ
    const std::string deviceName = "T\xC4\xD6\xDC";          // the same in the device character set
    std::string csv = tmp.path() + "zul.csv";
    // With a file argument, texts export writes the CSV there and prints nothing; the file must
    // match what the same command prints without one.
    auto r = Px({"texts", "export", demo, "TZUL", csv});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(ReadText(csv), Px({"texts", "export", demo, "TZUL"}).out);

    // The identifier is given without its T and in UTF-8, yet the group file is stored under the
    // name spelled in the device character set.
    r = Px({"texts", "import", demo, umlauts, csv, "--name", "Umlaute"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fsx::IsRegularFile(demo + "/" + deviceName + ".920"));
    // Both spellings, with and without the leading T, must find the new group; a second import
    // under either one is refused because the group exists.
    for (const std::string& name : {umlauts, "T" + umlauts}) {
        SCOPED_TRACE(name);
        r = Px({"texts", "export", demo, name});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, ReadText(csv));
        r = Px({"texts", "import", demo, name, csv});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find("ist bereits vorhanden"), std::string::npos) << r.err;
    }
    EXPECT_EQ(Px({"ls", demo, "Textgruppen/T" + umlauts}).exitCode, 0);

    std::string text = tmp.path() + "text";
    r = Px({"export", demo, "--all", "-o", text});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The exported document is named in UTF-8, and no file carrying the device-charset name may
    // appear beside it.
    EXPECT_TRUE(fsx::IsRegularFile(text + "/T" + umlauts + ".json"));
    EXPECT_FALSE(fsx::IsRegularFile(text + "/" + deviceName + ".json"));
    r = Px({"import", tmp.path() + "fresh", "--all", text});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Files(tmp.path() + "fresh"), Files(demo));

    // The name of an earlier export still works.
    ASSERT_EQ(::rename((text + "/T" + umlauts + ".json").c_str(), (text + "/" + deviceName + ".json").c_str()), 0);
    // After the rename the directory holds the device-charset name that older exports used, and it
    // must still import to the same project.
    r = Px({"import", tmp.path() + "older", "--all", text});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Files(tmp.path() + "older"), Files(demo));

    // A UTF-8 name is compared with the list its document holds.
    ASSERT_EQ(::rename((text + "/TZUL.json").c_str(), (text + "/T" + umlauts + ".json").c_str()), 0);
    // The two documents now sit under each other's names, so the list inside TZUL.json does not
    // match its file name and the import is refused with exit code 1.
    ASSERT_EQ(::rename((text + "/" + deviceName + ".json").c_str(), (text + "/TZUL.json").c_str()), 0);
    r = Px({"import", tmp.path() + "swapped", "--all", text});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("geh\xC3\xB6rt zur Liste"), std::string::npos) << r.err;
}
