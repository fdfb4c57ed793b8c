/*
 * Declares the window list by binding CElementListeT to CFenster. It adds each window's link
 * sub-record to the list's sizes and to its output.
 */
#pragma once
#include "pictures/ElementListe.h"
#include "pictures/Fenster.h"

// The windows of a picture, numbered 1..n by position.
class CFensterListe : public CElementListeT<CFenster, NT_FENSTER_LIST> {
public:
    explicit CFensterListe(CNode* parent);

    uint8_t RecordCode() const override { return PRC_FENSTER; }
    int GetColumnCount() const override { return 5; }
    int GetColumnWidth(int column) const override;
    std::string GetColumnHeaders() const override;
    std::string GetClipboardFormatName() const override { return "PX920_FENSTER"; }
    bool IsCommandEnabled(int command, int selectedCount, int firstSelected) override;
    // Feeds each window's link-record length into m_subSize through RecomputeSizes.
    size_t ElementSubRecordLength(const CNode& e) const override;
    // The link records (code 23).
    void WriteSubRecords(CByteWriter& w) const override;
};
