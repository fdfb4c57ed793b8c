/*
 * Implements the behaviour shared by a picture's element lists and leaves each element kind to the
 * pure hooks of the subclasses. Insertion and deletion renumber the elements 1..n by position.
 * ChildChanged recomputes the two byte sums and passes the change up to the picture. While the
 * picture has an online sink, new elements are sent with POM_NEW and deleted ones with POM_ERASE.
 * Before a paste goes in, it is measured against the picture's maximum file size by building
 * throw-away copies of the pasted elements.
 */
#include "pictures/ElementListe.h"

#include "listfile/ByteStream.h"
#include "model/ProjectContext.h"
#include "model/RecordFields.h"
#include "pictures/Bild.h"
#include "pictures/BoundedChildList.h"
#include "pictures/PictureOnline.h"
#include "util/ErrorInfo.h"

using namespace recfields;

namespace {
constexpr int IDS_LIST_TOO_BIG = 62098;
}  // namespace

CElementListe::CElementListe(CNode* parent, std::string title) : CListNode(parent, 2, std::move(title))
{
    m_loaded = 1;
}

CBild* CElementListe::GetPicture() const
{
    return m_parent && m_parent->GetType() == NT_BILD ? static_cast<CBild*>(m_parent) : nullptr;
}

IPictureOnline* CElementListe::Online() const
{
    CBild* bild = GetPicture();
    return bild ? bild->Online() : nullptr;
}

bool CElementListe::IsCommandEnabled(int command, int s, int first)
{
    switch (command) {
    case CMD_NEW:
    case CMD_CLOSE:
    case CMD_SAVE:
    case CMD_CLOSE_PROJECT: return true;
    case CMD_OPEN:
    case CMD_PROPERTIES: return s == 1;
    case CMD_DELETE:
    case CMD_COPY:
    case CMD_CUT: return s >= 1;
    case CMD_PASTE: return ClipboardHasFormat(GetContext().Clipboard());
    case CMD_DEVICE_LOAD:
    case CMD_DEVICE_READ:
    case CMD_DEVICE_DELETE:
    case CMD_EPROM:
    case CMD_PAKDAT:
    case CMD_ROMGEN: return false;
    default: return CListNode::IsCommandEnabled(command, s, first);
    }
}

void CElementListe::AddChild(CNode* node)
{
    node->m_parent = this;
    // The element is numbered before it is pushed, so with three elements in the list the new one
    // gets 4.
    SetElementNumber(*node, GetChildCount() + 1);
    m_children.push_back(node);
}

void CElementListe::InsertChildAfter(CNode* node, int index)
{
    node->m_parent = this;
    // The parent is set first; renumbering after the insert shifts every element behind the new
    // one up by one.
    CListNode::InsertChildAfter(node, index);
    Renumber();
}

void CElementListe::SendErase(CNode& e)
{
    if (IPictureOnline* online = Online()) online->SendElement(e, POM_ERASE);
}

int CElementListe::DeleteChild(CNode* node)
{
    // A node that is not in this list is left alone and 0 is returned.
    if (IndexOf(node) < 0) return 0;
    // The erase is sent before the base deletes the node, while the node still exists.
    SendErase(*node);
    CListNode::DeleteChild(node);
    Renumber();
    // With a null child this refreshes only the sizes and the picture.
    ChildChanged(nullptr);
    return 1;
}

void CElementListe::Renumber()
{
    int n = 0;
    for (CNode* c : m_children) SetElementNumber(*c, ++n);
}

void CElementListe::RecomputeSizes()
{
    m_elementSize = 0;
    m_subSize = 0;
    for (CNode* c : m_children) {
        m_elementSize += ElementRecordLength(*c);
        m_subSize += ElementSubRecordLength(*c);
    }
}

int CElementListe::ChildChanged(CNode* child)
{
    // Sizes come first, so the base and the picture see the new sums.
    RecomputeSizes();
    int r = CListNode::ChildChanged(child);
    if (CBild* bild = GetPicture()) bild->ChildChanged(this);
    return r;
}

CNode* CElementListe::CreateChildFromRecord(int insertAfter, std::span<const uint8_t> record)
{
    std::unique_ptr<CNode> e(CreateElement());
    // A record that fails to parse frees the element through the unique_ptr and yields null;
    // unlike the bounded lists, no room check is made here.
    if (!e->ReadRecord(record)) return nullptr;
    SetSkipDelete(*e, true);
    CNode* node = e.release();
    InsertChildAfter(node, insertAfter);
    RecomputeSizes();
    if (IPictureOnline* online = Online()) online->SendElement(*node, POM_NEW);
    return node;
}

size_t CElementListe::PastedFileLength(const std::vector<ClipboardEntry>& entries)
{
    size_t added = 0;
    for (const ClipboardEntry& entry : entries) {
        // A trial element outside the picture: it reaches neither the list
        // nor the module, and is measured as the paste would make it.
        std::unique_ptr<CNode> e(CreateElement());
        // For a G-symbol, the null parent means its single-symbol list finds no online sink, so
        // nothing reaches the module.
        e->m_parent = nullptr;
        if (!e->ReadRecord(entry.record)) continue;
        if (e->IsList()) {
            auto* ln = static_cast<CListNode*>(e.get());
            auto* bounded = dynamic_cast<CBoundedChildList*>(ln);
            // Nested entries go in at j - 1, each after the one before it, and a bounded list such
            // as a window stops counting once it is full.
            for (size_t j = 0; j < entry.nested.size(); ++j) {
                // Entries the real paste would refuse take no room.
                if (bounded && !bounded->HasRoom()) break;
                ln->CreateChildFromRecord(static_cast<int>(j) - 1, entry.nested[j]);
            }
        }
        // Both the element's own record and its sub-records count toward the file.
        added += ElementRecordLength(*e) + ElementSubRecordLength(*e);
    }
    return added;
}

bool CElementListe::AcceptsPaste(const std::vector<ClipboardEntry>& entries)
{
    CBild* bild = GetPicture();
    // Without a picture, or with nothing to paste, the paste is accepted unchecked.
    if (!bild || entries.empty()) return true;
    // The limit is inclusive: a total exactly equal to pic::kMaxPictureFileSize still passes.
    if (bild->ComputeTotalLength() + PastedFileLength(entries) <= pic::kMaxPictureFileSize) return true;
    CErrorInfo err;
    err.Set(IDS_LIST_TOO_BIG, bild->GetBaseName());
    err.Report(GetContext().Ui());
    return false;
}

std::string CElementListe::GetColumnText(int column) const
{
    switch (column) {
    case 0: return m_name;
    case 1: return Dec(GetChildCount());
    case 2: return Dec(static_cast<long>(m_elementSize));
    default: return {};
    }
}

void CElementListe::WriteElementRecords(CByteWriter& w) const
{
    for (CNode* c : m_children) WriteElement(*c, w);
}

void CElementListe::WriteSubRecords(CByteWriter&) const {}

CNode* CElementListe::FindByNumber(int number) const
{
    for (CNode* c : m_children)
        if (ElementNumber(*c) == number) return c;
    return nullptr;
}

bool CElementListe::Validate(CErrorInfo& err, int mode) { return ValidateOwningPicture(*this, err, mode); }

bool CElementListe::Save() { return SaveOwningPicture(*this); }
