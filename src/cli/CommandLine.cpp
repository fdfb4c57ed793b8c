/*
 * Parses px920's arguments against a table of options and a table of commands, and builds every
 * usage and help text from those same two tables. Parse sorts the arguments into options with
 * their values, operand words, --help and --version. It then yields one outcome: Version, Help,
 * Refused with a message and usage, or Run with the command word, its operands and the options
 * applied to CliOptions. Commands that share a first word form a family and are told apart by the
 * second word. An option without an apply function (-o) goes back among the operands as "-o
 * VALUE".
 */
#include "CommandLine.h"

#include <utility>

#ifndef PX920_VERSION
#error "PX920_VERSION comes from the project version in CMakeLists.txt"
#endif

namespace {

constexpr const char* kProgram = "px920";
// Where the summaries of the overview start ("  " + usage, padded).
constexpr size_t kSummaryColumn = 31;
// Where the descriptions of a command's options start.
constexpr size_t kOptionHelpColumn = 24;

// One entry per option that any command takes. Its name must match an argument exactly, and when
// value is set, the next argument becomes the option's value.
struct OptionSpec {
    const char* name;
    const char* value;  // placeholder of its value; null for a switch
    const char* help;
    // Null: the option stays among the command's words ("-o FILE"), where
    // the commands look for it.
    void (*apply)(CliOptions&, const std::string&);
};

// Parse recognises only the names in this table; any other word starting with "--" is reported as
// unknown once the command is known. The help texts are printed as they stand.
const OptionSpec kOptions[] = {
    {"--cyrillic", nullptr, "kyrillischer Zeichensatz (Windows-1251 statt Windows-1252)",
     [](CliOptions& o, const std::string&) { o.cyrillic = true; }},
    {"--port", "GERÄT", "serielle Schnittstelle zur PX920 für dir, load, read, delete, verify (statt der in PX920Win.ini)",
     [](CliOptions& o, const std::string& v) { o.port = v; }},
    {"--yes", nullptr, "ohne Rückfrage", [](CliOptions& o, const std::string&) { o.yes = true; }},
    {"--replace", nullptr, "ersetzt vorhandene Listen", [](CliOptions& o, const std::string&) { o.replace = true; }},
    {"--all", nullptr, "alle Listen des Projekts", [](CliOptions& o, const std::string&) { o.all = true; }},
    {"--name", "NAME", "Bezeichnung einer neuen Textgruppe", [](CliOptions& o, const std::string& v) { o.name = v; }},
    {"--ext", "920|SYS", "Erweiterung der Listendateien", [](CliOptions& o, const std::string& v) { o.ext = v; }},
    {"--templates", "all|NAME,...", "Vorlagen: SDAT ASYM FSYM XTEX ERST CSKA CPRO CSER CTR8 CRKO",
     [](CliOptions& o, const std::string& v) { o.templates = v; }},
    {"--pages", "VON-BIS", "nur diese Seiten (VON-BIS, VON- oder N)",
     [](CliOptions& o, const std::string& v) { o.pages = v; }},
    {"--text", nullptr, "die Seiten als Text (ohne -o auf die Standardausgabe)",
     [](CliOptions& o, const std::string&) { o.text = true; }},
    {"--card", "TYP", "Kärtchen-Typ 0 bis 5 (ohne: der in PX920Win.ini)",
     [](CliOptions& o, const std::string& v) { o.card = v; }},
    {"--lpt", "N", "externer Programmierer an LPTn (ohne: der im PG integrierte)",
     [](CliOptions& o, const std::string& v) { o.lpt = v; }},
    {"--scale", "1..8", "Vergrößerung", [](CliOptions& o, const std::string& v) { o.scale = v; }},
    {"--fill", "-100..100", "Füllung der Balken in Prozent (negativ: untere/linke Seite)",
     [](CliOptions& o, const std::string& v) { o.fill = v; }},
    {"--markers", nullptr, "unsichtbare Stützpunkte als orange Kreuze",
     [](CliOptions& o, const std::string&) { o.markers = true; }},
    {"--data", "DATEI", "Prozessdaten (JSON px920-process-data oder CSV DB;DW;Wert) statt Platzhaltern",
     [](CliOptions& o, const std::string& v) { o.data = v; }},
    {"--json", nullptr, "ein JSON-Dokument für Skripte (Felder in docs/json-output.md)",
     [](CliOptions& o, const std::string&) { o.json = true; }},
    {"--strict", nullptr, "Warnungen zählen wie Fehler (Ende 1)", [](CliOptions& o, const std::string&) { o.strict = true; }},
    {"-o", "DATEI", "Ausgabedatei", nullptr},
};

// Taken by every command (scripts put them before any command).
const char* const kGeneralOptions[] = {"--cyrillic", "--port"};

// One option that a command accepts, as listed in that command's help.
struct CommandOption {
    const char* name;
    const char* help = nullptr;  // null: the option's own description
};

// One command form of the tool. Parse, the usage lines, the per-command help and the overview are
// all derived from these entries.
struct CommandSpec {
    const char* name;
    const char* sub;  // second word ("export" of "texts export"), or null
    // The operands as the user writes them, one line per form. Options
    // named in no form are added to each form as "[--option VALUE]".
    std::vector<const char*> forms;
    const char* summary;
    std::vector<CommandOption> options;
    const char* example;
};

// Built on the first call and kept for the life of the program. The order matters: CommandList
// skips only consecutive repeats of a first word, so entries sharing a name (texts, eprom) must
// stand together. The overview also lists the commands in this order.
const std::vector<CommandSpec>& Commands()
{
    static const std::vector<CommandSpec> commands = {
        {"ls", nullptr, {"PROJEKT [PFAD]"}, "Spalten des Knotens und seiner Zeilen", {{"--json"}},
         "px920 ls anlage Textgruppen/TZUL"},
        {"info", nullptr, {"PROJEKT"}, "Projektname, Erweiterung, Datum", {{"--json"}}, "px920 info anlage"},
        {"validate", nullptr, {"PROJEKT [PFAD]"}, "Listen prüfen", {{"--json"}}, "px920 validate anlage"},
        {"check", nullptr, {"PROJEKT"}, "Projekt prüfen (Ende 0 keine Fehler, 1 Fehler, 2 Projekt nicht lesbar)",
         {{"--json"}, {"--strict"}}, "px920 check anlage --json"},
        {"new", nullptr, {"VERZEICHNIS NAME"}, "Projekt anlegen (Vorlagen: SDAT ASYM FSYM XTEX ERST CSKA CPRO CSER CTR8 CRKO)", {{"--ext"}, {"--templates"}},
         "px920 new anlage Pumpwerk --templates all"},
        {"demo", nullptr, {"VERZEICHNIS"}, "Demo-Projekt anlegen", {}, "px920 demo /tmp/demo"},
        {"dir", nullptr, {"PROJEKT"}, "Inhaltsverzeichnis PX920", {{"--json"}},
         "px920 --port /tmp/px920-COM1 dir anlage"},
        {"load", nullptr, {"PROJEKT PFAD..."}, "Laden PX920", {},
         "px920 --port /tmp/px920-COM1 load anlage Textgruppen SDAT"},
        {"read", nullptr, {"PROJEKT PFAD..."}, "Lesen PX920 (ersetzt die Listen des Projekts)",
         {{"--yes", "ersetzt die Listen ohne Rückfrage"}},
         "px920 --port /tmp/px920-COM1 read anlage Textgruppen/TZUL --yes"},
        {"delete", nullptr, {"PROJEKT PFAD..."}, "Löschen PX920",
         {{"--yes", "löscht ohne Rückfrage"}},
         "px920 --port /tmp/px920-COM1 delete anlage Textgruppen/TZUL --yes"},
        {"verify", nullptr, {"PROJEKT [PFAD...]"},
         "Vergleichen mit PX920 (Ende 0 gleich, 1 verschieden, 2 Verbindungsfehler)", {},
         "px920 --port /tmp/px920-COM1 verify anlage Textgruppen"},
        {"texts", "export", {"PROJEKT TGRUPPE [DATEI]"}, "Texte einer Textgruppe als CSV (ohne DATEI auf die Standardausgabe)",
         {}, "px920 texts export anlage TZUL zul.csv"},
        {"texts", "import", {"PROJEKT TGRUPPE DATEI"}, "Texte einer Textgruppe aus CSV",
         {{"--name"}, {"--replace", "ersetzt die Listen einer vorhandenen Textgruppe"}},
         "px920 texts import anlage neu zul.csv --name Neu"},
        {"export", nullptr, {"PROJEKT PFAD [-o DATEI]", "PROJEKT --all -o VERZEICHNIS"}, "Liste als JSON-Dokument",
         {{"-o", "Ausgabedatei (ohne: die Standardausgabe), mit --all das Verzeichnis"},
          {"--all", "jede Liste als Dokument, dazu project.json"}},
         "px920 export anlage --all -o anlage-text"},
        {"import", nullptr, {"PROJEKT DATEI... [--replace]", "PROJEKT --all VERZEICHNIS [--replace]"},
         "Listen aus JSON-Dokumenten",
         {{"--all", "jedes *.json des Verzeichnisses"}, {"--replace", "ersetzt vorhandene Listen (ohne: keine wird geschrieben)"}},
         "px920 import anlage-kopie --all anlage-text --replace"},
        {"diff", nullptr, {"PROJEKT_A PROJEKT_B [PFAD]"}, "Unterschiede (Ende 0 gleich, 1 verschieden, 2 Fehler)", {},
         "px920 diff anlage anlage-kopie"},
        {"print", nullptr, {"PROJEKT PFAD... -o DATEI.pdf"}, "Drucken (PDF oder Text)",
         {{"-o", "die PDF-Datei"}, {"--pages"}, {"--text"}},
         "px920 print anlage Textgruppen -o texte.pdf --pages 1-3"},
        {"eprom", "build", {"PROJEKT ROMGENn"}, "Kärtchen-Abbild eines EPROM-Verbunds",
         {{"--card"}, {"-o", "Ausgabedatei (ohne: das Abbild im Projekt)"}},
         "px920 eprom build anlage ROMGEN1 --card 1 -o karte.bin"},
        {"eprom", "ls", {"DATEI"}, "Inhalt eines Kärtchen-Abbilds", {}, "px920 eprom ls karte.bin"},
        {"eprom", "write", {"PROJEKT ROMGENn"}, "Kärtchen mit dem Programmierer schreiben", {{"--card"}, {"--lpt"}},
         "px920 eprom write anlage ROMGEN1 --card 4 --lpt 2"},
        {"eprom", "read", {"PROJEKT"}, "Kärtchen lesen (nach EPROM.BIN) und auflisten", {{"--card"}, {"--lpt"}},
         "px920 eprom read anlage --card 4"},
        {"render", nullptr, {"PROJEKT BILD -o DATEI.png"}, "Bild als PNG, wie das Gerät es zeigt",
         {{"-o", "die PNG-Datei"}, {"--scale"}, {"--fill"}, {"--markers"}, {"--data"}},
         "px920 render anlage BANL -o banl.png --scale 2"},
        {"simulate", nullptr, {"PROJEKT BILD SZENARIO -o VERZEICHNIS"},
         "Bild mit den Prozessdaten jedes Szenario-Schritts als PNG (0001.png, ...)",
         {{"-o", "das Verzeichnis der PNG-Dateien"}, {"--data", "Prozessdaten vor dem ersten Schritt"}, {"--scale"},
          {"--markers"}},
         "px920 simulate anlage BANL szenario.json -o bilder"},
    };
    return commands;
}

// Linear search by exact name; returns null for a name not in kOptions. UsageLines, OptionLine and
// GeneralUsage dereference the result unchecked, so every option named in Commands() or
// kGeneralOptions must be present in kOptions.
const OptionSpec* FindOption(const std::string& name)
{
    for (const OptionSpec& o : kOptions)
        if (name == o.name) return &o;
    return nullptr;
}

// Width on the terminal of UTF-8 text (one column per character).
size_t Columns(const std::string& utf8)
{
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx); "Ä" as C3 84 counts 1,
    // so "GERÄT" is six bytes and five columns.
    size_t n = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

std::string PadTo(std::string text, size_t column)
{
    size_t width = Columns(text);
    // At least one space must separate text and help. With column 24, text of width 23 gets one
    // space; text of width 24 or more breaks the line, and the help starts on the next line,
    // indented to column 24.
    if (width + 1 > column) return text + "\n" + std::string(column, ' ');
    return text + std::string(column - width, ' ');
}

std::string CommandName(const CommandSpec& c)
{
    return c.sub ? std::string(c.name) + " " + c.sub : std::string(c.name);
}

// The general options are accepted by every command without appearing in its table.
bool Takes(const CommandSpec& c, const std::string& option)
{
    for (const char* g : kGeneralOptions)
        if (option == g) return true;
    for (const CommandOption& o : c.options)
        if (option == o.name) return true;
    return false;
}

// Padding the form with spaces lets an option at its start or end match as a whole word. The three
// patterns catch a bare option (" -o "), a bracketed option with a value ("[-o ") and a bracketed
// switch ("[--replace]"). "PROJEKT DATEI... [--replace]" therefore names --replace, and "PROJEKT
// PFAD [-o DATEI]" names -o.
bool NamedInForms(const CommandSpec& c, const std::string& option)
{
    for (const char* form : c.forms) {
        std::string f = std::string(" ") + form + " ";
        if (f.find(" " + option + " ") != std::string::npos || f.find("[" + option + " ") != std::string::npos ||
            f.find("[" + option + "]") != std::string::npos)
            return true;
    }
    return false;
}

// The forms of a command without "px920 ", its own options added.
std::vector<std::string> UsageLines(const CommandSpec& c)
{
    // The suffix is built once and added to every form. check gives "check PROJEKT [--json]
    // [--strict]". render already names -o in its form, so it gets only "[--scale 1..8] [--fill
    // -100..100] [--markers] [--data DATEI]".
    std::string added;
    for (const CommandOption& o : c.options) {
        if (NamedInForms(c, o.name)) continue;
        const OptionSpec* spec = FindOption(o.name);
        added += std::string(" [") + o.name + (spec->value ? std::string(" ") + spec->value : std::string()) + "]";
    }
    std::vector<std::string> lines;
    for (const char* form : c.forms) lines.push_back(CommandName(c) + " " + form + added);
    return lines;
}

std::string Usage(const std::vector<const CommandSpec*>& commands)
{
    // The first line starts with "Aufruf: " and later lines with eight spaces of the same width,
    // so all the forms line up under each other.
    std::string text;
    for (const CommandSpec* c : commands)
        for (const std::string& line : UsageLines(*c))
            text += (text.empty() ? "Aufruf: " : "        ") + std::string(kProgram) + " " + line + "\n";
    return text;
}

std::string OptionLine(const std::string& name, const char* help)
{
    // A command's own help text for the option wins over the option's general description; the
    // left side reads like "  --port GERÄT".
    const OptionSpec* spec = FindOption(name);
    std::string left = "  " + name + (spec->value ? std::string(" ") + spec->value : std::string());
    return PadTo(left, kOptionHelpColumn) + (help ? help : spec->help) + "\n";
}

std::string CommandHelp(const CommandSpec& c)
{
    // Order of the help: usage, summary, the command's options, the general options, --help, and
    // the example. --help has no OptionSpec, so its line is padded here directly.
    std::string text = Usage({&c}) + c.summary + "\n";
    text += "Optionen:\n";
    for (const CommandOption& o : c.options) text += OptionLine(o.name, o.help);
    for (const char* g : kGeneralOptions) text += OptionLine(g, nullptr);
    text += PadTo("  --help", kOptionHelpColumn) + "diese Hilfe\n";
    text += std::string("Beispiel:\n  ") + c.example + "\n";
    return text;
}

std::string GeneralUsage()
{
    // Yields "[--cyrillic] [--port GERÄT] " before "BEFEHL".
    std::string general;
    for (const char* g : kGeneralOptions) {
        const OptionSpec* spec = FindOption(g);
        general += std::string("[") + g + (spec->value ? std::string(" ") + spec->value : std::string()) + "] ";
    }
    return "Aufruf: px920 " + general + "BEFEHL ...\n"
           "        px920 BEFEHL --help       Aufruf, Optionen und Beispiel des Befehls\n"
           "        px920 --version\n";
}

// The commands by their first word, for a command line that names none of them.
std::string CommandList()
{
    std::string text = "Befehle:";
    // Holds the previous first word, so "texts" and "eprom" are listed once each, because their
    // entries are adjacent.
    std::string last;
    for (const CommandSpec& c : Commands()) {
        if (c.name == last) continue;
        last = c.name;
        text += " " + last;
    }
    return text + "\n";
}

CCommandLine Answer(CCommandLine::Outcome outcome, std::string text)
{
    // Used for every outcome that carries only text and no command to run.
    CCommandLine line;
    line.outcome = outcome;
    line.text = std::move(text);
    return line;
}

}  // namespace

