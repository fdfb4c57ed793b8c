/*
 * Keeps an upper-cased base-name-to-position map over a category's children array and checks each
 * answer against the array. Rebuild refills the map and marks it in step. Added extends it for one
 * appended child. Invalidate, or any unexpected array size, puts it out of step, and Find and
 * PositionOf rebuild it on demand before answering.
 */
#include "project/BaseNameIndex.h"

#include "model/Node.h"
#include "util/Strings.h"

void CBaseNameIndex::Rebuild(const std::vector<CNode*>& children)
{
    m_positions.clear();
    m_positions.reserve(children.size());
    // emplace keeps the first of two equal names, as a search from the front finds it.
    for (size_t i = 0; i < children.size(); ++i)
        m_positions.emplace(ToUpper(static_cast<const CFileList*>(children[i])->GetBaseName()), i);
    m_count = children.size();
    m_inStep = true;
}

CFileList* CBaseNameIndex::Lookup(const std::vector<CNode*>& children, const std::string& key) const
{
    auto it = m_positions.find(key);
    // A position past the end means children were removed since the last rebuild. The name check
    // catches a child renamed in place.
    if (it == m_positions.end() || it->second >= children.size()) return nullptr;
    auto* f = static_cast<CFileList*>(children[it->second]);
    return IEquals(f->GetBaseName(), key) ? f : nullptr;
}

CFileList* CBaseNameIndex::Find(const std::vector<CNode*>& children, const std::string& baseName)
{
    std::string key = ToUpper(baseName);
    if (!m_inStep || m_count != children.size()) Rebuild(children);
    if (CFileList* f = Lookup(children, key)) return f;
    // A stale position (a child renamed or moved behind our back): look again after a rebuild.
    if (m_positions.count(key)) {
        Rebuild(children);
        return Lookup(children, key);
    }
    return nullptr;
}

void CBaseNameIndex::Added(const std::vector<CNode*>& children)
{
    // Anything but exactly one appended child leaves the index out of step so that the next
    // look-up rebuilds. For example, a known count of 5 with 7 children.
    if (!m_inStep || children.empty() || m_count + 1 != children.size()) {
        m_inStep = false;
        return;
    }
    m_positions.emplace(ToUpper(static_cast<const CFileList*>(children.back())->GetBaseName()), children.size() - 1);
    m_count = children.size();
}

int CBaseNameIndex::PositionOf(const std::vector<CNode*>& children, const CNode* child)
{
    if (!child) return -1;
    std::string key = ToUpper(static_cast<const CFileList*>(child)->GetBaseName());
    if (!m_inStep || m_count != children.size()) Rebuild(children);
    auto it = m_positions.find(key);
    // The entry must point at this very child; another list under the same name gives -1.
    if (it == m_positions.end() || it->second >= children.size() || children[it->second] != child) return -1;
    return static_cast<int>(it->second);
}
