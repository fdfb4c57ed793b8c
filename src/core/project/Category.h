#pragma once
#include <string>
#include <unordered_map>

#include "model/Node.h"
#include "project/BaseNameIndex.h"

// One of the five category folders under the project root. Its children are
// the list files whose names match the category's pattern.
class CCategory : public CListNode {
public:
    CCategory(CNode* root, int nodeType);

    int GetType() const override { return m_type; }
    std::string GetColumnText(int column) const override;
    int Compare(const CNode& other) const override;
    bool IsCommandEnabled(int command, int selectedCount, int firstSelected) override;
    void AddChild(CNode* node) override;
    int DeleteChild(CNode* node) override;
    bool Load() override;
    void Sort() override;
    int GetColumnCount() const override { return 5; }
    int GetColumnWidth(int column) const override;
    std::string GetColumnHeaders() const override;
    int ChildChanged(CNode* child) override;

    // Constructs the list class of this category for a file name; appended when valid.
    CFileList* CreateChild(const std::string& fileName);
    // A file changed on disk: replace an unloaded node for it, or add it.
    void RescanFile(const std::string& baseName);
    // Ignoring case.
    CFileList* FindByBaseName(const std::string& baseName) const;
    // Whether a list other than self holds that base name: a list of the
    // category, or a file on disk that the project did not take (damaged,
    // foreign), which a save under that name would write over.
    bool IsBaseNameTaken(const std::string& baseName, const CNode* self) const;
    // Sums the lengths of all lists again (after children left the array behind the category's back).
    void RecalcTotalLength();
    // Puts node in the place of old (same base name, ignoring case) and
    // destroys old; false when old is not a child.
    bool ReplaceChild(CFileList* old, CFileList* node);

    std::string m_pattern;
    int m_totalLength = 0;

private:
    // A list of the category's kind for the file, or null when it is not one.
    CFileList* MakeChild(const std::string& fileName);
    // Moves the child at index, which is out of order, to its place.
    void MoveIntoPlace(size_t index);
    // The total follows a list whose length changed or that joined.
    void Recount(CNode* child);
    // A list leaves the array: its length leaves the total.
    void Uncount(CNode* child);

    int m_type;
    mutable CBaseNameIndex m_byBaseName;  // a cache: look-ups may rebuild it
    // The length each list adds to m_totalLength, so that a save changes the
    // total by its difference instead of summing all lists again.
    std::unordered_map<const CNode*, int> m_counted;
};

// Searches the pictures for references of a text group (and text list);
// pictures plug in here once they exist. Returns false when the search
// could not complete.
struct CKennungVerwendung {
    std::string pictureBaseName;
    std::string pictureName;
    int holderType = 0;
    int holderPosition = 0;
    int entryPosition = 0;
};

#include <functional>
#include <vector>

// The pictures' search for text-group references (group base name g, list
// name l or empty). Until pictures can hold links there is nothing to find.
using TextGroupReferenceFinder =
    std::function<void(CCategory& pictures, const std::string& group, const std::string& list,
                        std::vector<CKennungVerwendung>& result)>;
void SetTextGroupReferenceFinder(TextGroupReferenceFinder finder);
const TextGroupReferenceFinder* GetTextGroupReferenceFinder();
