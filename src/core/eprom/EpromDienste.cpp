/*
 * Drives the external EPROM programmer tool. WriteCard and ReadCard look up the card type and
 * reject paths that contain a double quote. They then prepare the file (the built image, or an
 * empty one to read into) and pass an EpromCommandLine to RunTool. RunTool splits the line back
 * into words, puts the constructor's program in place of the tool's name and has the injected
 * runner start it. It then turns the outcome into an error record through InterpretEpromToolRun
 * and the exit code table.
 */
#include "eprom/EpromDienste.h"

#include <cstdio>
#include <unistd.h>
#include <utility>

#include "app/Settings.h"
#include "eprom/EpromImage.h"
#include "eprom/KartenTyp.h"
#include "project/VerbundListe.h"
#include "model/ProjectContext.h"
#include "util/Charset.h"
#include "util/ErrorInfo.h"
#include "util/FileSystem.h"
#include "util/StringTable.h"

namespace {
constexpr int kToolUnknownCode = 62111;
constexpr int kToolStartFailed = 62151;

// One entry of the table below: an exit code as the tool reports it, and the message id that the
// error record is set to for it.
struct ExitMessage {
    int exitCode;
    int messageId;
};
// The tool's exit codes and their messages; the status numbers in the
// message texts are the codes in hexadecimal.
constexpr ExitMessage kExitMessages[] = {
    {65535, 62112}, {65534, 62113}, {65533, 62114}, {65532, 62115}, {65531, 62116}, {65530, 62117},
    {65529, 62118}, {65528, 62119}, {16, 62120},    {19, 62121},    {20, 62122},    {21, 62123},
    {22, 62124},    {23, 62125},    {24, 62126},    {25, 62127},    {26, 62128},    {27, 62129},
    {28, 62130},    {30, 62131},    {31, 62132},    {32, 62133},    {33, 62134},    {34, 62135},
    {35, 62136},    {36, 62137},    {37, 62138},    {38, 62139},    {39, 62140},    {40, 62141},
    {42, 62142},    {45, 62143},    {47, 62144},    {48, 62145},    {50, 62146},    {51, 62147},
};

// Blanks, tabs and quotes make a path need quoting; WriteCard and ReadCard refuse a quote before
// this is reached.
bool NeedsQuotes(const std::string& s) { return s.find_first_of(" \t\"") != std::string::npos; }

bool IsExecutable(const std::string& path) { return fsx::IsRegularFile(path) && access(path.c_str(), X_OK) == 0; }
}  // namespace

// Example: external on port 1 gives 1 * 16 + 1 = 17, which EpromCommandLine prints in hex as -d11.
int EpromProgrammerAddress(bool external, int lptPort) { return external ? lptPort * 16 + 1 : 0; }

std::string EpromCommandLine(char mode, int programmerAddress, int programmingNumber, const std::string& path)
{
    char head[64];
    // %x writes the address in hexadecimal. The path is appended straight after -f with no blank
    // between them.
    std::snprintf(head, sizeof head, "%s %c -d%x -p%d -f", kEpromToolName, mode, programmerAddress, programmingNumber);
    std::string quoted = path;
    if (NeedsQuotes(path)) {
        // A quote inside the path cannot be expressed: the tool's quoting has
        // no escape. Such a path is refused by the caller.
        quoted = "\"" + path + "\"";
    }
    return head + quoted + " -m3";
}

std::vector<std::string> SplitCommandLine(const std::string& commandLine)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (char ch : commandLine) {
        if (ch == '"') {
            // A quote toggles quoting and also marks a word as begun, so an empty pair "" still
            // yields an empty word.
            quoted = !quoted;
            inWord = true;
        } else if ((ch == ' ' || ch == '\t') && !quoted) {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word += ch;
            inWord = true;
        }
    }
    if (inWord) words.push_back(std::move(word));
    return words;
}

int EpromExitMessageId(int exitCode)
{
    if (exitCode == 0) return 0;
    int code = exitCode;
    // A POSIX exit status keeps only the low byte, so 250 becomes 65530 and matches the table's
    // 16-bit code.
    if (code >= 248 && code <= 255) code += 65280;
    for (const ExitMessage& m : kExitMessages)
        if (m.exitCode == code) return m.messageId;
    return kToolUnknownCode;
}

bool InterpretEpromToolRun(const EpromToolRun& run, CErrorInfo& err)
{
    err.Clear();
    switch (run.status) {
    case EpromToolRun::NotStarted: err.Set(kToolStartFailed); return false;
    case EpromToolRun::Cancelled: return false;
    case EpromToolRun::Crashed:
        // Ended by a signal: no exit code of the tool's table.
        err.Set(kToolUnknownCode, run.exitCode);
        err.SetDetail(Utf8ToCp1252("Das Programm wurde durch ein Signal beendet."));
        return false;
    case EpromToolRun::Finished: break;
    }
    // Only a normal end reaches the table lookup, and a message id of zero means success.
    int id = EpromExitMessageId(run.exitCode);
    if (id == 0) return true;
    err.Set(id, run.exitCode);
    return false;
}

