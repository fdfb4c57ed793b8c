#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/NodeBase.h"

class CErrorInfo;
class IClipboard;

// One entry of a clipboard block: its record and the records of its nested
// children, each pointing into the block.
struct ClipboardEntry {
    std::span<const uint8_t> record;
    std::vector<std::span<const uint8_t>> nested;
};

// A node that owns an ordered array of children.
class CListNode : public CNode {
public:
    CListNode(CNode* parent, int imageIndex, std::string name);
    ~CListNode() override;

    virtual bool IsCommandEnabled(int command, int selectedCount, int firstSelected);
    virtual void AddChild(CNode* node);
    virtual int DeleteChild(CNode* node);
    virtual void InsertChildAfter(CNode* node, int index);
    // Re-sorts when child is out of place (or always when child is null) and refreshes the views.
    virtual int ChildChanged(CNode* child);
    virtual bool Load() = 0;
    virtual bool Save();
    virtual void Unload();
    virtual void Sort();
    virtual int GetColumnCount() const = 0;
    virtual int GetColumnWidth(int column) const = 0;
    virtual std::string GetStatusText(int pane) const;
    // Copies the selected rows (indices into m_children, in row order).
    virtual bool CopyToClipboard(IClipboard& clipboard, const std::vector<int>& selectedRows, CErrorInfo& err);
    // Pastes after the first selected row (-1: append); returns the last child created.
    // A paste the list refuses as a whole (see AcceptsPaste) changes nothing.
    virtual CNode* PasteFromClipboard(IClipboard& clipboard, int firstSelected);
    // Whether all of the entries may be pasted; a list that refuses reports
    // its own message. Called before anything is created.
    virtual bool AcceptsPaste(const std::vector<ClipboardEntry>& entries);
    // Whether the last paste was refused by AcceptsPaste (its message is shown).
    bool PasteRefused() const { return m_pasteRefused; }
    virtual uint16_t GetNestedRecordSize() const;
    virtual std::string GetClipboardFormatName() const;
    virtual void CollectPrintLists(std::vector<CListNode*>& lists);
    virtual bool HasOwnPrintLayout() const;
    virtual CNode* CreateChildFromRecord(int insertAfter, std::span<const uint8_t> record);
    // Header texts of all columns, separated by line feeds.
    virtual std::string GetColumnHeaders() const = 0;
    // The single-symbol list of a G-symbol, which lives beside the children; null elsewhere.
    virtual CListNode* GetEinzelSymbolListe();

    int IndexOf(const CNode* child) const;
    std::string GetColumnHeader(int column) const;
    // Whether the clipboard offers this node's format (registers it on first use).
    bool ClipboardHasFormat(const IClipboard& clipboard);
    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    CNode* GetChild(int i) const { return i >= 0 && i < GetChildCount() ? m_children[i] : nullptr; }
    // Removes a child from the array without destroying it; returns it or null.
    CNode* DetachChild(CNode* node);
    // Destroys every child and empties the array.
    void DestroyChildren();
    // The sort of sortable lists: stable by Compare, so elements that compare
    // equal keep their order (the order an insertion sort where only "less
    // than" moves an element gives), in O(n log n) for lists in any order.
    void StableSort();

    unsigned m_clipFormat;
    std::vector<CNode*> m_children;
    int m_loaded;

private:
    bool m_pasteRefused = false;
};
