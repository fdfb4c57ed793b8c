#pragma once
#include <memory>
#include <string>

class CFileList;
class CListNode;
class CProjekt;

// A list built from a document and checked, not yet written. An import
// prepares every document first and writes only when all of them passed.
class CPreparedList {
public:
    explicit CPreparedList(std::string baseName) : m_baseName(std::move(baseName)) {}
    virtual ~CPreparedList() = default;

    // Base name of the list file it becomes (upper case).
    const std::string& BaseName() const { return m_baseName; }
    // Lists are written in this order: the system data list first (its
    // project name goes into every other header), composite lists last
    // (their members must exist on disk).
    virtual int CommitOrder() const { return 1; }
    // Writes the list through its own save and puts it into the tree. False
    // with a message (display bytes) when writing failed.
    virtual bool Commit(CProjekt& root, std::string& message) = 0;
    // The list built in memory, until it is committed (null for lists that
    // are written as bytes).
    virtual const CListNode* Built() const { return nullptr; }

    // The refusal of a list that exists already: the program's own message
    // and how to replace it (display bytes).
    static std::string ExistingListMessage();
    // Whether a list of that base name exists: in the tree, or as a file on
    // disk that the project did not take (damaged, foreign). Either is
    // replaced only on request.
    static bool Exists(const CProjekt& root, const CFileList* inTree, const std::string& baseName);

protected:
    // The shared commit of a list node built in memory: the node it replaces
    // leaves the tree (its file is overwritten by the save), the new one is
    // saved, joins parent and refreshes its entries in the composite lists.
    static bool CommitNode(CProjekt& root, CListNode& parent, CFileList* existing, std::unique_ptr<CFileList> node,
                           std::string& message);

private:
    std::string m_baseName;
};
