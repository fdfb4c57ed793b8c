#pragma once

class CCheckContext;

// screen-edge: elements placed outside the screen of the system data list's picture format (error),
// and elements whose drawing (a V-field's text, a window) runs past its edge (warning).
void CheckScreenEdge(CCheckContext& context);
