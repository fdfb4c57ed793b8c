/*
 * Gives a list node a fixed child limit and uses it to enable commands and to refuse additions
 * that do not fit, with a message. After each insert or delete the children are renumbered 1..n.
 * Subclasses store the number through SetChildNumber and may tighten HasRoom and CheckRoom, which
 * every add path and paste consults.
 */
#include "pictures/BoundedChildList.h"

#include "model/ProjectContext.h"
#include "model/RecordFields.h"

using namespace recfields;

namespace {
constexpr int IDS_MAX_ENTRIES = 62086;
}  // namespace

// The entries are part of the owner's record: there is nothing to load.
CBoundedChildList::CBoundedChildList(CNode* parent, int maxChildren)
    : CListNode(parent, 2, std::string()), m_maxChildren(maxChildren)
{
    m_loaded = 1;
}

bool CBoundedChildList::IsCommandEnabled(int command, int s, int first)
{
    switch (command) {
    case CMD_NEW: return HasRoom();
    // Paste needs both room and the list's format on the clipboard.
    case CMD_PASTE: return HasRoom() && ClipboardHasFormat(GetContext().Clipboard());
    case CMD_CLOSE:
    case CMD_SAVE:
    case CMD_CLOSE_PROJECT: return true;
    case CMD_PROPERTIES: return s == 1;
    case CMD_DELETE:
    case CMD_COPY:
    case CMD_CUT: return s >= 1;
    case CMD_DEVICE_LOAD:
    case CMD_DEVICE_READ:
    case CMD_DEVICE_DELETE:
    case CMD_EPROM:
    case CMD_PAKDAT:
    case CMD_ROMGEN: return false;
    default: return CListNode::IsCommandEnabled(command, s, first);
    }
}

bool CBoundedChildList::HasRoom() const { return GetChildCount() < m_maxChildren; }

bool CBoundedChildList::CheckRoom() const
{
    if (GetChildCount() < m_maxChildren) return true;
    ReportMessage(GetContext().Ui(), IDS_MAX_ENTRIES, m_maxChildren);
    return false;
}

bool CBoundedChildList::AcceptsPaste(const std::vector<ClipboardEntry>& entries)
{
    if (entries.empty()) return true;
    // CheckRoom also gives an owner's own reason for taking no entries at all.
    if (!CheckRoom()) return false;
    // CheckRoom has already made the count smaller than the limit, so the difference is positive.
    // With limit 10 and 7 children, up to 3 entries are accepted and 4 are refused whole.
    if (entries.size() <= static_cast<size_t>(m_maxChildren - GetChildCount())) return true;
    ReportMessage(GetContext().Ui(), IDS_MAX_ENTRIES, m_maxChildren);
    return false;
}

void CBoundedChildList::AddChild(CNode* node)
{
    if (!CheckRoom()) {
        // The caller handed over the node, so it is destroyed here and the caller's pointer must
        // not be used again.
        delete node;
        return;
    }
    node->m_parent = this;
    m_children.push_back(node);
    Renumber();
}

void CBoundedChildList::InsertChildAfter(CNode* node, int index)
{
    if (!CheckRoom()) {
        delete node;
        return;
    }
    node->m_parent = this;
    CListNode::InsertChildAfter(node, index);
    Renumber();
}

int CBoundedChildList::DeleteChild(CNode* node)
{
    // A node that is not in this list is left untouched and 0 is returned.
    if (IndexOf(node) < 0) return 0;
    // The hook runs while the child still exists. Renumbering and the change notice follow its
    // removal.
    BeforeChildDeleted(*node);
    CListNode::DeleteChild(node);
    Renumber();
    ChildChanged(nullptr);
    return 1;
}

void CBoundedChildList::Renumber()
{
    int n = 0;
    // Pre-increment makes the first child number 1.
    for (CNode* c : m_children) SetChildNumber(*c, ++n);
}
