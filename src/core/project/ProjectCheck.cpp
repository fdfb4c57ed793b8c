#include "project/ProjectCheck.h"

#include "eprom/OptionsListe.h"
#include "listfile/ListLength.h"
#include "project/Category.h"
#include "project/ListKinds.h"
#include "project/Projekt.h"
#include "util/ErrorInfo.h"
#include "util/FileSystem.h"
#include "util/StringTable.h"
#include "util/Strings.h"

namespace {
// Category files have a base of four characters: name + "." + extension.
constexpr size_t kCategoryFileNameLength = 8;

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

// Files matching a kind's name that the project does not show.
void CheckRefusedFiles(CProjekt& root, std::vector<std::string>& out)
{
    const std::string& dir = root.GetDirectory();
    auto report = [&](const std::string& fileName) {
        std::string base = fileName.substr(0, fileName.find('.'));
        out.push_back(ToUpper(base) + ": " + DamagedFileMessage(dir + fileName, fileName));
    };
    for (int t = NT_CAT_BILDER; t <= NT_CAT_OPTIONEN; ++t) {
        CCategory* cat = root.GetCategory(t);
        if (!cat || !CategoryFactory(t)) continue;
        for (const fsx::DirEntry& e : fsx::FindFiles(dir, cat->m_pattern + "." + root.GetExtension())) {
            if (e.isDirectory || e.name.size() != kCategoryFileNameLength) continue;
            if (!cat->FindByBaseName(ToUpper(e.name.substr(0, 4)))) report(e.name);
        }
        if (t == NT_CAT_OPTIONEN) {
            std::string erst = fsx::FindIgnoreCase(dir, root.MakeFileName("ERST"));
            if (!erst.empty() && !cat->FindByBaseName("ERST")) report(erst);
        }
    }
    static const struct {
        int type;
        const char* base;
    } fixed[] = {{NT_SYSDATA, "SDAT"}, {NT_FIXED_SYMBOLS, "FSYM"}, {NT_USER_SYMBOLS, "ASYM"}, {NT_STANDARD_TEXTS, "XTEX"}};
    for (const auto& f : fixed) {
        if (!FixedListFactory(f.type) || root.FindFixedList(f.type)) continue;
        std::string found = fsx::FindIgnoreCase(dir, root.MakeFileName(f.base));
        if (!found.empty()) report(found);
    }
}
}  // namespace

bool CheckProjectNode(CNode& node, std::string& message)
{
    CErrorInfo err;
    int type = node.GetType();
    if (CNode::IsFileListType(type) || type == NT_OPTION_LIST) {
        auto& list = static_cast<CFileList&>(node);
        // Composite lists have no header and no stated length.
        if (type != NT_COMPOSITE_LIST && !ListLengthOfFile(list.GetPath()).Matches()) {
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

std::vector<std::string> CheckProject(CProjekt& root)
{
    std::vector<std::string> out;
    CheckRefusedFiles(root, out);
    std::string message;
    for (CNode* c : root.m_children) {
        if (c->GetType() >= NT_CAT_BILDER && c->GetType() <= NT_CAT_OPTIONEN) {
            for (CNode* list : static_cast<CListNode*>(c)->m_children)
                if (!CheckProjectNode(*list, message))
                    out.push_back(static_cast<CFileList*>(list)->GetBaseName() + ": " + message);
        } else if (!CheckProjectNode(*c, message)) {
            out.push_back(static_cast<CFileList*>(c)->GetBaseName() + ": " + message);
        }
    }
    for (const DroppedCompositeEntry& d : root.GetDroppedEntries())
        out.push_back(d.composite + ": Eintrag " + d.baseName + ": Liste fehlt oder ist besch\xE4" "digt");
    return out;
}
