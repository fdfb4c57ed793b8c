// Every link of the manual leads somewhere: the file exists and so does the anchor.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// Reads the file as raw bytes into a string. A file that cannot be opened gives an empty string.
std::string ReadAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The comparison is case-sensitive: only these four spellings count, so ".Htm" would be skipped.
bool IsHtml(const fs::path& p)
{
    std::string ext = p.extension().string();
    return ext == ".htm" || ext == ".html" || ext == ".HTM" || ext == ".HTML";
}

// The faults of the help folder, one line each: links to a file or an anchor
// that is not there, and anchors defined twice in one file.
std::vector<std::string> BrokenLinks(const fs::path& dir)
{
    // Both id and name attributes define anchors, but only double-quoted values are seen. Hrefs
    // follow the same rule.
    static const std::regex idRe(R"re(\b(?:id|name)\s*=\s*"([^"]*)")re", std::regex::icase);
    static const std::regex hrefRe(R"re(\bhref\s*=\s*"([^"]*)")re", std::regex::icase);
    std::map<fs::path, std::string> texts;
    std::map<fs::path, std::set<std::string>> anchors;
    std::vector<std::string> faults;
    // The first pass collects every text and anchor before any link is checked, so a link to a
    // file that comes later in the walk still resolves.
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file() || !IsHtml(e.path())) continue;
        // weakly_canonical makes the key the same path that the second pass computes from
        // "sub/../b.htm", so the lookups match.
        fs::path p = fs::weakly_canonical(e.path());
        texts[p] = ReadAll(p);
        // insert gives false for an id already seen in this file, which is reported as defined
        // twice.
        for (std::sregex_iterator it(texts[p].begin(), texts[p].end(), idRe), end; it != end; ++it)
            if (!anchors[p].insert((*it)[1]).second)
                faults.push_back(p.filename().string() + ": #" + (*it)[1].str() + " twice");
    }
    for (const auto& [file, text] : texts) {
        for (std::sregex_iterator it(text.begin(), text.end(), hrefRe), end; it != end; ++it) {
            std::string href = (*it)[1];
            // rfind with position 0 tests for a prefix. Web and mail links are not followed.
            if (href.rfind("http:", 0) == 0 || href.rfind("https:", 0) == 0 || href.rfind("mailto:", 0) == 0)
                continue;
            size_t hash = href.find('#');
            std::string target = href.substr(0, hash);
            std::string anchor = hash == std::string::npos ? "" : href.substr(hash + 1);
            // An empty target, as in "#x", means the linking file itself. Any other target is
            // resolved against the linking file's folder.
            fs::path to = target.empty() ? file : fs::weakly_canonical(file.parent_path() / target);
            std::string where = file.filename().string() + ": " + href;
            if (!fs::is_regular_file(to))
                faults.push_back(where + " (no file)");
            else if (!anchor.empty() && (!anchors.count(to) || !anchors[to].count(anchor)))
                faults.push_back(where + " (no anchor)");
        }
    }
    return faults;
}

struct TempDir {
    fs::path path;
    TempDir()
    {
        // The name combines the seed and the test name, and older contents are removed, so each
        // run starts from an empty folder.
        path = fs::temp_directory_path() / ("px920-help-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    void Write(const std::string& name, const std::string& text) const
    {
        fs::create_directories((path / name).parent_path());
        std::ofstream(path / name, std::ios::binary) << text;
    }
};
}  // namespace

TEST(HelpLinks, EveryLinkOfTheShippedHelpResolves)
{
    // PX920_SOURCE_DIR comes from the build and points at the source tree.
    fs::path dir = fs::path(PX920_SOURCE_DIR) / "resources" / "HLP";
    ASSERT_TRUE(fs::is_directory(dir));
    std::vector<std::string> faults = BrokenLinks(dir);
    std::string all;
    // All faults are joined into one failure message.
    for (const std::string& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << all;
}

TEST(HelpLinks, TheWalkerFindsWhatIsBroken)
{
    struct Case {
        const char* name;
        // b.htm links back to a.htm, and sub/c.htm links to ../b.htm#b1. Both links are valid, so
        // every fault counted comes from a.htm.
        const char* page;  // a.htm; b.htm and sub/c.htm exist beside it
        size_t faults;
    } cases[] = {
        {"anchor in the same file", R"(<h2 id="x">X</h2><a href="#x">x</a>)", 0},
        {"missing anchor", R"(<h2 id="x">X</h2><a href="#y">y</a>)", 1},
        {"other file with its anchor", R"(<a href="b.htm#b1">b</a>)", 0},
        {"other file, missing anchor", R"(<a href="b.htm#nope">b</a>)", 1},
        {"file in a folder, old-style name", R"(<a href="sub/c.htm#c">c</a>)", 0},
        {"missing file", R"(<a href="fehlt.htm">f</a>)", 1},
        {"web links are not checked", R"(<a href="https://example.org/#x">w</a>)", 0},
        {"an anchor defined twice", R"(<h2 id="x">X</h2><h3 id="x">X</h3>)", 1},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh folder, which is removed at the end of the iteration.
        TempDir tmp;
        tmp.Write("a.htm", c.page);
        tmp.Write("b.htm", R"(<h1 id="b1">B</h1><a href="a.htm">zurück</a>)");
        tmp.Write("sub/c.htm", R"(<a name="c"></a><a href="../b.htm#b1">b</a>)");
        EXPECT_EQ(BrokenLinks(tmp.path).size(), c.faults) << c.name;
    }
}