std::string CCommandLine::GeneralHelp()
{
    // Reading lines[0] requires every command to have at least one form, which holds for each
    // entry in Commands().
    std::string text = GeneralUsage();
    for (const CommandSpec& c : Commands()) {
        std::vector<std::string> lines = UsageLines(c);
        // The summary stands beside the first form of the command.
        text += PadTo("  " + lines[0], kSummaryColumn) + c.summary + "\n";
        // Further forms, such as the --all form of export, follow on their own lines without a
        // summary.
        for (size_t i = 1; i < lines.size(); ++i) text += "  " + lines[i] + "\n";
    }
    return text;
}

CCommandLine CCommandLine::Parse(const std::vector<std::string>& arguments)
{
    // One option as written. A "--" word with a null spec is kept so it can be refused with the
    // command's usage once the command is known.
    struct Given {
        const OptionSpec* spec;  // null: no command takes it
        std::string name;
        std::string value;
    };
    std::vector<Given> given;
    std::vector<std::string> words;
    bool help = false, version = false;
    std::string missingValue;
    // The loop stops at an option with a value that is the last argument. Only that case sets
    // missingValue.
    for (size_t i = 0; i < arguments.size() && missingValue.empty(); ++i) {
        const std::string& a = arguments[i];
        // --help, -h and --version count wherever they stand, even after the command word.
        if (a == "--help" || a == "-h") {
            help = true;
            continue;
        }
        if (a == "--version") {
            version = true;
            continue;
        }
        const OptionSpec* spec = FindOption(a);
        // Other words with one dash ("-", "-5") are operands, as is "--".
        if (!spec && !(a.size() > 2 && a.compare(0, 2, "--") == 0)) {
            words.push_back(a);
            continue;
        }
        Given g {spec, a, {}};
        // The next argument is taken as the value whatever it looks like: "--name --json" sets the
        // name to "--json" and does not switch on JSON output.
        if (spec && spec->value) {
            if (i + 1 >= arguments.size()) {
                missingValue = a;
                break;
            }
            g.value = arguments[++i];
        }
        given.push_back(g);
    }
    // --version wins over everything else, including --help and any error found while scanning.
    if (version) return Answer(Outcome::Version, std::string(kProgram) + " " + PX920_VERSION + "\n");

    // With no command word, the checks run in this order: help, a missing value, the first unknown
    // option. Otherwise (a bare "px920" or "px920 --json") the overview is printed, but as a
    // refusal.
    if (words.empty()) {
        if (help) return Answer(Outcome::Help, GeneralHelp());
        if (!missingValue.empty()) return Answer(Outcome::Refused, "Option ohne Wert: " + missingValue + "\n" + GeneralUsage() + CommandList());
        for (const Given& g : given)
            if (!g.spec) return Answer(Outcome::Refused, "Unbekannte Option: " + g.name + "\n" + GeneralUsage() + CommandList());
        return Answer(Outcome::Refused, GeneralHelp());
    }

    // Every entry with this first word: one for "ls", four for "eprom".
    std::vector<const CommandSpec*> family;
    for (const CommandSpec& c : Commands())
        if (words[0] == c.name) family.push_back(&c);
    if (family.empty()) return Answer(Outcome::Refused, "Unbekannter Befehl: " + words[0] + "\n" + GeneralUsage() + CommandList());

    const CommandSpec* command = nullptr;
    // A single entry without a second word is chosen at once, and any next word is its operand. In
    // a family the second word must name a member; with no second word, command stays null.
    if (family.size() == 1 && !family[0]->sub) {
        command = family[0];
    } else if (words.size() > 1) {
        for (const CommandSpec* c : family)
            if (words[1] == c->sub) command = c;
        if (!command)
            return Answer(Outcome::Refused, "Unbekannter Befehl: " + words[0] + " " + words[1] + "\n" + Usage(family));
    }
    // "px920 eprom --help" without a second word prints the help of every member, separated by
    // blank lines.
    if (help) {
        if (command) return Answer(Outcome::Help, CommandHelp(*command));
        std::string text;
        for (const CommandSpec* c : family) text += (text.empty() ? "" : "\n") + CommandHelp(*c);
        return Answer(Outcome::Help, text);
    }
    // With no member chosen, the usage lists every form of the family.
    std::string usage = command ? Usage({command}) : Usage(family);
    if (!missingValue.empty()) return Answer(Outcome::Refused, "Option ohne Wert: " + missingValue + "\n" + usage);

    CCommandLine line;
    line.outcome = Outcome::Run;
    line.command = words[0];
    // The operands start after the first word, so in a family the second word ("export" of "texts
    // export") is the first operand.
    line.args.assign(words.begin() + 1, words.end());
    std::string output;
    bool hasOutput = false;
    for (const Given& g : given) {
        // Without its second word the command prints its own usage, unless
        // none of its forms takes the option.
        bool taken = false;
        // With no member chosen, an option counts as taken when any member of the family takes it.
        if (command) taken = Takes(*command, g.name);
        else
            for (const CommandSpec* c : family) taken = taken || Takes(*c, g.name);
        // An option is refused when it is unknown to kOptions or known but not taken by this
        // command. For example, "--strict" with ls is refused.
        if (!g.spec || !taken)
            return Answer(Outcome::Refused, "Unbekannte Option für " + (command ? CommandName(*command) : words[0]) + ": " +
                                                g.name + "\n" + usage);
        if (g.spec->apply) {
            // An option given twice keeps its last value, because each apply assigns.
            g.spec->apply(line.options, g.value);
        } else {
            // Only the last -o is kept.
            output = g.value;
            hasOutput = true;
        }
    }
    // -o is moved behind all the operands wherever it stood: "export anlage -o f.json Textgruppen"
    // yields the args anlage, Textgruppen, -o, f.json.
    if (hasOutput) line.args.insert(line.args.end(), {"-o", output});
    return line;
}
