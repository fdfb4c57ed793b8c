#pragma once
#include "model/Node.h"

// A list node that holds at most a fixed number of children, numbered 1..n
// by their position. A child that finds no room is refused with a message
// and destroyed, since every caller hands its node over.
class CBoundedChildList : public CListNode {
public:
    CBoundedChildList(CNode* parent, int maxChildren);

    // "Neu" and "Einfügen" while there is room; no module commands, since the
    // entries travel inside their owner's record.
    bool IsCommandEnabled(int command, int selectedCount, int firstSelected) override;
    void AddChild(CNode* node) override;
    void InsertChildAfter(CNode* node, int index) override;
    int DeleteChild(CNode* node) override;
    // A paste that would not find room for all of its entries is refused
    // whole with the list's message, instead of keeping the first ones.
    bool AcceptsPaste(const std::vector<ClipboardEntry>& entries) override;

    // Whether one more child may be added, silently.
    virtual bool HasRoom() const;
    // Whether one more child may be added; reports 86 with the limit when not.
    virtual bool CheckRoom() const;
    void Renumber();
    int MaxChildren() const { return m_maxChildren; }

protected:
    // Stores a child's position (from 1) in its own number field.
    virtual void SetChildNumber(CNode& child, int number) = 0;
    // Called before DeleteChild destroys a child that is in the list.
    virtual void BeforeChildDeleted(CNode& /*child*/) {}

private:
    int m_maxChildren;
};
