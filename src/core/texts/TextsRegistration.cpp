/*
 * Registers two list kinds and their undo snapshots: text groups under their category and the
 * standard text list under a fixed base name at the project root. Each kind's factory creates its
 * node for a file name. Text groups also get a delete confirmation that searches the pictures for
 * references to the group, a demo hook, a size measure and a walk over their texts for logging.
 * The snapshots rebuild a list from its whole serialized file image.
 */
#include "texts/TextsRegistration.h"

#include "listfile/ListHeader.h"
#include "model/DocumentLink.h"
#include "model/NodeTypes.h"
#include "project/Category.h"
#include "project/ListKinds.h"
#include "project/PictureRelease.h"
#include "project/Projekt.h"
#include "texts/Meldetext.h"
#include "texts/StandardTextListe.h"
#include "texts/Textgruppe.h"
#include "texts/TextsDemo.h"
#include "util/ErrorInfo.h"
#include "util/Format.h"
#include "util/StringTable.h"
#include "util/UserInteraction.h"
#include "undo/SnapshotKinds.h"

namespace {
// A text group that pictures name is deleted only when the user confirms
// it after seeing where.
bool ConfirmDeleteTextGroup(CCategory& groups, CFileList& list)
{
    CProjekt* root = groups.GetRoot();
    // Without a root there is nothing to search, so deletion goes ahead.
    if (!root) return true;
    CCategory* pictures = root->GetCategory(NT_CAT_BILDER);
    // The pictures must be loaded before they can be searched; when loading fails, the file access
    // error is reported and deletion is refused.
    if (pictures && !pictures->m_loaded && !pictures->Load()) {
        CErrorInfo err;
        err.Set(IDS_FILE_ACCESS);
        err.Report(groups.GetContext().Ui());
        return false;
    }
    bool confirmed = true;
    // Without a registered finder or a pictures category no search runs, and deletion stays
    // confirmed.
    if (const TextGroupReferenceFinder* finder = GetTextGroupReferenceFinder(); finder && pictures) {
        std::vector<CKennungVerwendung> usages;
        (*finder)(*pictures, list.GetBaseName(), std::string(), usages);
        if (!usages.empty()) {
            std::string title = FormatString(LoadString(63298), {list.GetBaseName()});
            IProjectUi* ui = groups.GetContext().ProjectUi();
            // Without a project UI there is no one to ask, so deletion is refused.
            confirmed = ui && ui->ConfirmDeleteWithUsages(title, usages);
        }
        // Pictures the search loaded but no window shows go back to disk.
        ReleaseUnshownPictures(*pictures, PictureRelease::saveModified, groups.GetContext().Ui());
    }
    return confirmed;
}
}  // namespace

void RegisterTextListKinds()
{
    ListKind groups;
    groups.listType = NT_TEXTGRUPPE;
    groups.category = NT_CAT_TEXTGRUPPEN;
    groups.categoryNameId = 63350;
    groups.pattern = "T*";
    groups.letter = 'T';
    groups.typeCodes = {LTC_TEXTGROUP, LTC_TEXTGROUP_PROTOCOL};
    groups.longHeader = true;
    // The node is built for a file name under the given parent; registration only stores the
    // lambda.
    groups.factory = [](CListNode* parent, const std::string& fileName) -> CFileList* {
        return new CTextgruppe(parent, fileName);
    };
    groups.confirmDelete = ConfirmDeleteTextGroup;
    // The demonstration's text groups and standard texts come in one step.
    groups.demo = [](CProjekt& root, const std::string&, std::string& failed) { return AddDemoTexts(root, failed); };
    groups.demoRank = 1;
    groups.demoCompositeRank = 3;
    groups.innerListsNamedByIdentifier = true;
    // A stand-in registered in the kind's place is not measured.
    groups.fileSize = [](const CFileList& l) -> size_t {
        auto* list = dynamic_cast<const CTextgruppe*>(&l);
        return list ? list->ComputeTotalLength() : 0;
    };
    groups.loggedTexts = [](const CFileList& l, const LoggedTextVisitor& visit) {
        if (!dynamic_cast<const CTextgruppe*>(&l)) return;
        // Two levels deep: a group's children are lists and their children are texts, and the
        // static_cast relies on every grandchild being a CMeldetext. Each text reaches the visitor
        // with its text, protocol number and protocol mode.
        for (CNode* list : l.m_children)
            for (CNode* t : static_cast<CListNode*>(list)->m_children) {
                const auto& text = static_cast<const CMeldetext&>(*t);
                visit({*t, text.m_text, text.m_protocolNumber, text.m_protocolMode});
            }
    };
    // The kind is moved into the registry, so groups must not be used after this.
    RegisterListKind(std::move(groups));

    ListKind standard;
    standard.listType = NT_STANDARD_TEXTS;
    standard.baseName = "XTEX";
    standard.rootRank = 23;
    standard.typeCodes = {LTC_STANDARD_TEXTS};
    standard.shortHeader = true;
    standard.creatable = true;
    standard.deletable = true;
    standard.factory = [](CListNode* parent, const std::string& fileName) -> CFileList* {
        return new CStandardTextListe(parent, fileName);
    };
    standard.demoCompositeRank = 6;
    RegisterListKind(std::move(standard));
}

void RegisterTextSnapshotKinds()
{
    // Both kinds take and restore state through their class's Serialize and ParseFile. The list
    // type keys the registry, so registering the same type again replaces the earlier kind.
    RegisterSnapshotKind(NT_TEXTGRUPPE, WholeImageSnapshotKind<CTextgruppe>());
    RegisterSnapshotKind(NT_STANDARD_TEXTS, WholeImageSnapshotKind<CStandardTextListe>());
}