std::string FindEpromTool(const std::string& setting, const std::string& exeDir, const std::string& pathVariable)
{
    std::string name = setting.empty() ? std::string(kEpromToolProgram) : setting;
    // A name with a slash is a path and is not searched for. If it is not an executable regular
    // file, the result is empty.
    if (name.find('/') != std::string::npos) return IsExecutable(name) ? name : std::string();
    if (!exeDir.empty()) {
        std::string beside = fsx::JoinPath(exeDir, name);
        if (IsExecutable(beside)) return beside;
    }
    size_t start = 0;
    // PATH is cut at each colon, and empty pieces are skipped. The <= bound lets the piece after
    // the last colon be read. Example: with "/a::/b" the candidates are /a/name and then /b/name.
    while (start <= pathVariable.size()) {
        size_t end = pathVariable.find(':', start);
        if (end == std::string::npos) end = pathVariable.size();
        std::string dir = pathVariable.substr(start, end - start);
        if (!dir.empty()) {
            std::string candidate = fsx::JoinPath(dir, name);
            if (IsExecutable(candidate)) return candidate;
        }
        start = end + 1;
    }
    return {};
}

void StoreProgrammerSettings(CSettings& settings, int prommerType, int cardType)
{
    settings.prommerType = prommerType;
    settings.cardType = cardType;
    settings.ini.SetInt(kProgrammerSection, "PrommerType", prommerType);
    settings.ini.SetInt(kProgrammerSection, "CardType", cardType);
    // Without a settings file, only the in-memory values change.
    if (settings.path.empty()) return;
    CIniFile disk;
    // The file is reloaded and only these two keys are set on it, so its other entries are saved
    // as they stand on disk, not from the in-memory copy.
    disk.Load(settings.path);
    disk.SetInt(kProgrammerSection, "PrommerType", prommerType);
    disk.SetInt(kProgrammerSection, "CardType", cardType);
    fsx::MakeDirectories(fsx::DirName(settings.path));
    disk.Save(settings.path);
}

// ----------------------------------------------------------- CEpromDienste

CEpromDienste::CEpromDienste(IEpromToolRunner& runner, std::string program, int lptPort)
    : m_runner(runner), m_program(std::move(program)), m_lptPort(lptPort)
{
}

std::string CEpromDienste::ImagePathOf(const CVerbundListe& composite)
{
    // The base name and ".BIN" are appended directly to the directory string the context returns.
    return composite.GetContext().GetDirectory() + CVerbundListe::BaseNameOf(composite.m_index) + ".BIN";
}

bool CEpromDienste::WriteCard(const CVerbundListe& composite, bool external, int cardType, CErrorInfo& err)
{
    err.Clear();
    const KartenTyp* type = FindKartenTyp(cardType);
    if (!type) {
        err.Set(IDS_INTERNAL_ERROR, "EpromProg", __LINE__);
        return false;
    }
    std::string path = ImagePathOf(composite);
    // A quote cannot be written inside the quoted -f argument, so such a path fails before any
    // image is built.
    if (path.find('"') != std::string::npos) {
        err.Set(62150);
        return false;
    }
    if (!WriteEpromImage(composite, cardType, path, err)) return false;
    return RunTool(EpromCommandLine(kEpromWrite, EpromProgrammerAddress(external, m_lptPort), type->programmingNumber, path),
                   err);
}

bool CEpromDienste::ReadCard(const std::string& projectDir, bool external, int cardType, CErrorInfo& err)
{
    err.Clear();
    const KartenTyp* type = FindKartenTyp(cardType);
    if (!type) {
        err.Set(IDS_INTERNAL_ERROR, "EpromProg", __LINE__);
        return false;
    }
    std::string path = fsx::JoinPath(projectDir, kEpromReadFile);
    if (path.find('"') != std::string::npos) {
        err.Set(62150);
        return false;
    }
    // An empty file first: the tool must find a place it may write to, and
    // an older card's content must not pass for this one's.
    std::string why;
    // Writing zero bytes atomically replaces any earlier read-back file with an empty one.
    if (!fsx::WriteFileAtomic(path, nullptr, 0, &why)) {
        err.Set(IDS_FILE_ACCESS);
        err.SetDetail(Utf8ToCp1252(std::string(kEpromReadFile) + ": " + why));
        return false;
    }
    return RunTool(EpromCommandLine(kEpromRead, EpromProgrammerAddress(external, m_lptPort), type->programmingNumber, path),
                   err);
}

bool CEpromDienste::RunTool(const std::string& commandLine, CErrorInfo& err)
{
    // The line is stored even when the tool is never started, so LastCommandLine shows what would
    // have run.
    m_lastCommandLine = commandLine;
    std::vector<std::string> words = SplitCommandLine(commandLine);
    EpromToolRun run;
    // With no program, or with an empty line, the runner is not called. The default status
    // NotStarted then yields the start-failure message.
    if (!m_program.empty() && !words.empty()) {
        words.erase(words.begin());  // the tool's name: the program found for it stands in its place
        run = m_runner.Run(m_program, words);
    }
    bool ok = InterpretEpromToolRun(run, err);
    if (!ok && run.status == EpromToolRun::NotStarted)
        err.SetDetail(m_program.empty() ? std::string(kEpromToolProgram) + " nicht gefunden" : m_program);
    return ok;
}
