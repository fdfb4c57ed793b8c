/*
 * Runs the list of work functions under a symbol or G-symbol. Every add, insert or paste first
 * passes CheckRoomForWorkFunction, and every change renumbers the children 1..n in list order.
 * ChildChanged has the derived class recompute the element's record length, then tells the base
 * class and a parent list. Validation and saving are handed to the picture that owns the element.
 */
#include "pictures/WorkFunctionOwner.h"

#include <memory>

#include "pictures/Bild.h"
#include "model/ProjectContext.h"
#include "model/RecordFields.h"
#include "pictures/Bearbeitungsfunktion.h"
#include "pictures/PictureBasics.h"
#include "util/UserInteraction.h"

using namespace recfields;

namespace {
constexpr int IDS_DYNAMIC_NO_WORK = 62082;
constexpr int IDS_MAX_ENTRIES = 62086;
}  // namespace

CWorkFunctionOwner::CWorkFunctionOwner(CNode* parent, bool ofSymbol)
    : CListNode(parent, 2, std::string()), m_ofSymbol(ofSymbol)
{
    // The list lives in its picture's file, so it counts as loaded from the start.
    m_loaded = 1;
}

bool CWorkFunctionOwner::IsCommandEnabled(int command, int s, int first)
{
    // New and Paste need a static element with fewer than kMaxWorkFunctions children. Properties
    // needs exactly one selected row; Delete, Copy and Cut need at least one.
    bool room = !IsDynamic() && GetChildCount() < pic::kMaxWorkFunctions;
    switch (command) {
    case CMD_NEW: return room;
    case CMD_PASTE: return room && ClipboardHasFormat(GetContext().Clipboard());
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

bool CWorkFunctionOwner::CheckRoomForWorkFunction() const
{
    IUserInteraction& ui = GetContext().Ui();
    // The dynamic check comes first, so a dynamic element that is also full reports only 62082.
    if (IsDynamic()) {
        ReportMessage(ui, IDS_DYNAMIC_NO_WORK, 0);
        return false;
    }
    if (GetChildCount() >= pic::kMaxWorkFunctions) {
        ReportMessage(ui, IDS_MAX_ENTRIES, pic::kMaxWorkFunctions);
        return false;
    }
    return true;
}

void CWorkFunctionOwner::AddChild(CNode* node)
{
    // On refusal the node is deleted here, so the list takes ownership in every case and the
    // caller must not use node afterwards.
    if (!CheckRoomForWorkFunction()) {
        delete node;
        return;
    }
    node->m_parent = this;
    m_children.push_back(node);
    Renumber();
}

void CWorkFunctionOwner::InsertChildAfter(CNode* node, int index)
{
    if (!CheckRoomForWorkFunction()) {
        delete node;
        return;
    }
    node->m_parent = this;
    CListNode::InsertChildAfter(node, index);
    Renumber();
}

int CWorkFunctionOwner::DeleteChild(CNode* node)
{
    if (!CListNode::DeleteChild(node)) return 0;
    // Renumbering after removal keeps the numbers 1..n without a gap.
    Renumber();
    ChildChanged(nullptr);
    return 1;
}

void CWorkFunctionOwner::Renumber()
{
    int n = 0;
    for (CNode* c : m_children) static_cast<CBearbeitungsfunktion*>(c)->m_number = static_cast<uint8_t>(++n);
}

int CWorkFunctionOwner::ChildChanged(CNode* child)
{
    // The record length is updated before the base class and the parent list hear of the change,
    // so both see the new length.
    UpdateRecordLength();
    int r = CListNode::ChildChanged(child);
    if (m_parent && m_parent->IsList()) static_cast<CListNode*>(m_parent)->ChildChanged(this);
    return r;
}

int CWorkFunctionOwner::GetColumnWidth(int column) const
{
    static const int widths[] = {25, 4, 7, 7, 6, 7, 9, 8};
    return column >= 0 && column < 8 ? widths[column] : 0;
}

std::string CWorkFunctionOwner::GetColumnHeaders() const
{
    return pic::Text("Element\nNr.\nH-Farbe\nV-Farbe\nSymbol\nPriorität\nTextgruppen\nTextlisten");
}

CNode* CWorkFunctionOwner::CreateChildFromRecord(int insertAfter, std::span<const uint8_t> record)
{
    auto wf = std::make_unique<CBearbeitungsfunktion>(this, m_ofSymbol);
    // The record is read before the room check, so malformed data fails without a message. On
    // either failure the unique_ptr frees the new function.
    if (!wf->ReadRecord(record)) return nullptr;
    if (!CheckRoomForWorkFunction()) return nullptr;
    CBearbeitungsfunktion* f = wf.release();
    InsertChildAfter(f, insertAfter);
    return f;
}

bool CWorkFunctionOwner::Validate(CErrorInfo& err, int mode) { return ValidateOwningPicture(*this, err, mode); }

bool CWorkFunctionOwner::Save() { return SaveOwningPicture(*this); }
