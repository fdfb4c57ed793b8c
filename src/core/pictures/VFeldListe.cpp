/*
 * Keeps a picture's V-fields ordered by field-type rank and number, with each type numbered 1, 2,
 * 3 .. in list order. Adding, deleting and changing a field's type all follow one pattern: the
 * field's number is set so that it lands in the right place, then Sort and Renumber close any
 * gaps. A pasted record is numbered through NumberForNew and placed by InsertChildAfter. Its
 * record length and the list's sizes are then recomputed, and a POM_NEW message goes out when an
 * online link exists.
 */
#include "pictures/VFeldListe.h"

#include "pictures/PictureBasics.h"
#include "pictures/PictureOnline.h"

CVFeldListe::CVFeldListe(CNode* parent) : CElementListeT(parent, "VFeld-Liste") {}

int CVFeldListe::GetColumnWidth(int column) const
{
    static const int widths[] = {10, 25, 5, 5, 5, 7, 7, 7};
    return column >= 0 && column < 8 ? widths[column] : 0;
}

std::string CVFeldListe::GetColumnHeaders() const { return "Element\nTyp\nNr.\nX\nY\nDB-Nr\nDWMin\nDWMax"; }

// A stable sort keeps fields that compare equal, such as two of one type with the same number, in
// their present list order.
void CVFeldListe::Sort() { StableSort(); }

void CVFeldListe::Renumber()
{
    // After sorting, the fields of each type are numbered 1, 2, 3 .. in list order.
    int next[16] = {};
    for (CNode* c : m_children) {
        auto* f = static_cast<CVFeld*>(c);
        f->m_number = static_cast<uint16_t>(++next[f->m_fieldType & 0x0F]);
    }
}

int CVFeldListe::HighestNumber(int fieldType, const CNode* except) const
{
    int highest = 0;
    for (CNode* c : m_children) {
        auto* f = static_cast<CVFeld*>(c);
        if (c != except && f->m_fieldType == fieldType && f->m_number > highest) highest = f->m_number;
    }
    return highest;
}

int CVFeldListe::NumberForNew(int fieldType, int selectedIndex) const
{
    if (CVFeld* row = At(selectedIndex); row && row->m_fieldType == fieldType) return row->m_number + 1;
    return HighestNumber(fieldType) + 1;
}

void CVFeldListe::AddChild(CNode* node)
{
    auto* field = static_cast<CVFeld*>(node);
    field->m_parent = this;
    Sort();
    Renumber();
    // Sort and Renumber run before the new field is in m_children, so the numbers scanned here are
    // already gap-free. The >= picks the last of equal numbers. Example: type 5 fields at indexes
    // 0 and 1, numbered 1 and 2, give the new field number 3 and index 2.
    int highest = 0, behind = -1;
    for (int i = 0; i < GetChildCount(); ++i) {
        CVFeld* f = At(i);
        if (f->m_fieldType == field->m_fieldType && f->m_number >= highest) {
            highest = f->m_number;
            behind = i;
        }
    }
    field->m_number = static_cast<uint16_t>(highest + 1);
    if (behind < 0)
        m_children.push_back(field);
    else
        m_children.insert(m_children.begin() + behind + 1, field);
}

void CVFeldListe::InsertChildAfter(CNode* node, int index)
{
    auto* field = static_cast<CVFeld*>(node);
    CVFeld* row = At(index);
    if (!row || row->m_fieldType != field->m_fieldType) {
        AddChild(node);
        return;
    }
    field->m_parent = this;
    // Example: inserted behind field 2 of its type, the old 3 and 4 become 4 and 5 and the new
    // field takes 3, so the numbers stay gap-free without a renumber.
    int number = row->m_number + 1;
    for (CNode* c : m_children) {
        auto* f = static_cast<CVFeld*>(c);
        if (f->m_fieldType == field->m_fieldType && f->m_number >= number) ++f->m_number;
    }
    field->m_number = static_cast<uint16_t>(number);
    m_children.insert(m_children.begin() + index + 1, field);
}

int CVFeldListe::DeleteChild(CNode* node)
{
    if (IndexOf(node) < 0) return 0;
    // The erase is sent before the base class deletes the node, while the node is still valid.
    SendErase(*node);
    CListNode::DeleteChild(node);
    Sort();
    Renumber();
    ChildChanged(nullptr);
    return 1;
}

void CVFeldListe::TypeChanged(CVFeld* field)
{
    // The field itself is left out so its old number does not count. Highest + 1 makes it sort
    // last among its new type, and Renumber then closes the gap left in the old type.
    field->m_number = static_cast<uint16_t>(HighestNumber(field->m_fieldType, field) + 1);
    Sort();
    Renumber();
}

CNode* CVFeldListe::CreateChildFromRecord(int insertAfter, std::span<const uint8_t> record)
{
    auto field = std::make_unique<CVFeld>(this);
    // On a failed read the unique_ptr frees the field and nothing is added.
    if (!field->ReadRecord(record)) return nullptr;
    field->m_skipDelete = true;
    field->m_number = static_cast<uint16_t>(NumberForNew(field->m_fieldType, insertAfter));
    CVFeld* f = field.release();
    InsertChildAfter(f, insertAfter);
    f->UpdateRecordLength();
    RecomputeSizes();
    if (IPictureOnline* online = Online()) online->SendElement(*f, POM_NEW);
    return f;
}
