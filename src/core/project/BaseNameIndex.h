#pragma once
#include <string>
#include <unordered_map>
#include <vector>

class CNode;
class CFileList;

// The list files of a category by base name, ignoring case. The children
// array is public and changed in many places, so the index never trusts
// itself blindly: it is rebuilt when the array's size is not the one it
// knows, and an answer is checked against the array before it is given.
class CBaseNameIndex {
public:
    // The first child with this base name, or null.
    CFileList* Find(const std::vector<CNode*>& children, const std::string& baseName);
    // Where child stands in the array, when the index knows it under its
    // current base name; -1 otherwise (the caller searches the array).
    int PositionOf(const std::vector<CNode*>& children, const CNode* child);
    // The last child of the array was just appended.
    void Added(const std::vector<CNode*>& children);
    // Children were removed, reordered or renamed.
    void Invalidate() { m_inStep = false; }

private:
    void Rebuild(const std::vector<CNode*>& children);
    CFileList* Lookup(const std::vector<CNode*>& children, const std::string& key) const;

    std::unordered_map<std::string, size_t> m_positions;  // upper-case base name to position
    size_t m_count = 0;
    bool m_inStep = false;
};
