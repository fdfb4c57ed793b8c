#include "protocol/ProtocolRegistration.h"

#include "model/NodeTypes.h"
#include "project/ListKinds.h"
#include "protocol/ProtokollListe.h"

void RegisterProtocolListKinds()
{
    RegisterCategoryFactory(NT_CAT_PROTOKOLLE, [](CListNode* parent, const std::string& fileName) -> CFileList* {
        return new CProtokollListe(parent, fileName);
    });
}
