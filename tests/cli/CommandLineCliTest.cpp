// The command line of px920 and the --help/--version of every program.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "RunProcess.h"
#include "TempDir.h"

namespace {

// Every option some command takes, and whether a value follows it.
struct OptionCase {
    const char* name;
    bool value;
};
const OptionCase kCommandOptions[] = {
    {"--yes", false},   {"--replace", false}, {"--all", false},  {"--name", true},  {"--ext", true},
    {"--templates", true}, {"--pages", true}, {"--text", false}, {"--card", true},  {"--lpt", true},
    {"--scale", true},  {"--fill", true},     {"--markers", false}, {"-o", true},    {"--json", false},
    {"--strict", false},
};

// Each command with the options it takes besides --cyrillic and --port.
struct CommandCase {
    std::vector<std::string> words;
    std::set<std::string> takes;
};
const CommandCase kCommands[] = {
    {{"ls"}, {"--json"}},
    {{"info"}, {"--json"}},
    {{"validate"}, {"--json"}},
    {{"check"}, {"--json", "--strict"}},
    {{"new"}, {"--ext", "--templates"}},
    {{"demo"}, {}},
    {{"dir"}, {"--json"}},
    {{"load"}, {}},
    {{"read"}, {"--yes"}},
    {{"delete"}, {"--yes"}},
    {{"verify"}, {}},
    {{"texts", "export"}, {}},
    {{"texts", "import"}, {"--name", "--replace"}},
    {{"export"}, {"-o", "--all"}},
    {{"import"}, {"--all", "--replace"}},
    {{"diff"}, {}},
    {{"print"}, {"-o", "--pages", "--text"}},
    {{"eprom", "build"}, {"--card", "-o"}},
    {{"eprom", "ls"}, {}},
    {{"eprom", "write"}, {"--card", "--lpt"}},
    {{"eprom", "read"}, {"--card", "--lpt"}},
    {{"render"}, {"-o", "--scale", "--fill", "--markers"}},
};

std::string Joined(const std::vector<std::string>& words)
{
    std::string s;
    for (const std::string& w : words) s += (s.empty() ? "" : " ") + w;
    return s;
}

// Names the case in test output instead of dumping its bytes.
void PrintTo(const CommandCase& c, std::ostream* os) { *os << Joined(c.words); }

bool Exists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

class CommandOptions : public ::testing::TestWithParam<CommandCase> {
protected:
    // Settings, card files and the port in the temporary directory: a
    // command that ran by mistake touches nothing of the machine.
    ProcessResult Px(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"--port", tmp.path() + "nolink"});
        return RunProgram("px920", args, {"PX920WIN_INI=" + tmp.path() + "x.ini", "XDG_DATA_HOME=" + tmp.path() + "data"});
    }
    TempDir tmp;
};

}  // namespace

