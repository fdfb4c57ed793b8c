/*
 * Registers the two symbol table kinds: each ListKind names the file base, a root rank, the header
 * type code and a factory for its table class.
 */
#include "symbols/SymbolsRegistration.h"

#include "listfile/ListHeader.h"
#include "model/NodeTypes.h"
#include "project/ListKinds.h"
#include "symbols/AnwenderSymboltabelle.h"
#include "symbols/FesteSymboltabelle.h"
#include "symbols/SymbolsDemo.h"

void RegisterSymbolListKinds()
{
    ListKind user;
    user.listType = NT_USER_SYMBOLS;
    user.baseName = "ASYM";
    user.rootRank = 22;
    user.typeCodes = {LTC_USER_SYMBOLS};
    user.shortHeader = true;
    user.creatable = true;
    user.deletable = true;
    // Neither table is printed or searched.
    user.printable = false;
    user.searchable = false;
    user.factory = [](CListNode* parent, const std::string& fileName) -> CFileList* {
        return new CAnwenderSymboltabelle(parent, fileName);
    };
    // Both tables of the demonstration come from the templates.
    user.demo = [](CProjekt& root, const std::string& templateDir, std::string& failed) {
        // AddDemoSymbols adds the fixed table as well, so the fixed kind needs no demo of its own.
        return AddDemoSymbols(root, templateDir, failed);
    };
    user.demoRank = 4;
    RegisterListKind(std::move(user));

    ListKind fixed;
    fixed.listType = NT_FIXED_SYMBOLS;
    fixed.baseName = "FSYM";
    fixed.rootRank = 21;
    fixed.typeCodes = {LTC_FIXED_SYMBOLS};
    // Its header and the 128 patterns of six bytes the module expects.
    fixed.minFileSize = 771;
    fixed.deletable = true;
    fixed.printable = false;
    fixed.searchable = false;
    fixed.factory = [](CListNode* parent, const std::string& fileName) -> CFileList* {
        return new CFesteSymboltabelle(parent, fileName);
    };
    RegisterListKind(std::move(fixed));
}
