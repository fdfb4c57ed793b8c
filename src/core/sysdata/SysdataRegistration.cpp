/*
 * Registers the SDAT list kind with its type code and two constructors: one that probes an
 * existing file, and one that creates a default list under the project root.
 */
#include "sysdata/SysdataRegistration.h"

#include "listfile/ListHeader.h"
#include "model/NodeTypes.h"
#include "project/ListKinds.h"
#include "project/Projekt.h"
#include "sysdata/SystemdatenListe.h"

void RegisterSysdataListKinds()
{
    ListKind k;
    k.listType = NT_SYSDATA;
    k.baseName = "SDAT";
    k.rootRank = 20;
    k.typeCodes = {LTC_SYSDATA};
    k.shortHeader = true;
    k.hasProperties = true;
    k.factory = [](CListNode* parent, const std::string& fileName) -> CFileList* {
        return new CSystemdatenListe(parent, fileName);
    };
    k.newList = [](CProjekt& root) -> CFileList* {
        auto* sdat = new CSystemdatenListe(&root, root.MakeFileName("SDAT"));
        root.AddChild(sdat);
        // SetDefaults clears the project name, so the root's name is copied in only after it.
        sdat->SetDefaults();
        sdat->m_projectName = root.m_name;
        return sdat;
    };
    // The demonstration's system data list is the project's first file,
    // written before the project is opened.
    k.demoCompositeRank = 1;
    RegisterListKind(std::move(k));
}
