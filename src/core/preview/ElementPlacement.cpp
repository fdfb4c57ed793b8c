#include "preview/ElementPlacement.h"

#include "model/Node.h"
#include "pictures/Balken.h"
#include "pictures/EinzelSymbol.h"
#include "pictures/EinzelSymbolListe.h"
#include "pictures/Fenster.h"
#include "pictures/GSymbol.h"
#include "pictures/Symbol.h"
#include "pictures/VFeld.h"
#include "preview/ElementGeometry.h"

namespace preview {

namespace {
template <class E>
void Place(CNode& n, int x, int y)
{
    auto& e = static_cast<E&>(n);
    e.m_posX = static_cast<uint16_t>(x);
    e.m_posY = static_cast<uint16_t>(y);
}

void SetPosition(CNode& n, int x, int y)
{
    switch (n.GetType()) {
    case NT_VFELD: Place<CVFeld>(n, x, y); break;
    case NT_SYMBOL: Place<CSymbol>(n, x, y); break;
    case NT_FENSTER: Place<CFenster>(n, x, y); break;
    case NT_BALKEN: Place<CBalken>(n, x, y); break;
    case NT_EINZELSYMBOL: Place<CEinzelSymbol>(n, x, y); break;
    default: break;
    }
}

// The change of the element's own kind: record length, the list's sizes
// and sort, the picture's modified flag and the refresh of every view.
void Changed(CNode& n)
{
    switch (n.GetType()) {
    case NT_VFELD: {
        auto& f = static_cast<CVFeld&>(n);
        f.ParametersChanged(f.m_fieldType);
        break;
    }
    case NT_SYMBOL: static_cast<CSymbol&>(n).ParametersChanged(); break;
    case NT_FENSTER: static_cast<CFenster&>(n).ParametersChanged(); break;
    case NT_BALKEN: static_cast<CBalken&>(n).ParametersChanged(); break;
    case NT_GSYMBOL: {
        // The singles' list passes the change on to the G-symbol and the picture.
        if (CEinzelSymbolListe* singles = static_cast<CGSymbol&>(n).Singles()) singles->ChildChanged(nullptr);
        break;
    }
    default: break;
    }
}
}  // namespace

CElementPlacement::CElementPlacement(CNode& element) : m_element(element)
{
    for (CNode* c : Carriers()) {
        int x = 0, y = 0;
        ElementPosition(*c, x, y);
        m_startX.push_back(x);
        m_startY.push_back(y);
    }
}

std::vector<CNode*> CElementPlacement::Carriers() const
{
    std::vector<CNode*> nodes;
    if (m_element.GetType() != NT_GSYMBOL) {
        nodes.push_back(&m_element);
        return nodes;
    }
    if (CEinzelSymbolListe* singles = static_cast<CGSymbol&>(m_element).Singles())
        for (int i = 0; i < singles->GetChildCount(); ++i) nodes.push_back(singles->At(i));
    return nodes;
}

void CElementPlacement::SetPositions(int dx, int dy)
{
    std::vector<CNode*> carriers = Carriers();
    for (size_t i = 0; i < carriers.size() && i < m_startX.size(); ++i)
        SetPosition(*carriers[i], m_startX[i] + dx, m_startY[i] + dy);
}

bool CElementPlacement::MoveTo(int dx, int dy)
{
    // The clamp is taken from the start, so a drag beyond an edge and back
    // returns to the same place.
    SetPositions(0, 0);
    MoveStep step = ClampMove(m_element, dx, dy);
    SetPositions(m_dx, m_dy);
    if (step.dx == m_dx && step.dy == m_dy) return false;
    m_dx = step.dx;
    m_dy = step.dy;
    SetPositions(m_dx, m_dy);
    Changed(m_element);
    return true;
}

}  // namespace preview
