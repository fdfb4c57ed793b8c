/*
 * Entry point of the desktop program: when --help or --version appears anywhere among the
 * arguments it prints the text and exits 0, otherwise it hands every argument unchanged to
 * RunDesktop and returns its result.
 */
#include <cstdio>
#include <cstring>

#include "app/DesktopApp.h"

namespace {
const char* kHelp =
    "Aufruf: px920win [--open PROJEKT]\n"
    "Das Konfigurationsprogramm der PX920.\n"
    "  --open PROJEKT   öffnet das Projekt (ein Verzeichnis oder eine Datei darin)\n"
    "  --help, --version\n"
    "Dazu die Optionen von Qt, etwa -platform offscreen.\n"
    "Beispiel:\n"
    "  px920win --open ~/PX920-Demo\n";
}  // namespace

int main(int argc, char** argv)
{
    // Answered without a display: Qt is not started for them.
    for (int i = 1; i < argc; ++i) {
        // The first of the two flags in argument order decides which text is printed.
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("px920win %s\n", PX920_VERSION);
            return 0;
        }
    }
    return RunDesktop(argc, argv);
}
