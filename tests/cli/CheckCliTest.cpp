// px920 check: the demo passes, a project spoiled by hand names each fault at
// a place "px920 ls" reaches, the exit codes and the JSON form scripts rely on.
#include <dirent.h>

#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "DemoProjectCli.h"

namespace {
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::map<std::string, std::vector<uint8_t>> FilesOf(const TempDir& tmp, const std::string& sub)
{
    std::map<std::string, std::vector<uint8_t>> files;
    if (DIR* d = ::opendir((tmp.path() + sub).c_str())) {
        while (dirent* e = ::readdir(d))
            if (e->d_name[0] != '.') files[e->d_name] = tmp.Read(sub + "/" + e->d_name);
        ::closedir(d);
    }
    return files;
}

class CheckCli : public DemoProjectCli {
protected:
    // Faults a user makes by hand: a damaged text group (which pictures and
    // composites name), a file of another size than its header states.
    void Spoil()
    {
        std::vector<uint8_t> tsla = tmp.Read("demo/TSLA.920");
        tsla.push_back(0);
        tmp.Write("demo/TSLA.920", tsla);
    }
};

TEST_F(CheckCli, DemoPassesItsOwnCheck)
{
    auto r = Px({"check", project});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    for (const std::string& line : Lines(r.out)) EXPECT_EQ(line.rfind("Fehler\t", 0), std::string::npos) << line;
    EXPECT_NE(r.err.find("0 Fehler"), std::string::npos) << r.err;
}

TEST_F(CheckCli, SpoiledProjectNamesEachFaultAtAPlaceLsReaches)
{
    Spoil();
    auto before = FilesOf(tmp, "demo");
    auto r = Px({"check", project});
    EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
    std::map<std::string, int> rules;
    for (const std::string& line : Lines(r.out)) {
        std::vector<std::string> cols;
        std::istringstream in(line);
        for (std::string c; std::getline(in, c, '\t');) cols.push_back(c);
        ASSERT_EQ(cols.size(), 4u) << line;
        ++rules[cols[1]];
        auto ls = Px({"ls", project, cols[2]});
        EXPECT_EQ(ls.exitCode, 0) << line << "\n" << ls.err;
    }
    EXPECT_EQ(rules["refused-file"], 1);
    EXPECT_EQ(rules["text-reference"], 2);  // a window link and a work function name TSLA
    EXPECT_EQ(rules["composite"], 2);       // LDAT1 and ROMGEN1
    EXPECT_NE(r.out.find("Datei TSLA.920 nicht in das Projekt aufgenommen: L\xC3\xA4nge im Kopf"), std::string::npos);
    // Inspecting only: the composites still name the damaged list.
    EXPECT_EQ(FilesOf(tmp, "demo"), before);
}

struct ExitCase {
    const char* what;
    bool spoil;
    std::vector<std::string> options;
    const char* projectDir;  // null: the demo
    int exitCode;
};

class CheckExitCodes : public CheckCli, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(CheckExitCodes, FollowErrorsAndWarnings)
{
    const ExitCase& c = GetParam();
    if (c.spoil) Spoil();
    std::vector<std::string> args = {"check", c.projectDir ? tmp.path() + c.projectDir : project};
    args.insert(args.end(), c.options.begin(), c.options.end());
    auto r = Px(args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.what << "\n" << r.out << r.err;
}

const ExitCase kExitCases[] = {
    {"demo: warnings only", false, {}, nullptr, 0},
    {"demo with warnings counted", false, {"--strict"}, nullptr, 1},
    {"errors", true, {}, nullptr, 1},
    {"errors as JSON", true, {"--json"}, nullptr, 1},
    {"no project there", false, {}, "nothing-here", 2},
};
INSTANTIATE_TEST_SUITE_P(Cases, CheckExitCodes, ::testing::ValuesIn(kExitCases));

TEST_F(CheckCli, JsonFormIsOneDocumentOfFindings)
{
    Spoil();
    auto text = Px({"check", project});
    auto r = Px({"check", project, "--json"});
    ASSERT_EQ(r.exitCode, 1) << r.err;
    nlohmann::json doc = nlohmann::json::parse(r.out);
    EXPECT_EQ(doc["format"], 1);
    const nlohmann::json& findings = doc["findings"];
    ASSERT_TRUE(findings.is_array());
    // The same findings as the text form, in the same order.
    std::vector<std::string> lines = Lines(text.out);
    ASSERT_EQ(findings.size(), lines.size());
    size_t errors = 0;
    for (size_t i = 0; i < findings.size(); ++i) {
        const nlohmann::json& f = findings[i];
        ASSERT_EQ(f.size(), 4u) << f.dump();
        std::string severity = f.at("severity");
        EXPECT_TRUE(severity == "Fehler" || severity == "Warnung") << severity;
        errors += severity == "Fehler";
        EXPECT_EQ(severity + "\t" + f.at("rule").get<std::string>() + "\t" + f.at("path").get<std::string>() + "\t" +
                      f.at("text").get<std::string>(),
                  lines[i]);
    }
    EXPECT_EQ(doc["errors"], errors);
    EXPECT_EQ(doc["warnings"], findings.size() - errors);
}
}  // namespace
