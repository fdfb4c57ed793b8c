#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class CNode;
class CFileList;
class CListNode;
class CCategory;
class CProjekt;

// Which list classes the project tree knows. Each kind of list registers one
// descriptor from its own folder; shared code asks the descriptor instead of
// naming the kind. A kind that is not registered is not shown.

// Probes the file and returns the node, valid or not; the caller keeps it
// only when m_valid is set.
using ListFactory = std::function<CFileList*(CListNode* parent, const std::string& fileName)>;
// Adds the kind's lists of the demonstration project; false names the file
// that could not be written (with the reason, when known).
using DemoInstaller = std::function<bool(CProjekt& root, const std::string& templateDir, std::string& failedFile)>;

// A text an operator reads, as the project check looks at it: the entry that
// holds it, its device bytes and the protocol list it is logged to (0: none).
struct LoggedText {
    const CNode& entry;
    const std::string& text;
    int protocolNumber = 0;
    int protocolMode = 0;
};
using LoggedTextVisitor = std::function<void(const LoggedText&)>;

struct ListKind {
    int listType = 0;  // node type of the list
    // Lists of a category: its node type, the string id of its name, the file
    // pattern without the extension and the first letter of every base name.
    int category = 0;
    int categoryNameId = 0;
    std::string pattern;
    char letter = 0;
    // Further base names that belong to the category ("ERST").
    std::vector<std::string> moreBaseNames;
    // A fixed list under the root: its one base name and its place there.
    std::string baseName;
    int rootRank = 0;

    // List type codes a file of this kind starts with; the first is the one
    // the module is told. Kinds whose code follows from the name (option
    // lists) give typeCodeOfName instead (-1: no list of this kind).
    std::vector<int> typeCodes;
    std::function<int(const std::string& upperBaseName)> typeCodeOfName;
    // The header carries the identifier (and the module knows the list by
    // its three characters), or is the short one with the project name.
    bool longHeader = false;
    bool shortHeader = false;
    // The shortest whole file of this kind (for kinds without a header to check).
    size_t minFileSize = 0;

    // Lists come as shipped: none is created, opened, edited or deleted.
    bool shippedOnly = false;
    // Fixed lists the user may add ("Neue Liste anlegen") or delete; added
    // ones are taken again after a write from outside.
    bool creatable = false;
    bool deletable = false;
    bool printable = true;
    // "Suchen" looks through its texts (symbol tables hold pixel patterns).
    bool searchable = true;
    bool hasProperties = false;
    // The lists inside a file of this kind are named by their identifier
    // (column 1) in paths, not by their row.
    bool innerListsNamedByIdentifier = false;

    // An old container file converted into lists of this kind at the open.
    std::string legacyContainer;
    // The external tool (CMD_TEVOWIN) edits the files of this kind.
    bool externalTool = false;

    ListFactory factory;
    // A new list of the kind with its defaults, added to the root (the
    // system data list of a new project); null when it cannot be made.
    std::function<CFileList*(CProjekt& root)> newList;
    // Asked before a list of the category is deleted; false keeps it.
    std::function<bool(CCategory& category, CFileList& list)> confirmDelete;
    // The demonstration project: installed in demoRank order; the lists of
    // kinds with a demoCompositeRank go into its load and EPROM composites,
    // in that order.
    // The size of the list's file as it would be saved now; set for kinds
    // that can grow towards the limit of a list file.
    std::function<size_t(const CFileList& list)> fileSize;
    // Visits the operator texts of a loaded list with their protocol lists.
    std::function<void(const CFileList& list, const LoggedTextVisitor& visit)> loggedTexts;

    DemoInstaller demo;
    int demoRank = 0;
    int demoCompositeRank = 0;
};

// Adds the kind, or replaces the one with the same list type (or category).
void RegisterListKind(ListKind kind);
// Every registered kind in the order of registration.
const std::vector<ListKind>& ListKinds();
const ListKind* FindListKind(int listType);
const ListKind* FindListKindOfCategory(int category);
// The kind a base name belongs to: a fixed list's or further base name, else
// the first letter of a category. Ignores case; nullptr when none.
const ListKind* FindListKindOfName(const std::string& baseName);
// The type codes a file of that name may start with (empty when none).
std::vector<int> TypeCodesOfName(const ListKind& kind, const std::string& baseName);
// The fixed lists under the root, in their order there.
std::vector<const ListKind*> FixedListKinds();
// Node types of the registered categories, ascending.
std::vector<int> CategoryTypes();
bool IsCategoryType(int nodeType);

// Only the factory of a category (NodeType of the category) or of a fixed
// list under the root; tests put their own lists in this way.
void RegisterCategoryFactory(int category, ListFactory factory);
const ListFactory* CategoryFactory(int category);
void RegisterFixedListFactory(int nodeType, const std::string& baseName, ListFactory factory);
const ListFactory* FixedListFactory(int nodeType);

// Registers every list kind built into the program (defined with the list
// of kinds in kinds/). Idempotent.
void RegisterBuiltInListKinds();
