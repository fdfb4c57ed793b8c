#include "protocol/ProtocolRegistration.h"

#include "listfile/ListHeader.h"
#include "model/NodeTypes.h"
#include "project/ListKinds.h"
#include "protocol/ProtocolDemo.h"
#include "protocol/ProtokollListe.h"
#include "undo/SnapshotKinds.h"

void RegisterProtocolListKinds()
{
    ListKind k;
    k.listType = NT_PROTOKOLL_LISTE;
    k.category = NT_CAT_PROTOKOLLE;
    k.categoryNameId = 63352;
    k.pattern = "P@??";
    k.letter = 'P';
    k.typeCodes = {LTC_PROTOCOL};
    k.longHeader = true;
    k.legacyContainer = "PROP.SYS";
    k.factory = [](CListNode* parent, const std::string& fileName) -> CFileList* {
        return new CProtokollListe(parent, fileName);
    };
    // The file-name argument is ignored; the demo result and the failure text come from
    // AddDemoProtocolList.
    k.demo = [](CProjekt& root, const std::string&, std::string& failed) { return AddDemoProtocolList(root, failed); };
    k.demoRank = 3;
    k.demoCompositeRank = 5;
    // A stand-in registered in the kind's place is not measured.
    k.fileSize = [](const CFileList& l) -> size_t {
        auto* list = dynamic_cast<const CProtokollListe*>(&l);
        return list ? list->ComputeTotalLength() : 0;
    };
    RegisterListKind(std::move(k));
}

void RegisterProtocolSnapshotKinds()
{
    RegisterSnapshotKind(NT_PROTOKOLL_LISTE, WholeImageSnapshotKind<CProtokollListe>());
}
