/*
 * Entry point of px920epr. It answers --help and --version, honours a forced exit status from
 * PX920EPR_FAIL, then parses the arguments and runs the card command, printing its messages.
 */
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ProgrammerTool.h"

namespace {

const char* kHelp =
    "Aufruf: px920epr W|R -dADRESSE -pPROGNR -fDATEI -m3 [--card-dir VERZEICHNIS]\n"
    "Schreibt das Abbild DATEI auf ein Kärtchen (W) oder liest es von ihm (R); jedes Kärtchen ist\n"
    "eine Datei im Kärtchen-Verzeichnis, eine je Programmierer-Adresse.\n"
    "  -dADRESSE               Adresse des Programmierers (hexadezimal)\n"
    "  -pPROGNR                Programmiernummer des Kärtchen-Typs\n"
    "  -fDATEI                 das Abbild\n"
    "  -m3                     Betriebsart (nur 3)\n"
    "  --card-dir VERZEICHNIS  Kärtchen-Verzeichnis (ohne: $XDG_DATA_HOME/px920/cards)\n"
    "  --help, --version\n"
    "PX920EPR_FAIL=N lässt jeden Aufruf mit dem Exit-Code N enden (Test der Aufrufer).\n"
    "Beispiel:\n"
    "  px920epr W -d0 -p14 -fROMGEN1.BIN -m3\n";

}  // namespace

int main(int argc, char** argv)
{
    // Answered before anything else: they touch no card.
    for (int i = 1; i < argc; ++i) {
        // --help and --version win wherever they appear, even after invalid words.
        std::string a = argv[i];
        if (a == "--help") {
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (a == "--version") {
            std::printf("px920epr %s\n", PX920_VERSION);
            return 0;
        }
    }
    // A non-empty PX920EPR_FAIL ends every call before the arguments are parsed, so even an
    // invalid command line exits with the forced status. A value ForcedExitStatus refuses, such as
    // 300, exits with 255.
    if (const char* fail = std::getenv("PX920EPR_FAIL"); fail && *fail) {
        int status = 0;
        if (!epr::ForcedExitStatus(fail, status)) {
            std::fprintf(stderr, "px920epr: PX920EPR_FAIL=%s: als Exit-Code nicht darstellbar (0 bis 255, 65528 bis 65535)\n",
                         fail);
            return epr::kInvalidParameters;
        }
        std::fprintf(stderr, "px920epr: PX920EPR_FAIL=%s, Exit-Code %d\n", fail, status);
        return status;
    }
    std::vector<std::string> args(argv + 1, argv + argc);
    epr::Options options;
    std::string why;
    if (!epr::ParseArguments(args, options, why)) {
        std::fprintf(stderr, "px920epr: %s\n", why.c_str());
        return epr::kInvalidParameters;
    }
    std::string out, err;
    int status = epr::Run(options, out, err);
    // Run may set both messages. The success text goes to stdout and the error text to stderr,
    // each with a newline added.
    if (!out.empty()) std::printf("%s\n", out.c_str());
    if (!err.empty()) std::fprintf(stderr, "px920epr: %s\n", err.c_str());
    return status;
}
