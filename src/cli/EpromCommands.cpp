/*
 * Implements the eprom subcommands. build writes the card image of an EPROM composite list to a
 * file, ls lists a card file, and write and read run the programmer tool through CEpromDienste.
 * RunEpromCommand first parses the words, -o, --card and --lpt into EpromArgs, then checks the
 * number of words each subcommand needs. CBlockingToolRunner starts the tool with posix_spawn and
 * waits for it, with the tool's stdout sent to stderr. build and write still produce the card when
 * the composite dropped members, but name those members and end with a failure exit code.
 */
#include "EpromCommands.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "OutputFile.h"
#include "app/Application.h"
#include "eprom/EpromDienste.h"
#include "eprom/EpromImage.h"
#include "eprom/KaertchenInhalt.h"
#include "eprom/KartenTyp.h"
#include "project/VerbundListe.h"
#include "util/Charset.h"
#include "util/ErrorInfo.h"
#include "util/FileSystem.h"
#include "util/StringTable.h"
#include "util/Strings.h"

// The spawned tool gets this process's environment.
extern char** environ;

namespace {
constexpr int kCardEmptyOrForeign = 62152;

int EpromUsage()
{
    std::fputs("Aufruf: px920 eprom build PROJEKT ROMGENn [--card TYP] [-o DATEI]\n"
               "       px920 eprom ls DATEI\n"
               "       px920 eprom write PROJEKT ROMGENn [--card TYP] [--lpt N]\n"
               "       px920 eprom read PROJEKT [--card TYP] [--lpt N]\n"
               "  TYP: 0 bis 5 (Kärtchen-Typen), ohne --lpt der im PG integrierte Programmierer\n",
               stderr);
    return kExitUsage;
}

// Waits for the tool; its own output goes to stderr so that a listing on
// stdout stays clean.
class CBlockingToolRunner : public IEpromToolRunner {
public:
    EpromToolRun Run(const std::string& program, const std::vector<std::string>& arguments) override
    {
        std::vector<char*> argv;
        // argv starts with the program path and ends with the null entry posix_spawn requires. The
        // const_cast only meets its char* signature.
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // In the child, stdout becomes a copy of stderr.
        posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
        // Flushing first keeps what this process already printed ahead of the tool's output.
        std::fflush(stdout);
        pid_t pid = 0;
        int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        EpromToolRun run;
        // When the spawn fails, the default EpromToolRun is returned.
        if (rc != 0) return run;
        int status = 0;
        // The wait is retried when a signal interrupts it; any other error returns the default
        // run.
        while (waitpid(pid, &status, 0) < 0)
            if (errno != EINTR) return run;
        // For a tool ended by a signal, exitCode holds the signal number.
        if (WIFSIGNALED(status)) {
            run.status = EpromToolRun::Crashed;
            run.exitCode = WTERMSIG(status);
        } else {
            run.status = EpromToolRun::Finished;
            run.exitCode = WEXITSTATUS(status);
        }
        return run;
    }
};

struct EpromArgs {
    std::vector<std::string> words;
    // -1 means --card was not given; ParseEpromArgs then takes the stored setting.
    int cardType = -1;
    int lpt = 0;  // 0: the built-in programmer
    std::string output;
};

bool ParseNumber(const std::string& s, int lo, int hi, int& out)
{
    // At most three digits keeps atoi within int. Signs and other characters are refused, so "-1"
    // fails while "07" gives 7.
    if (s.empty() || s.size() > 3) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    out = std::atoi(s.c_str());
    return out >= lo && out <= hi;
}

bool ParseEpromArgs(const CliOptions& opt, const std::vector<std::string>& args, EpromArgs& out)
{
    // Index 0 is the subcommand, so the scan starts at 1. Each "-o" takes the next word, so the
    // last one wins; a trailing "-o" is refused.
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "-o") {
            if (i + 1 >= args.size()) return false;
            out.output = args[++i];
        } else {
            out.words.push_back(args[i]);
        }
    }
    // --card must lie between 0 and kKartenTypCount - 1, and --lpt between 1 and 9.
    if (!opt.card.empty() && !ParseNumber(opt.card, 0, kKartenTypCount - 1, out.cardType)) return false;
    if (!opt.lpt.empty() && !ParseNumber(opt.lpt, 1, 9, out.lpt)) return false;
    if (out.cardType < 0) {
        // Without --card the stored setting is used when FindKartenTyp knows it; otherwise the
        // card type is 0.
        int stored = App().Settings().cardType;
        out.cardType = FindKartenTyp(stored) ? stored : 0;
    }
    return true;
}

CVerbundListe* FindCardComposite(CProjekt& root, const std::string& name)
{
    // Only composites 3 to 5 can go onto a card, matched case-insensitively by base name. A
    // matching name whose composite is absent gets its own message.
    for (int i = 3; i < 6; ++i)
        if (IEquals(name, CVerbundListe::BaseNameOf(i))) {
            if (auto* c = static_cast<CVerbundListe*>(root.GetComposite(i))) return c;
            PrintError(Utf8ToCp1252("Die Eprom-Verbund-Datei " + CVerbundListe::BaseNameOf(i) + " gibt es im Projekt nicht."));
            return nullptr;
        }
    PrintError(Utf8ToCp1252("ROMGEN1, ROMGEN2 oder ROMGEN3 erwartet: " + name));
    return nullptr;
}

