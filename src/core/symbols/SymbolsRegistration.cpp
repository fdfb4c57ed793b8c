#include "symbols/SymbolsRegistration.h"

#include "model/NodeTypes.h"
#include "project/ListKinds.h"
#include "symbols/AnwenderSymboltabelle.h"
#include "symbols/FesteSymboltabelle.h"

void RegisterSymbolListKinds()
{
    RegisterFixedListFactory(NT_USER_SYMBOLS, "ASYM", [](CListNode* parent, const std::string& fileName) -> CFileList* {
        return new CAnwenderSymboltabelle(parent, fileName);
    });
    RegisterFixedListFactory(NT_FIXED_SYMBOLS, "FSYM", [](CListNode* parent, const std::string& fileName) -> CFileList* {
        return new CFesteSymboltabelle(parent, fileName);
    });
}
