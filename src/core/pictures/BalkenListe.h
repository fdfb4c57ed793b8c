/*
 * Declares the bar list: a typed element list of CBalken nodes, with record code PRC_BALKEN, eight
 * view columns and its own clipboard format name.
 */
#pragma once
#include "pictures/Balken.h"
#include "pictures/ElementListe.h"

// The bars of a picture, numbered 1..n by position.
class CBalkenListe : public CElementListeT<CBalken, NT_BALKEN_LIST> {
public:
    explicit CBalkenListe(CNode* parent);

    uint8_t RecordCode() const override { return PRC_BALKEN; }
    int GetColumnCount() const override { return 8; }
    int GetColumnWidth(int column) const override;
    std::string GetColumnHeaders() const override;
    std::string GetClipboardFormatName() const override { return "PX920_BALKEN"; }
};