int Fail(const CErrorInfo& err)
{
    PrintError(err.Format());
    return kExitFailure;
}

// The card content as dialog 183 shows it.
int ListCard(const std::string& path, bool cyrillic)
{
    CKaertchenInhalt content(path);
    // A file that is not a valid card file gives kCardEmptyOrForeign; a read failure gives a file
    // access error naming the path.
    if (!content.m_valid) {
        CErrorInfo err;
        err.Set(kCardEmptyOrForeign);
        return Fail(err);
    }
    if (!content.Load()) {
        CErrorInfo err;
        err.Set(IDS_FILE_ACCESS);
        err.SetDetail(Utf8ToCp1252(path));
        return Fail(err);
    }
    std::string headers = content.GetColumnHeaders();
    // The multi-line column headers become a single tab-separated line.
    for (char& ch : headers)
        if (ch == '\n') ch = '\t';
    PrintLine(headers, false);
    for (CNode* c : content.m_children) PrintLine(c->GetColumnText(0) + "\t" + c->GetColumnText(1) + "\t" + c->GetColumnText(2), cyrillic);
    return kExitOk;
}

// Members the composite lost because their list is missing or damaged: the
// card is what the desktop makes once its question is answered with "Ja", and
// a script learns from the exit code that it lacks them. True when none.
bool NameMembersLeftOut(const CVerbundListe& composite)
{
    // Each dropped member is named on stderr; the function returns true only when none was
    // dropped.
    for (const std::string& base : composite.m_dropped)
        PrintError(CVerbundListe::BaseNameOf(composite.m_index) + ": Eintrag " + base +
                   ": Liste fehlt oder ist besch\xE4" "digt, nicht auf dem K\xE4rtchen.");
    return composite.m_dropped.empty();
}

std::string ToolProgram()
{
    // The tool is looked up from the programmer setting, the program's directory and PATH; an
    // unset PATH counts as empty.
    const char* path = std::getenv("PATH");
    std::string setting = App().Settings().ini.GetString(kProgrammerSection, kProgrammerToolKey, "");
    return FindEpromTool(setting, App().ExeDir(), path ? path : "");
}
}  // namespace

int RunEpromCommand(const CliOptions& opt, const std::vector<std::string>& args)
{
    if (args.empty()) return EpromUsage();
    const std::string& sub = args[0];
    EpromArgs a;
    // Options are checked before dispatch, so a bad --card or --lpt prints the usage for every
    // subcommand.
    if (!ParseEpromArgs(opt, args, a)) return EpromUsage();

    if (sub == "ls") {
        // ls takes only the card file and no -o.
        if (a.words.size() != 1 || !a.output.empty()) return EpromUsage();
        return ListCard(a.words[0], opt.cyrillic);
    }
    if (sub == "build") {
        // build needs a project and a composite name and refuses --lpt; --card chooses the image's
        // card type.
        if (a.words.size() != 2 || !opt.lpt.empty()) return EpromUsage();
        auto root = OpenProjectForCli(a.words[0], ProjectAccess::ReadOnly);
        if (!root) return kExitFailure;
        CVerbundListe* composite = FindCardComposite(*root, a.words[1]);
        if (!composite) return kExitFailure;
        // Without -o, the image goes to the path CEpromDienste::ImagePathOf gives for the
        // composite.
        std::string path = a.output.empty() ? CEpromDienste::ImagePathOf(*composite) : a.output;
        CErrorInfo err;
        std::vector<uint8_t> image;
        if (!BuildEpromImage(EpromPartsOf(*composite), a.cardType, image, err)) return Fail(err);
        std::string reason;
        if (!WriteOutputFile(path, image.data(), image.size(), reason)) {
            ReportOutputFailure(path, reason);
            return kExitFailure;
        }
        std::printf("%s: %u Byte, %s\n", path.c_str(), FindKartenTyp(a.cardType)->capacity, FindKartenTyp(a.cardType)->text);
        // The image is already written when members were left out; only the exit code reports
        // them.
        return NameMembersLeftOut(*composite) ? kExitOk : kExitFailure;
    }
    if (sub == "write" || sub == "read") {
        bool write = sub == "write";
        if (a.words.size() != (write ? 2u : 1u) || !a.output.empty()) return EpromUsage();
        auto root = OpenProjectForCli(a.words[0], ProjectAccess::ReadOnly);
        if (!root) return kExitFailure;
        CBlockingToolRunner runner;
        CEpromDienste services(runner, ToolProgram(), a.lpt);
        CErrorInfo err;
        // lpt 0 selects the built-in programmer; any other number selects an external one on that
        // port.
        bool external = a.lpt != 0;
        if (write) {
            CVerbundListe* composite = FindCardComposite(*root, a.words[1]);
            if (!composite) return kExitFailure;
            if (!services.WriteCard(*composite, external, a.cardType, err)) return Fail(err);
            // The tool command line that was run is printed on stdout.
            std::printf("%s\n", services.LastCommandLine().c_str());
            return NameMembersLeftOut(*composite) ? kExitOk : kExitFailure;
        }
        // read stores the card in the project directory under kEpromReadFile and lists it the way
        // ls does.
        if (!services.ReadCard(root->GetDirectory(), external, a.cardType, err)) return Fail(err);
        return ListCard(root->GetDirectory() + kEpromReadFile, opt.cyrillic);
    }
    return EpromUsage();
}
