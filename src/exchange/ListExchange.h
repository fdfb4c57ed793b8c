#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ImportContext.h"
#include "JsonFields.h"
#include "PreparedList.h"

class CFileList;
class CProjekt;

// One document to import, with the name of the file it came from.
struct ExchangeSource {
    std::string fileName;  // for messages and the file-name check; may be empty
    Json doc;
};

// The text form of every list kind: export of a list, the checked import of
// a set of documents, and the project document of an exported directory.
class CListExchange {
public:
    // The kind of document a list maps to; empty when its kind has none.
    static std::string KindOf(const CFileList& list);
    // Every list of the project that is a file of its own, in tree order:
    // the lists of the categories, the composite lists, the fixed lists.
    static std::vector<CFileList*> ProjectLists(CProjekt& root);
    // The project's list with this base name (ignoring case), or null.
    static CFileList* FindList(CProjekt& root, const std::string& baseName);

    // Loads the list when needed and maps it. Raises CExchangeError.
    static Json Export(CFileList& list, bool cyrillic);

    // Builds and checks every document (the system data list first, the
    // composite lists last), so that nothing needs writing before all have
    // passed. Raises CExchangeError; failedSource names the document.
    static std::vector<std::unique_ptr<CPreparedList>> PrepareAll(const std::vector<ExchangeSource>& sources,
                                                                  ImportContext& ctx, std::string& failedSource);
    // Writes prepared lists in their commit order. False with a message
    // (display bytes) at the first list that could not be written.
    static bool CommitAll(CProjekt& root, std::vector<std::unique_ptr<CPreparedList>>& lists, std::string& message);

    // project.json: the project's name (without padding) and extension.
    static Json ProjectDocument(const CProjekt& root);
    // Reads a project document. Raises CExchangeError.
    static void ReadProjectDocument(const Json& doc, std::string& name, std::string& extension);

private:
    static std::unique_ptr<CPreparedList> Prepare(const ExchangeSource& source, ImportContext& ctx);
};
