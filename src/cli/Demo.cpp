#include "Demo.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "CliCommon.h"
#include "NewDirectoryGuard.h"
#include "eprom/VerbundListe.h"
#include "listfile/ByteStream.h"
#include "project/Category.h"
#include "project/NewProject.h"
#include "project/Projekt.h"
#include "util/Charset.h"
#include "util/ErrorInfo.h"
#include "util/FileSystem.h"
#include "util/StringTable.h"
#include "util/Strings.h"
#include "protocol/ProtocolDemo.h"
#include "pictures/PicturesDemo.h"
#include "stepseq/StepSeqDemo.h"
#include "texts/TextsDemo.h"
#include "app/Application.h"
#include "symbols/SymbolsDemo.h"

namespace {
// An option list as the installation ships it: the 12-byte header and a
// body that the program never interprets. The demo's bodies are filler, not
// module firmware: their version text says "DEMO".
bool WriteOptionList(const std::string& dir, const std::string& base, uint8_t code, uint8_t version,
                     const char* versionText, size_t bodySize, std::string& error)
{
    CByteWriter w;
    w.WriteU8(code);
    w.WriteU16(static_cast<uint16_t>(12 + bodySize));
    w.WriteU8(version);
    w.WriteU8(0);
    w.WriteU8(0);
    w.WriteU8(0);
    w.WriteU8(0);
    for (int i = 0; i < 4; ++i) w.WriteU8(static_cast<uint8_t>(versionText[i]));
    for (size_t i = 0; i < bodySize; ++i) w.WriteU8(static_cast<uint8_t>((i * 37 + code) & 0xFF));
    return fsx::WriteFileAtomic(fsx::JoinPath(dir, base + ".920"), w.Data().data(), w.Size(), &error);
}

// "Fehler 42: Fehler bei Dateizugriff" with the file (and the system's reason) as its extra line.
bool ReportWriteFailure(const std::string& fileName, const std::string& reason = {})
{
    CErrorInfo err;
    err.Set(IDS_FILE_ACCESS);
    err.SetDetail(reason.empty() ? fileName : fileName + ": " + Utf8ToCp1252(reason));
    PrintError(err.Format());
    return false;
}
}  // namespace

bool WriteDemoProject(const std::string& dirIn)
{
    std::string dir = fsx::WithSlash(CorrectProjectDirectory(dirIn));
    std::string existing;
    if (TestProject(dir, existing)) {
        CErrorInfo err;
        err.Set(63229, existing);
        PrintError(err.Format());
        return false;
    }
    // A demo that could not be written whole leaves nothing behind.
    CNewDirectoryGuard guard(dir);
    if (!fsx::MakeDirectories(dir)) return ReportWriteFailure(Utf8ToCp1252(dir), std::strerror(errno));
    CErrorInfo err;
    std::string name = PadRight(Utf8ToCp1252("Kläranlage Nord"), 32);
    if (!CreateNewSystemDataList(dir, "920", name, err)) {
        PrintError(err.Format());
        return false;
    }
    struct Option {
        const char* base;
        uint8_t code, version;
        const char* versionText;
        size_t bodySize;
    };
    static const Option options[] = {{"ERST", 3, 0x36, "DEMO", 2400}, {"CSKA", 4, 0x40, "DEMO", 1800},
                                     {"CPRO", 5, 0x31, "DEMO", 1200}};
    for (const Option& o : options) {
        std::string error;
        if (!WriteOptionList(dir, o.base, o.code, o.version, o.versionText, o.bodySize, error))
            return ReportWriteFailure(std::string(o.base) + ".920", error);
    }

    CProjekt root(dir, "920");
    if (!root.m_valid) return ReportWriteFailure("SDAT.920");
    root.Load();
    std::string failed;
    if (!AddDemoTexts(root, failed)) return ReportWriteFailure(failed);
    if (!AddDemoStepSequences(root, failed)) return ReportWriteFailure(failed);
    if (!AddDemoProtocolList(root, failed)) return ReportWriteFailure(failed);
    std::string templates = App().InstallRoot().empty() ? std::string() : App().TemplateDir();
    if (!AddDemoSymbols(root, templates, failed)) return ReportWriteFailure(failed);
    if (!AddDemoPictures(root, failed)) return ReportWriteFailure(failed);
    root.Load();
    // Load composite 1 carries everything the module needs for the plant
    // pictures, EPROM composite 1 the same. The filler option lists stay
    // out of both, so that nobody puts them into a real module by mistake.
    std::vector<std::string> load = {"SDAT"};
    for (int cat = NT_CAT_BILDER; cat <= NT_CAT_PROTOKOLLE; ++cat)
        for (CNode* c : root.GetCategory(cat)->m_children) load.push_back(static_cast<CFileList*>(c)->GetBaseName());
    if (root.FindFixedList(NT_STANDARD_TEXTS)) load.push_back("XTEX");
    root.AddAllToComposite(0, load);
    root.AddAllToComposite(3, load);
    // A composite list that could not be saved stays modified.
    for (int index : {0, 3}) {
        CFileList* composite = root.GetComposite(index);
        if (!composite || composite->m_modified) return ReportWriteFailure(composite ? composite->GetFileName() : "LDAT");
    }
    guard.Keep();
    return true;
}
