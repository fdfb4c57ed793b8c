/*
 * Wraps one element move as begin, steps and end. The constructor opens an undo step when asked
 * and tells the online module that the move starts. MoveTo places the element relative to where
 * the move began. Finish sends the result and closes the undo step. Finish runs once, from the
 * caller or the destructor, and MoveTo does nothing after it.
 */
#include "preview/ElementMove.h"

#include "model/Node.h"
#include "pictures/EinzelSymbol.h"
#include "pictures/PictureOnline.h"
#include "pictures/PictureOnlineSession.h"
#include "preview/ElementGeometry.h"

CElementMove::CElementMove(CNode& element, bool ownUndoStep)
    : m_element(element), m_placement(element), m_ownUndoStep(ownUndoStep)
{
    CNode* list = element.m_parent;
    if (m_ownUndoStep)
        m_undo = CUndoHistory::Instance().Begin(list && list->IsList() ? static_cast<CListNode*>(list) : nullptr);
    m_online = CPictureOnlineSession::Of(&element);
    if (!m_online) return;
    if (element.GetType() == NT_GSYMBOL) {
        // The module knows a G-symbol by its single symbols: they go from
        // their old places now and are drawn anew at the end.
        for (CNode* c : m_placement.Carriers()) {
            auto* single = static_cast<CEinzelSymbol*>(c);
            // A single symbol flagged m_skipDelete is not erased. The flag is cleared either way,
            // so it skips just this one erase.
            if (!single->m_skipDelete) m_online->SendElement(*single, POM_ERASE);
            single->m_skipDelete = false;
        }
    } else {
        m_online->BeginEdit(element, false);
    }
}

CElementMove::~CElementMove() { Finish(); }

bool CElementMove::MoveTo(int dx, int dy)
{
    if (m_finished) return false;
    return m_placement.MoveTo(dx, dy);
}

void CElementMove::Finish()
{
    if (m_finished) return;
    // Set before any sending, so the destructor's call after an explicit Finish returns at once.
    m_finished = true;
    if (m_online) {
        if (m_element.GetType() == NT_GSYMBOL) {
            for (CNode* c : m_placement.Carriers()) m_online->SendElement(*c, POM_NEW);
        } else {
            m_online->EndEdit(m_element);
        }
    }
    if (m_ownUndoStep) CUndoHistory::Instance().End(m_undo);
}

bool CElementMove::MoveBy(CNode& element, int dx, int dy)
{
    // At an edge nothing moves: no step, nothing sent.
    if (preview::ClampMove(element, dx, dy) == preview::MoveStep {}) return false;
    CElementMove move(element);
    bool moved = move.MoveTo(dx, dy);
    move.Finish();
    return moved;
}