// An option of another command is refused before the command does anything
// (the target of "new"/"demo" stays absent), naming the option.
TEST_P(CommandOptions, RefusesTheOptionsOfOtherCommands)
{
    const CommandCase& c = GetParam();
    const std::string target = tmp.path() + "p";
    for (const OptionCase& o : kCommandOptions) {
        if (c.takes.count(o.name)) continue;
        std::vector<std::string> args = c.words;
        args.insert(args.end(), {target, "Name", o.name});
        if (o.value) args.push_back("1");
        SCOPED_TRACE(Joined(args));
        auto r = Px(args);
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_NE(r.err.find("Unbekannte Option f\xC3\xBCr " + Joined(c.words) + ": " + o.name + "\n"), std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find("Aufruf: px920 " + Joined(c.words)), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    EXPECT_FALSE(Exists(target));
    EXPECT_FALSE(Exists(tmp.path() + "data"));
}

// "px920 COMMAND --help": its usage, every option it takes, an example;
// nothing is run even where the operands would make it act.
TEST_P(CommandOptions, HelpShowsUsageOptionsAndExample)
{
    const CommandCase& c = GetParam();
    const std::string target = tmp.path() + "p";
    std::vector<std::string> args = c.words;
    args.insert(args.end(), {target, "Name", "--help"});
    auto r = Px(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.rfind("Aufruf: px920 " + Joined(c.words) + " ", 0), 0u) << r.out;
    for (const std::string& option : c.takes) EXPECT_NE(r.out.find("\n  " + option + " "), std::string::npos) << option;
    for (const char* general : {"--cyrillic", "--port"})
        EXPECT_NE(r.out.find("\n  " + std::string(general) + " "), std::string::npos) << general;
    EXPECT_NE(r.out.find("Beispiel:\n  px920 "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(Joined(c.words) + " ", r.out.find("Beispiel:")), std::string::npos) << r.out;
    EXPECT_FALSE(Exists(target));
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, CommandOptions, ::testing::ValuesIn(kCommands),
                         [](const ::testing::TestParamInfo<CommandCase>& info) {
                             std::string name;
                             for (const std::string& w : info.param.words) name += w;
                             return name;
                         });

namespace {
class PxCommandLine : public ::testing::Test {
protected:
    ProcessResult Px(const std::vector<std::string>& args)
    {
        return RunProgram("px920", args, {"PX920WIN_INI=" + tmp.path() + "x.ini"});
    }
    TempDir tmp;
};
}  // namespace

TEST_F(PxCommandLine, RefusesWhatNoCommandTakesNamingIt)
{
    const std::string p = tmp.path() + "p";
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"frobnicate", p}, "Unbekannter Befehl: frobnicate\n"},
        {{"frobnicate", "--help"}, "Unbekannter Befehl: frobnicate\n"},
        {{"eprom", "brenne", p}, "Unbekannter Befehl: eprom brenne\n"},
        {{"texts", "drucke", p}, "Unbekannter Befehl: texts drucke\n"},
        {{"ls", p, "--bogus"}, "Unbekannte Option f\xC3\xBCr ls: --bogus\n"},
        {{"eprom", "--pages", "1"}, "Unbekannte Option f\xC3\xBCr eprom: --pages\n"},
        {{"--bogus"}, "Unbekannte Option: --bogus\n"},
        {{"ls", p, "--all=1"}, "Unbekannte Option f\xC3\xBCr ls: --all=1\n"},
        {{"render", p, "BANL", "-o"}, "Option ohne Wert: -o\n"},
        {{"new", p, "Name", "--ext"}, "Option ohne Wert: --ext\n"},
        // Options of three other commands: the first is named.
        {{"validate", p, "--pages", "abc", "--card", "9", "--replace"}, "Unbekannte Option f\xC3\xBC" "r validate: --pages\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        auto r = Px(c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
        EXPECT_NE(r.err.find("Aufruf: px920"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    EXPECT_FALSE(Exists(p));
}

TEST_F(PxCommandLine, GeneralHelpListsEveryCommand)
{
    for (const char* spelling : {"--help", "-h"}) {
        auto r = Px({spelling});
        ASSERT_EQ(r.exitCode, 0) << spelling;
        EXPECT_EQ(r.out.rfind("Aufruf: px920 ", 0), 0u);
        for (const CommandCase& c : kCommands)
            EXPECT_NE(r.out.find("\n  " + Joined(c.words) + " "), std::string::npos) << Joined(c.words);
    }
    // Without a command: the same overview, as a usage error.
    auto bare = Px({});
    EXPECT_EQ(bare.exitCode, 2);
    EXPECT_EQ(bare.err, Px({"--help"}).out);
    // A command family without its second word shows the usage of each.
    auto texts = Px({"texts", "--help"});
    EXPECT_EQ(texts.exitCode, 0);
    EXPECT_NE(texts.out.find("Aufruf: px920 texts export "), std::string::npos);
    EXPECT_NE(texts.out.find("Aufruf: px920 texts import "), std::string::npos);
}

// Each program answers --help and --version (the project's version) with
// exit code 0, whatever else is on the line, without touching anything.
TEST(ProgramVersion, EveryProgramAnswersHelpAndVersion)
{
    TempDir tmp;
    const std::vector<std::string> env = {"PX920WIN_INI=" + tmp.path() + "x.ini", "XDG_DATA_HOME=" + tmp.path(),
                                          "QT_QPA_PLATFORM=offscreen"};
    for (const char* program : {"px920", "px920sim", "px920epr", "px920win"}) {
        SCOPED_TRACE(program);
        auto v = RunProgram(program, {"--version"}, env);
        EXPECT_EQ(v.exitCode, 0) << v.err;
        EXPECT_EQ(v.out, std::string(program) + " " + PX920_VERSION + "\n");
        auto h = RunProgram(program, {"--help"}, env);
        EXPECT_EQ(h.exitCode, 0) << h.err;
        EXPECT_NE(h.out.find(program), std::string::npos) << h.out;
        EXPECT_NE(h.out.find("--version"), std::string::npos) << h.out;
    }
    // px920 answers them after a command too, and the programmer tool before
    // a forced failure.
    EXPECT_EQ(RunProgram("px920", {"ls", tmp.path(), "--version"}, env).out, std::string("px920 ") + PX920_VERSION + "\n");
    auto forced = RunProgram("px920epr", {"--version"}, {"PX920EPR_FAIL=27", "XDG_DATA_HOME=" + tmp.path()});
    EXPECT_EQ(forced.exitCode, 0);
}
