#pragma once
#include <vector>

class CNode;

namespace preview {

// The positions of one element of a picture while it moves by steps (a
// drag, a key held down): every step places the element relative to where
// the move began, as far as the ranges of the element dialogs allow, and
// changes the element as its dialog's OK does (record length, the list's
// sort, the picture's modified flag). A G-symbol moves by its single
// symbols, all together.
class CElementPlacement {
public:
    // element: a V-field, symbol, window, bar or G-symbol of a picture.
    explicit CElementPlacement(CNode& element);

    // Places the element (dx, dy) pixels from its start. False when that
    // is where it already is (also at an edge): nothing changes then.
    bool MoveTo(int dx, int dy);

    // The nodes that carry positions: the element, or a G-symbol's singles.
    std::vector<CNode*> Carriers() const;
    CNode& Element() const { return m_element; }
    // Where the element (a G-symbol's first single symbol) began.
    int StartX() const { return m_startX.empty() ? 0 : m_startX.front(); }
    int StartY() const { return m_startY.empty() ? 0 : m_startY.front(); }
    int Dx() const { return m_dx; }
    int Dy() const { return m_dy; }

private:
    void SetPositions(int dx, int dy);

    CNode& m_element;
    std::vector<int> m_startX, m_startY;
    int m_dx = 0, m_dy = 0;
};

}  // namespace preview
