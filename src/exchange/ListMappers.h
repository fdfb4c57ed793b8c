#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ImportContext.h"
#include "JsonFields.h"
#include "PreparedList.h"

class CFileList;

// How one list kind maps to its document. Each kind registers its mapper
// from its own exchange file, under the list's node type.
struct ListMapper {
    int listType = 0;
    std::string kind;  // the document's "kind"
    // Maps a loaded list (an unloaded one when loadFirst is off: its file is
    // read whole). Raises CExchangeError.
    std::function<Json(CFileList& list, bool cyrillic)> exportList;
    bool loadFirst = true;
    // Builds and checks a list from its document. Raises CExchangeError.
    std::function<std::unique_ptr<CPreparedList>(CJsonFields& doc, const ImportContext& ctx)> prepare;
    // Documents are prepared by rank: the lists others read first.
    int prepareRank = 1;
    // A prepared list of the kind tells the import about itself.
    std::function<void(const CPreparedList& list, ImportContext& ctx)> prepared;
    // Once every document is prepared: checks across them.
    std::function<void(const std::vector<std::unique_ptr<CPreparedList>>& lists,
                       const std::vector<std::string>& sources, ImportContext& ctx)>
        preparedAll;
    // Base names of lists of the kind that no list kind of the project
    // names (the composite lists).
    std::vector<std::string> moreBaseNames;
};

// Adds the mapper, or replaces the one of the same list type.
void RegisterListMapper(ListMapper mapper);
const std::vector<ListMapper>& ListMappers();
const ListMapper* FindListMapper(int listType);
const ListMapper* FindListMapperOfKind(const std::string& kind);

// Registers the mappers of every list kind built into the program (the list
// of kinds in ListMapperKinds.cpp). Idempotent.
void RegisterBuiltInListMappers();
