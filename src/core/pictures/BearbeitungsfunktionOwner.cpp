/*
 * Keeps a symbol's or G-symbol's work functions as a bounded child list numbered from 1, and
 * refuses all of them while the owning element is dynamic. WriteBearbeitungsfunktionRecord emits
 * them as one work-function record whose length comes from ComputeSubRecordLength. ChildChanged
 * first refreshes the owner's record length and then passes the change on to the owner's own list.
 * Validating and saving act on the enclosing picture.
 */
#include "pictures/BearbeitungsfunktionOwner.h"

#include <memory>

#include "listfile/ByteStream.h"
#include "pictures/Bild.h"
#include "model/ProjectContext.h"
#include "model/RecordFields.h"
#include "pictures/Bearbeitungsfunktion.h"
#include "pictures/PictureBasics.h"
#include "util/FileException.h"
#include "util/UserInteraction.h"

using namespace recfields;

namespace {
constexpr int IDS_DYNAMIC_NO_WORK = 62082;
// Work-function record: head(3) owner kind(1) number(2) count(1).
constexpr size_t kWorkRecordHead = 7;
}  // namespace

CBearbeitungsfunktionOwner::CBearbeitungsfunktionOwner(CNode* parent, bool ofSymbol)
    : CBoundedChildList(parent, pic::kMaxBearbeitungsfunktionen), m_ofSymbol(ofSymbol)
{
}

// A dynamic owner has no room whatever its count, so "Neu" and "Einfügen" are disabled without a
// message.
bool CBearbeitungsfunktionOwner::HasRoom() const { return !IsDynamic() && CBoundedChildList::HasRoom(); }

bool CBearbeitungsfunktionOwner::CheckRoom() const
{
    // The dynamic case is checked first, so the user gets that reason rather than the limit
    // message, and the base count check runs only for static owners.
    if (IsDynamic()) {
        ReportMessage(GetContext().Ui(), IDS_DYNAMIC_NO_WORK, 0);
        return false;
    }
    return CBoundedChildList::CheckRoom();
}

void CBearbeitungsfunktionOwner::SetChildNumber(CNode& child, int number)
{
    // Renumber passes positions 1..n with n at most the limit, so the narrowing to one byte keeps
    // the value.
    static_cast<CBearbeitungsfunktion&>(child).m_number = static_cast<uint8_t>(number);
}

CBearbeitungsfunktion* CBearbeitungsfunktionOwner::Bearbeitungsfunktion(int i) const
{
    return static_cast<CBearbeitungsfunktion*>(GetChild(i));
}

size_t CBearbeitungsfunktionOwner::ComputeSubRecordLength() const
{
    // No work functions means no record, which matches the writer. Two entries of lengths 5 and 6
    // give 7 + 5 + 6 = 18.
    if (m_children.empty()) return 0;
    size_t n = kWorkRecordHead;
    for (CNode* c : m_children) n += static_cast<CBearbeitungsfunktion*>(c)->EntryLength();
    return n;
}

void CBearbeitungsfunktionOwner::WriteBearbeitungsfunktionRecord(CByteWriter& w) const
{
    if (m_children.empty()) return;
    // The check comes before the count is narrowed into its one-byte field.
    if (GetChildCount() > pic::kMaxBearbeitungsfunktionen) CFileException::ThrowGeneric("more than 10 work functions");
    w.WriteU8(PRC_WORK_FUNCTION);
    // The stated length includes the 7-byte head.
    w.WriteU16(static_cast<uint16_t>(ComputeSubRecordLength()));
    w.WriteU8(m_ofSymbol ? PRC_SYMBOL : PRC_GSYMBOL);
    w.WriteU16(ElementNumber());
    w.WriteU8(static_cast<uint8_t>(GetChildCount()));
    // Entries go out in list order, which is the order the numbers from Renumber follow.
    for (CNode* c : m_children) static_cast<CBearbeitungsfunktion*>(c)->WriteEntry(w);
}

int CBearbeitungsfunktionOwner::ChildChanged(CNode* child)
{
    // The record length is brought up to date before anyone is notified, so listeners see the new
    // size.
    UpdateRecordLength();
    int r = CListNode::ChildChanged(child);
    if (m_parent && m_parent->IsList()) static_cast<CListNode*>(m_parent)->ChildChanged(this);
    return r;
}

int CBearbeitungsfunktionOwner::GetColumnWidth(int column) const
{
    static const int widths[] = {25, 4, 7, 7, 6, 7, 9, 8};
    // Columns outside 0..7 get width 0.
    return column >= 0 && column < 8 ? widths[column] : 0;
}

std::string CBearbeitungsfunktionOwner::GetColumnHeaders() const
{
    return pic::Text("Element\nNr.\nH-Farbe\nV-Farbe\nSymbol\nPriorität\nTextgruppen\nTextlisten");
}

CNode* CBearbeitungsfunktionOwner::CreateChildFromRecord(int insertAfter, std::span<const uint8_t> record)
{
    // The new entry stays owned by the unique_ptr until parsing and the room check both pass; on
    // either failure it is freed and null is returned.
    auto wf = std::make_unique<CBearbeitungsfunktion>(this, m_ofSymbol);
    if (!wf->ReadRecord(record)) return nullptr;
    if (!CheckRoom()) return nullptr;
    CBearbeitungsfunktion* f = wf.release();
    // The entry was already released, so if InsertChildAfter found no room it would delete it.
    InsertChildAfter(f, insertAfter);
    return f;
}

bool CBearbeitungsfunktionOwner::Validate(CErrorInfo& err, int mode) { return ValidateOwningPicture(*this, err, mode); }

bool CBearbeitungsfunktionOwner::Save() { return SaveOwningPicture(*this); }
