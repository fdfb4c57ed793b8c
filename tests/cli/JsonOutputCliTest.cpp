/*
 * Checks the --json form of px920's inspecting commands (ls, info, validate) against the demo
 * project that DemoProjectCli prepares. The first test runs a table of cases: the PROJECT
 * placeholder is replaced by the fixture's project path, --json is appended, the output is parsed
 * without exceptions, its exact set of top-level keys is compared, and then the case's own check
 * spot-tests a few values. A second test damages one list file and requires that the JSON
 * findings, joined line by line, equal the text form's stderr. A third test checks that ls prints
 * padded names trimmed in every column.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "DemoProjectCli.h"

namespace {

using Json = nlohmann::ordered_json;

// Collects only the top-level keys into a set, so the comparison ignores key order even though
// ordered_json keeps the printed order.
std::set<std::string> Keys(const Json& doc)
{
    std::set<std::string> keys;
    for (auto it = doc.begin(); it != doc.end(); ++it) keys.insert(it.key());
    return keys;
}

class JsonCli : public DemoProjectCli {};

}  // namespace

// Each --json form is one document with the same fields every time, so
// that a script can rely on them; the values are those the text shows.
TEST_F(JsonCli, EachInspectingCommandPrintsOneDocumentWithItsFields)
{
    // Every ls form shares these five keys, whether the path names the root, a folder, a list, an
    // entry, or a list shown as text lines such as SDAT.
    const std::set<std::string> listing {"path", "columns", "rows", "lines", "refused"};
    struct Case {
        std::vector<std::string> args;
        std::set<std::string> keys;
        // A plain function pointer, so the check lambdas below must not capture anything; values
        // they need are written into the lambdas as literals.
        void (*check)(const Json&);
    };
    const Case cases[] = {
        {{"ls", "PROJECT"}, listing,
         [](const Json& d) {
             EXPECT_EQ(d["path"], "");
             EXPECT_EQ(d["columns"][0], "Bezeichnung");
             EXPECT_EQ(d["rows"][0][0], "Bilder");
         }},
        {{"ls", "PROJECT", "Textgruppen"}, listing,
         [](const Json& d) {
             EXPECT_EQ(d["columns"], Json::parse(R"(["Bezeichnung", "Kennung", "Ext", "Datum", "Länge"])"));
             ASSERT_EQ(d["rows"].size(), 3u);
             EXPECT_EQ(d["rows"][2][0], "Zulauf und Vorklärung");  // no padding
             EXPECT_EQ(d["rows"][2][1], "TZUL");
             EXPECT_EQ(d["refused"], 0);
         }},
        {{"ls", "PROJECT", "Textgruppen/TZUL/1/2"}, listing,
         [](const Json& d) {
             // An entry: its own row under the headers of its list.
             EXPECT_EQ(d["columns"][5], "Text");
             // A path down to one entry ("TZUL/1/2") yields a single row under the list's own
             // headers, and its sixth column holds the text.
             EXPECT_EQ(d["rows"], Json::parse(R"([["2", "0", "1", "1", "2", "Zulaufpumpe 2 @001"]])"));
         }},
        {{"ls", "PROJECT", "SDAT"}, listing,
         [](const Json& d) {
             EXPECT_TRUE(d["rows"].empty());
             ASSERT_FALSE(d["lines"].empty());
             EXPECT_NE(d["lines"][0].get<std::string>().find("Kläranlage Nord"), std::string::npos);
         }},
        {{"info", "PROJECT"}, {"name", "extension", "date"},
         [](const Json& d) {
             EXPECT_EQ(d["name"], "Kläranlage Nord");
             EXPECT_EQ(d["extension"], "920");
         }},
        {{"validate", "PROJECT"}, {"valid", "errors", "warnings"},
         [](const Json& d) {
             EXPECT_EQ(d["valid"], true);
             EXPECT_TRUE(d["errors"].empty());
         }},
        {{"validate", "PROJECT", "Textgruppen/TZUL"}, {"valid", "errors", "warnings"},
         [](const Json& d) { EXPECT_EQ(d["valid"], true); }},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        for (std::string& a : args)
            if (a == "PROJECT") a = project;
        args.push_back("--json");
        // Labels failures with the command and, where present, its third argument, for example "ls
        // Textgruppen".
        SCOPED_TRACE(c.args[0] + (c.args.size() > 2 ? " " + c.args[2] : std::string()));
        auto r = Px(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_TRUE(r.err.empty()) << r.err;
        // With allow_exceptions set to false, invalid JSON yields a discarded value instead of
        // throwing, so the assertion below can print the raw output.
        Json doc = Json::parse(r.out, nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << r.out;
        ASSERT_TRUE(doc.is_object());
        EXPECT_EQ(Keys(doc), c.keys);
        c.check(doc);
    }
}

TEST_F(JsonCli, ValidateOfADamagedProjectNamesTheFaultInItsDocument)
{
    auto image = tmp.Read("demo/TSLA.920");
    ASSERT_GT(image.size(), 40u);
    // Cutting 7 bytes leaves the file shorter than its header declares; the size check above keeps
    // this cut away from the header itself.
    image.resize(image.size() - 7);  // shorter than its header says
    tmp.Write("demo/TSLA.920", image);
    auto text = Px({"validate", project});
    EXPECT_EQ(text.exitCode, 1);
    auto r = Px({"validate", project, "--json"});
    EXPECT_EQ(r.exitCode, 1);
    Json doc = Json::parse(r.out, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << r.out;
    EXPECT_EQ(doc["valid"], false);
    ASSERT_FALSE(doc["errors"].empty());
    // The same findings as the text form prints, one per entry.
    std::string joined;
    // Errors followed by warnings, one per line, must reproduce the text form's stderr exactly,
    // order included.
    for (const auto& e : doc["errors"]) joined += e.get<std::string>() + "\n";
    for (const auto& w : doc["warnings"]) joined += w.get<std::string>() + "\n";
    EXPECT_EQ(joined, text.err);
    EXPECT_NE(joined.find("TSLA"), std::string::npos) << joined;
}

// Names are held padded to 32 characters; ls shows them as typed, in every
// column they appear in, and leaves other cells alone.
TEST_F(JsonCli, LsShowsNamesWithoutTheirPadding)
{
    // row indexes the lines of ls output (1 is the first line after the header), and line is the
    // expected start of that row, tab-separated.
    struct Case {
        std::string path;
        size_t row;
        std::string line;
    };
    const Case cases[] = {
        {"Textgruppen", 1, "Biologie\tTBEL\t920\t"},
        {"Bilder", 1, "\xC3\x9C" "bersicht Kl\xC3\xA4ranlage\tBANL\t920\t"},
        {"Textgruppen/TZUL", 1, "Zulaufpumpwerk\tNPMP\t920\t10\t"},
        {"LDAT1", 1, "BANL\t920\t\xC3\x9C" "bersicht Kl\xC3\xA4ranlage\t\t"},
        {"Textgruppen/TZUL/1", 1, "1\t0\t0\t1\t2\tZulaufpumpe 1 @001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto r = Px({"ls", project, c.path});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        auto lines = Lines(r.out);
        ASSERT_GT(lines.size(), c.row);
        // Only a prefix is compared, so the columns after it, such as the date, may differ from
        // run to run.
        EXPECT_EQ(lines[c.row].substr(0, c.line.size()), c.line);
        // No cell may end in a space before its tab, which would be left-over padding in any
        // column, not only the first.
        EXPECT_EQ(lines[c.row].find(" \t"), std::string::npos) << lines[c.row];
    }
}
