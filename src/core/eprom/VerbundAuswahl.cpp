/*
 * Gathers the base names a selection stands for and starts each checkbox from how many of those
 * names a composite already holds. On OK it adds or removes the names through the project root.
 * The constructor fills the names once. InitialState and Apply both read them and find the
 * composite for a box through CompositeIndexOfBox.
 */
#include "eprom/VerbundAuswahl.h"

#include "model/Node.h"
#include "project/Projekt.h"

CVerbundAuswahl::CVerbundAuswahl(CProjekt& root, CListNode& list, const std::vector<int>& selectedRows, Mode mode)
    : m_root(root), m_mode(mode)
{
    for (int row : selectedRows) {
        CNode* node = list.GetChild(row);
        // Rows beyond the list's children are skipped.
        if (!node) continue;
        if (node->GetType() == NT_COMPOSITE_LIST) {
            m_deselect.push_back(row);
        } else if (node->IsFolder()) {
            // A folder node is taken as a list node so that its children can be enumerated.
            AddNamesOf(*static_cast<CListNode*>(node));
        } else if (auto* list = dynamic_cast<CFileList*>(node)) {
            m_names.push_back(list->GetBaseName());
        }
    }
}

void CVerbundAuswahl::AddNamesOf(CListNode& folder)
{
    bool wasLoaded = folder.m_loaded != 0;
    if (!wasLoaded && !folder.Load()) return;
    for (CNode* c : folder.m_children)
        if (auto* list = dynamic_cast<CFileList*>(c)) m_names.push_back(list->GetBaseName());
    // Restores the folder to unloaded, so the look leaves no children in memory.
    if (!wasLoaded) folder.Unload();
}

int CVerbundAuswahl::CompositeIndexOfBox(int box) const { return m_mode == LoadComposites ? box : box + 3; }

CVerbundAuswahl::BoxState CVerbundAuswahl::InitialState(int box) const
{
    int index = CompositeIndexOfBox(box);
    size_t held = 0;
    for (const std::string& n : m_names)
        if (m_root.IsInComposite(index, n)) ++held;
    if (held == 0) return BoxState::Unchecked;
    // Example: with three names of which two are held, the box starts Indeterminate; with no
    // names, held is 0 and it starts Unchecked.
    return held == m_names.size() ? BoxState::Checked : BoxState::Indeterminate;
}

void CVerbundAuswahl::Apply(const std::array<BoxState, kBoxCount>& states)
{
    for (int box = 0; box < kBoxCount; ++box) {
        int index = CompositeIndexOfBox(box);
        switch (states[box]) {
        case BoxState::Unchecked: m_root.RemoveAllFromComposite(index, m_names); break;
        case BoxState::Checked:
            // Adding with no names is skipped, while removing with no names still goes to the
            // root.
            if (!m_names.empty()) m_root.AddAllToComposite(index, m_names);
            break;
        case BoxState::Indeterminate: break;
        }
    }
}
