#include "project/ProjectCheck.h"

#include "eprom/OptionsListe.h"
#include "listfile/ListLength.h"
#include "project/Category.h"
#include "project/ListFileDiagnosis.h"
#include "project/Projekt.h"
#include "util/ErrorInfo.h"
#include "util/FileSystem.h"
#include "util/StringTable.h"
#include "util/Strings.h"

namespace {
// 62012 for the file, with the two lengths when those disagree.
std::string DamagedFileMessage(const std::string& path, const std::string& fileName)
{
    CErrorInfo err;
    err.Set(IDS_INVALID_DATA, fileName);
    ListLength length = ListLengthOfFile(path);
    return err.Format() + (length.readable && !length.Matches() ? length.Describe() : std::string());
}

bool CheckOptionCode(const CFileList& list, std::string& message)
{
    OptionHeader h;
    if (!ReadOptionHeader(list.GetPath(), h)) {
        message = DamagedFileMessage(list.GetPath(), list.GetFileName());
        return false;
    }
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
    if (CNode::IsFileListType(type) || type == NT_OPTION_LIST) {
        auto& list = static_cast<CFileList&>(node);
        // Composite lists have no header and no stated length. An option
        // list is an opaque block whose length field the program does not
        // rely on: a difference is worth a warning only.
        ListLength length = type == NT_COMPOSITE_LIST ? ListLength() : ListLengthOfFile(list.GetPath());
        if (type == NT_OPTION_LIST && length.readable && !length.Matches()) {
            if (warning)
                *warning = "Warnung: L\xE4nge im Kopf " + std::to_string(length.stated) + ", Dateigr\xF6\xDF" "e " +
                           std::to_string(length.size) + "; die Optionsliste bleibt g\xFCltig";
        } else if (type != NT_COMPOSITE_LIST && !length.Matches()) {
            message = DamagedFileMessage(list.GetPath(), list.GetFileName());
            return false;
        }
        if (type == NT_OPTION_LIST && !CheckOptionCode(list, message)) return false;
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

std::vector<std::string> CheckProject(CProjekt& root, std::vector<std::string>* warnings)
{
    std::vector<std::string> out;
    CheckRefusedFiles(root, out);
    std::string message;
    auto check = [&](CNode& node) {
        std::string warning;
        if (!CheckProjectNode(node, message, &warning))
            out.push_back(static_cast<CFileList&>(node).GetBaseName() + ": " + message);
        if (!warning.empty() && warnings)
            warnings->push_back(static_cast<CFileList&>(node).GetBaseName() + ": " + warning);
    };
    for (CNode* c : root.m_children) {
        if (c->GetType() >= NT_CAT_BILDER && c->GetType() <= NT_CAT_OPTIONEN) {
            for (CNode* list : static_cast<CListNode*>(c)->m_children) check(*list);
        } else {
            check(*c);
        }
    }
    for (const DroppedCompositeEntry& d : root.GetDroppedEntries())
        out.push_back(d.composite + ": Eintrag " + d.baseName + ": Liste fehlt oder ist besch\xE4" "digt");
    return out;
}
