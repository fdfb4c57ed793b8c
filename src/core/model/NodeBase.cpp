/*
 * Gives every tree node default behaviour and answers questions about its place in the tree. The
 * validation, ordering, clipboard and print hooks fall back to neutral answers for node kinds that
 * don't override them. Root, context and project membership are all found by walking m_parent to
 * the topmost node and asking its ProvidedContext; a top without one falls back to the default
 * context.
 */
#include "model/NodeBase.h"

#include "model/ProjectContext.h"

// ---------------------------------------------------------------- CNode

CNode::CNode(CNode* parent, int imageIndex, std::string name)
    : m_valid(1), m_parent(parent), m_imageIndex(imageIndex), m_name(std::move(name)), m_modified(0), m_document(nullptr)
{
}

CNode::~CNode() = default;

// Defaults: validation passes, all siblings compare equal, record write and read report failure,
// the record size is 0 and there are no print lines.
bool CNode::Validate(CErrorInfo&, int) { return true; }
int CNode::Compare(const CNode&) const { return 0; }
bool CNode::WriteRecord(std::vector<uint8_t>&) const { return false; }
bool CNode::ReadRecord(std::span<const uint8_t>) { return false; }
uint16_t CNode::GetRecordSize() const { return 0; }
std::string CNode::GetPrintLine(int) const { return {}; }
int CNode::GetPrintLineCount() const { return 0; }

IProjectContext* CNode::ProvidedContext() const { return nullptr; }

CProjekt* CNode::GetRoot() const
{
    // Only the topmost ancestor's ProvidedContext counts, so a context offered by a node in the
    // middle of the tree is never consulted.
    const CNode* n = this;
    while (n->m_parent) n = n->m_parent;
    IProjectContext* context = n->ProvidedContext();
    return context ? context->ProjectRoot() : nullptr;
}

IProjectContext& CNode::GetContext() const
{
    const CNode* n = this;
    while (n->m_parent) n = n->m_parent;
    IProjectContext* context = n->ProvidedContext();
    return context ? *context : DefaultProjectContext();
}

bool CNode::IsInProject() const
{
    const CNode* n = this;
    while (n->m_parent) n = n->m_parent;
    return n->ProvidedContext() != nullptr;
}

CNode* CNode::GetOwningList()
{
    // Starts at this node itself, so a file list returns itself; otherwise the nearest file-list
    // ancestor wins.
    for (CNode* n = this; n; n = n->m_parent)
        if (IsFileListType(n->GetType())) return n;
    return nullptr;
}

bool CNode::IsListType(int t)
{
    return (t >= 0 && t <= 6) || (t >= 8 && t <= 14) || (t >= 17 && t <= 23) || (t >= 29 && t <= 31) || t == 40 ||
           t == 48 || t == 49;
}

bool CNode::IsFolderType(int t) { return (t >= 1 && t <= 6) || t == 49; }

bool CNode::IsList() const { return IsListType(GetType()); }
bool CNode::IsFolder() const { return IsFolderType(GetType()); }

