#pragma once
#include <string>
#include <vector>

class CErrorInfo;
class CSettings;
class CVerbundListe;

// How a run of the programmer tool ended.
struct EpromToolRun {
    enum Status {
        NotStarted,  // the program could not be started
        Finished,    // it ended by itself with exitCode
        Crashed,     // it was ended by a signal
        Cancelled,   // the user stopped waiting; the tool may still be running
    };
    Status status = NotStarted;
    int exitCode = 0;
};

// Starts the programmer tool and waits for it. The desktop waits in a
// dialog that polls the process, the command-line tool blocks, tests script
// the outcome.
class IEpromToolRunner {
public:
    virtual ~IEpromToolRunner() = default;
    virtual EpromToolRun Run(const std::string& program, const std::vector<std::string>& arguments) = 0;
};

// The programmer tool's name in the command lines and its default program.
constexpr const char* kEpromToolName = "PX920EPR";
constexpr const char* kEpromToolProgram = "px920epr";
// The settings section of the programmer and its keys.
constexpr const char* kProgrammerSection = "Prommer";
constexpr const char* kProgrammerToolKey = "Tool";

// Mode letters of the tool's command line.
constexpr char kEpromWrite = 'W';
constexpr char kEpromRead = 'R';

// The card read back by "Lesen", in the project directory.
constexpr const char* kEpromReadFile = "EPROM.BIN";

// The programmer address (-d, hexadecimal): 0 for the programmer built into
// the programming device, LPT port × 16 + 1 for the external one.
int EpromProgrammerAddress(bool external, int lptPort);

// "PX920EPR W -d11 -p14 -f/path/ROMGEN1.BIN -m3". A path with blanks or
// quotes is enclosed in double quotes after -f, as the tool expects.
std::string EpromCommandLine(char mode, int programmerAddress, int programmingNumber, const std::string& path);

// Splits a command line into its words; double quotes group blanks into a
// word and are removed ("-f\"a b\"" is the word -fa b).
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

// The message of a tool exit code: 0 for success (code 0), the table's
// message, or 62111 for a code the table does not hold. The tool's
// negative 16-bit codes (65528 to 65535) arrive through a POSIX exit status
// as their low byte (248 to 255) and are read as the same codes.
int EpromExitMessageId(int exitCode);
// The outcome of a run as the error record: true for success. A cancelled
// wait is no success but needs no message (the record stays empty).
bool InterpretEpromToolRun(const EpromToolRun& run, CErrorInfo& err);

// The program to start for the tool: the "Tool" setting of [Prommer]
// (default px920epr). A name with a slash is used as it is; a bare name is
// looked for beside the executable, then on PATH. Empty when nothing is found.
std::string FindEpromTool(const std::string& setting, const std::string& exeDir, const std::string& pathVariable);

// The programmer type and card type go back to the settings file at once.
void StoreProgrammerSettings(CSettings& settings, int prommerType, int cardType);

// Card writing and reading through the programmer tool.
class CEpromDienste {
public:
    // program: the tool as FindEpromTool found it (empty: not found).
    CEpromDienste(IEpromToolRunner& runner, std::string program, int lptPort);

    // Builds the image of the composite into <project>/<ROMGENn>.BIN and has the tool write it.
    bool WriteCard(const CVerbundListe& composite, bool external, int cardType, CErrorInfo& err);
    // Has the tool read the card into <projectDir>/EPROM.BIN.
    bool ReadCard(const std::string& projectDir, bool external, int cardType, CErrorInfo& err);
    // Starts the tool with a command line of the form above and interprets its end.
    bool RunTool(const std::string& commandLine, CErrorInfo& err);

    const std::string& LastCommandLine() const { return m_lastCommandLine; }
    // The image path of a composite's card image.
    static std::string ImagePathOf(const CVerbundListe& composite);

private:
    IEpromToolRunner& m_runner;
    std::string m_program;
    int m_lptPort;
    std::string m_lastCommandLine;
};
