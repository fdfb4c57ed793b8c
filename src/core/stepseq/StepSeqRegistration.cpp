/*
 * Registers step-sequence groups with the list registry and with undo.
 * RegisterStepSequenceListKinds fills one ListKind whose factory, demo, size and logged-text
 * callbacks the registry calls later. RegisterStepSequenceSnapshotKinds makes undo keep a whole
 * file image of a group.
 */
#include "stepseq/StepSeqRegistration.h"

#include "listfile/ListHeader.h"
#include "model/NodeTypes.h"
#include "project/ListKinds.h"
#include "stepseq/SchrittkettenGruppe.h"
#include "stepseq/SchrittkettenText.h"
#include "stepseq/StepSeqDemo.h"
#include "undo/SnapshotKinds.h"

void RegisterStepSequenceListKinds()
{
    ListKind k;
    k.listType = NT_SCHRITTKETTEN_GRUPPE;
    k.category = NT_CAT_SCHRITTKETTEN;
    k.categoryNameId = 63351;
    k.pattern = "G*";
    k.letter = 'G';
    k.typeCodes = {LTC_STEPSEQUENCE};
    k.longHeader = true;
    k.legacyContainer = "LISA.SYS";
    k.externalTool = true;
    k.factory = [](CListNode* parent, const std::string& fileName) -> CFileList* {
        return new CSchrittkettenGruppe(parent, fileName);
    };
    // The template directory is not used; the demo lists come from AddDemoStepSequences.
    k.demo = [](CProjekt& root, const std::string&, std::string& failed) { return AddDemoStepSequences(root, failed); };
    k.demoRank = 2;
    k.demoCompositeRank = 4;
    k.innerListsNamedByIdentifier = true;
    // A stand-in registered in the kind's place is not measured.
    k.fileSize = [](const CFileList& l) -> size_t {
        auto* list = dynamic_cast<const CSchrittkettenGruppe*>(&l);
        return list ? list->ComputeTotalLength() : 0;
    };
    k.loggedTexts = [](const CFileList& l, const LoggedTextVisitor& visit) {
        if (!dynamic_cast<const CSchrittkettenGruppe*>(&l)) return;
        // Walks the group, then each inner list, then each of its texts; the static casts rely on
        // a group's children being lists whose children are step texts.
        for (CNode* list : l.m_children)
            for (CNode* t : static_cast<CListNode*>(list)->m_children) {
                const auto& text = static_cast<const CSchrittkettenText&>(*t);
                visit({*t, text.m_text, text.m_protocolNumber, text.m_protocolMode});
            }
    };
    RegisterListKind(std::move(k));
}

void RegisterStepSequenceSnapshotKinds()
{
    RegisterSnapshotKind(NT_SCHRITTKETTEN_GRUPPE, WholeImageSnapshotKind<CSchrittkettenGruppe>());
}
