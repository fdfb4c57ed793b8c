#include "project/ProjectCheck.h"

#include <optional>
#include <unordered_map>

#include "listfile/OptionHeader.h"
#include "listfile/ListImageInHand.h"
#include "listfile/ListLength.h"
#include "project/Category.h"
#include "project/ListFileDiagnosis.h"
#include "project/Projekt.h"
#include "project/ListKinds.h"
#include "util/ErrorInfo.h"
#include "util/FileSystem.h"
#include "util/StringTable.h"
#include "util/Strings.h"

namespace {
// The bytes of a list file that the checks look at: the whole image when the
// file is no larger than any list, else its head and size.
struct ExaminedFile {
    ListLength length;
    const std::vector<uint8_t>* image = nullptr;  // kept in hand for the load
    std::vector<uint8_t> head;

    const std::vector<uint8_t>& Bytes() const { return image ? *image : head; }
};

ExaminedFile Examine(CListImageInHand& hand, const std::string& path)
{
    ExaminedFile f;
    if (!(f.image = hand.Find(path))) {
        fsx::FileStatus st;
        // With a hand, the read keeps the whole file for the load.
        if (!ReadListHead(path, kOptionHeaderSize, f.head, st)) return f;
        f.image = hand.Find(path);
        if (!f.image) {
            f.length = ListLengthOfHead(f.head, static_cast<uint64_t>(st.size));
            return f;
        }
    }
    f.length = ListLengthOf(*f.image);
    return f;
}

// 62012 for the file, with the two lengths when those disagree.
std::string DamagedFileMessage(const ListLength& length, const std::string& fileName)
{
    CErrorInfo err;
    err.Set(IDS_INVALID_DATA, fileName);
    return err.Format() + (length.readable && !length.Matches() ? length.Describe() : std::string());
}

bool CheckOptionCode(const CFileList& list, const ExaminedFile& file, std::string& message)
{
    if (!file.length.readable) {
        message = DamagedFileMessage(file.length, list.GetFileName());
        return false;
    }
    OptionHeader h = ParseOptionHeader(file.Bytes());
    // A file carries the option its name promises, or the module gets another one.
    std::string belongsTo = OptionBaseName(h.code);
    if (IEquals(belongsTo, list.GetBaseName())) return true;
    CErrorInfo err;
    err.Set(IDS_INVALID_DATA, list.GetFileName());
    message = err.Format() + " (Optionscode " + std::to_string(h.code) +
              (belongsTo.empty() ? std::string(" unbekannt)") : " geh\xF6rt zu " + belongsTo + ")");
    return false;
}

// Files named like lists that the project left out, with the reason.
void CheckRefusedFiles(CProjekt& root, std::vector<std::string>& out)
{
    for (const RefusedListFile& r : FindRefusedFiles(root)) {
        CErrorInfo err;
        err.Set(IDS_INVALID_DATA, r.fileName);
        out.push_back(ToUpper(r.fileName.substr(0, r.fileName.find('.'))) + ": " + err.Format() + " (" + r.reason + ")");
    }
}
}  // namespace

bool CheckProjectNode(CNode& node, std::string& message, std::string* warning)
{
    CErrorInfo err;
    int type = node.GetType();
    // The file is read once for the checks and the load: from what a probe
    // kept in hand, or read here and kept until the load takes it.
    std::optional<CListImageInHand> ownHand;
    CListImageInHand* hand = CListImageInHand::Current();
    if (!hand) hand = &ownHand.emplace();
    if (CNode::IsFileListType(type) || type == NT_OPTION_LIST) {
        auto& list = static_cast<CFileList&>(node);
        // Composite lists have no header and no stated length. An option
        // list is an opaque block whose length field the program does not
        // rely on: a difference is worth a warning only.
        ExaminedFile file;
        if (type != NT_COMPOSITE_LIST) file = Examine(*hand, list.GetPath());
        const ListLength& length = file.length;
        if (type == NT_OPTION_LIST && length.readable && !length.Matches()) {
            if (warning)
                *warning = "Warnung: L\xE4nge im Kopf " + std::to_string(length.stated) + ", Dateigr\xF6\xDF" "e " +
                           std::to_string(length.size) + "; die Optionsliste bleibt g\xFCltig";
        } else if (type != NT_COMPOSITE_LIST && !length.Matches()) {
            message = DamagedFileMessage(length, list.GetFileName());
            return false;
        }
        if (type == NT_OPTION_LIST && !CheckOptionCode(list, file, message)) return false;
    }
    // The system data list is no list in the view's sense but has a body to parse.
    // A list loaded only for the check is unloaded again, so a project of
    // any size is checked with one list in memory at a time.
    CListNode* loadedHere = nullptr;
    if (node.IsList() || type == NT_SYSDATA) {
        auto& list = static_cast<CListNode&>(node);
        if (!list.m_loaded) {
            if (!list.Load()) {
                err.Set(IDS_FILE_ACCESS);
                message = err.Format();
                return false;
            }
            loadedHere = &list;
        }
    }
    bool ok = node.Validate(err, 1);
    if (!ok) message = err.Format();
    if (loadedHere) loadedHere->Unload();
    return ok;
}

namespace {
// What the check of one list found.
struct Verdict {
    bool ok = true;
    std::string message, warning;
};
using Verdicts = std::unordered_map<const CNode*, Verdict>;

// The lines of CheckProject; the lists that have a verdict already are not checked again.
std::vector<std::string> CollectProblems(CProjekt& root, std::vector<std::string>* warnings, const Verdicts& known)
{
    std::vector<std::string> out;
    CheckRefusedFiles(root, out);
    auto check = [&](CNode& node) {
        Verdict v;
        if (auto it = known.find(&node); it != known.end()) v = it->second;
        else v.ok = CheckProjectNode(node, v.message, &v.warning);
        if (!v.ok) out.push_back(static_cast<CFileList&>(node).GetBaseName() + ": " + v.message);
        if (!v.warning.empty() && warnings)
            warnings->push_back(static_cast<CFileList&>(node).GetBaseName() + ": " + v.warning);
    };
    for (CNode* c : root.m_children) {
        if (IsCategoryType(c->GetType())) {
            for (CNode* list : static_cast<CListNode*>(c)->m_children) check(*list);
        } else {
            check(*c);
        }
    }
    for (const DroppedCompositeEntry& d : root.GetDroppedEntries())
        out.push_back(d.composite + ": Eintrag " + d.baseName + ": Liste fehlt oder ist besch\xE4" "digt");
    return out;
}
}  // namespace

std::vector<std::string> CheckProject(CProjekt& root, std::vector<std::string>* warnings)
{
    return CollectProblems(root, warnings, Verdicts());
}

std::vector<std::string> LoadAndCheckProject(CProjekt& root, std::vector<std::string>* warnings)
{
    // One reading of the directory serves the open and the search for the
    // files it refused (nothing is written in between).
    std::optional<CProjekt::ScanScope> scan;
    if (root.IsReadOnly()) scan.emplace(root);
    Verdicts verdicts;
    CListImageInHand hand;
    root.SetListTakenHook([&](CFileList& list) {
        Verdict& v = verdicts[&list];
        v.ok = CheckProjectNode(list, v.message, &v.warning);
        hand.Drop();
    });
    struct Unhook {
        CProjekt& root;
        ~Unhook() { root.SetListTakenHook({}); }
    } unhook {root};
    root.Load();
    return CollectProblems(root, warnings, verdicts);
}
