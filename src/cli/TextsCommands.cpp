/*
 * Runs the texts command: export writes one text group of a project as CSV to a file or to
 * standard output, and import builds a group from a CSV file. Both take the group name as UTF-8
 * and convert it to the device character set before any lookup. Export opens the project read-only
 * and loads the group only if it is not loaded yet. Import reads the CSV file before it opens the
 * project, and refuses an existing group unless replace was given.
 */
#include "TextsCommands.h"

#include <cstdio>
#include <vector>

#include "OutputFile.h"
#include "project/Projekt.h"
#include "texts/Textgruppe.h"
#include "texts/TextsCsv.h"
#include "util/Charset.h"
#include "util/FileSystem.h"
#include "util/StringTable.h"

namespace {
int TextsUsage()
{
    std::fprintf(stderr,
                 "Aufruf: px920 texts export PROJEKT TGRUPPE [DATEI]\n"
                 "        px920 texts import PROJEKT TGRUPPE DATEI [--name NAME] [--replace]\n");
    // Every wrong operand count of either subcommand returns kExitUsage, not kExitFailure.
    return kExitUsage;
}

// The group named on the command line (UTF-8) in the device character set,
// as the list files and identifiers are; false with a message when the
// device cannot hold one of its characters.
bool GroupArgument(const std::string& utf8, bool cyrillic, std::string& device)
{
    std::string bad;
    if (Utf8ToDevice(utf8, cyrillic, device, bad)) return true;
    std::fprintf(stderr, "%s\n", CharNotInDeviceSetMessage(bad).c_str());
    return false;
}
}  // namespace

int RunTextsCommand(const CliOptions& opt, const std::vector<std::string>& args)
{
    if (args.empty()) return TextsUsage();
    if (args[0] == "export") {
        // export PROJEKT TGRUPPE [DATEI]: args[1] is the project, args[2] the group and args[3]
        // the optional output file.
        if (args.size() != 3 && args.size() != 4) return TextsUsage();
        std::string name;
        if (!GroupArgument(args[2], opt.cyrillic, name)) return kExitFailure;
        auto root = OpenProjectForCli(args[1], ProjectAccess::ReadOnly);
        if (!root) return kExitFailure;
        CTextgruppe* group = FindTextGroup(*root, name);
        if (!group) {
            // The message shows the operand as typed, converted to Windows-1252, not the name in
            // the device set.
            PrintError("Keine Textgruppe " + Utf8ToCp1252(args[2]) + " im Projekt.");
            return kExitFailure;
        }
        if (!group->m_loaded && !group->Load()) {
            PrintError(LoadString(IDS_FILE_ACCESS));
            return kExitFailure;
        }
        std::string csv = ExportTextGroupCsv(*group, opt.cyrillic);
        if (args.size() == 4) return WriteOutputFileOrReport(args[3], csv) ? kExitOk : kExitFailure;
        std::fwrite(csv.data(), 1, csv.size(), stdout);
        return kExitOk;  // standard output is checked once the command is done
    }
    if (args[0] == "import") {
        // import PROJEKT TGRUPPE DATEI; --name and --replace arrive in opt, not in args.
        if (args.size() != 4) return TextsUsage();
        std::vector<uint8_t> data;
        std::string error;
        // The CSV file is read before the project is opened, so an unreadable file fails without
        // opening the project.
        if (!fsx::ReadWholeFile(args[3], data, &error)) {
            PrintError(Utf8ToCp1252(args[3] + ": " + error));
            return kExitFailure;
        }
        std::string name;
        if (!GroupArgument(args[2], opt.cyrillic, name)) return kExitFailure;
        // Unlike export, this call asks for no read-only access.
        auto root = OpenProjectForCli(args[1]);
        if (!root) return kExitFailure;
        // Importing into an existing group replaces all its lists: only when asked for.
        if (CTextgruppe* existing = FindTextGroup(*root, name); existing && !opt.replace) {
            PrintError("Die Textgruppe " + existing->GetBaseName() + " ist bereits vorhanden; --replace ersetzt ihre Listen.");
            return kExitFailure;
        }
        std::string message;
        // The file's bytes are passed unchanged as a string; on failure ImportTextGroupCsv leaves
        // its reason in message.
        if (!ImportTextGroupCsv(*root, name, std::string(data.begin(), data.end()), opt.name, opt.cyrillic, message)) {
            PrintError(message);
            return kExitFailure;
        }
        return kExitOk;
    }
    return TextsUsage();
}
