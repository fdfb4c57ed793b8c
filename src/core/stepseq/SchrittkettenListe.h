#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model/Node.h"
#include "stepseq/SchrittkettenTyp.h"

class CSchrittkettenGruppe;
class CByteReader;
class CByteWriter;

// A step-sequence list: the texts of one address type. It lives inside its
// group's file, so it is always loaded and never saved on its own.
class CSchrittkettenListe : public CListNode {
public:
    explicit CSchrittkettenListe(CNode* parent);

    int GetType() const override { return NT_SCHRITTKETTE; }
    std::string GetColumnText(int column) const override;
    // No two texts with the same address (and bit in E, A, M lists): 62095.
    bool Validate(CErrorInfo& err, int mode) override;
    // List identifier, ignoring case.
    int Compare(const CNode& other) const override;
    bool WriteRecord(std::vector<uint8_t>& out) const override;
    bool ReadRecord(std::span<const uint8_t> record) override;
    uint16_t GetRecordSize() const override;

    bool IsCommandEnabled(int command, int selectedCount, int firstSelected) override;
    // A changed or added text goes to its sorted place.
    int ChildChanged(CNode* child) override;
    bool Load() override { return true; }
    bool Save() override { return false; }
    void Unload() override {}
    // Address, then bit (stable), then line numbers 1..n.
    void Sort() override;
    int GetColumnCount() const override { return 5; }
    int GetColumnWidth(int column) const override;
    std::string GetStatusText(int pane) const override;
    std::string GetClipboardFormatName() const override { return "PX920_SCTTEXT"; }
    CNode* CreateChildFromRecord(int insertAfter, std::span<const uint8_t> record) override;
    std::string GetColumnHeaders() const override;

    CSchrittkettenGruppe* GetGroup() const;
    // Type letter and identifier ("E001").
    std::string GetLabel() const;
    // Length of this list's record in the group file, from its contents
    // (may exceed 16 bits for a list that cannot be saved).
    size_t ComputeRecordLength() const;
    void UpdateRecordLength();
    // Number of runs of equal address (what an E, A or M list counts).
    int RunCount() const;
    void Renumber();

    // The list's record in the group file; raises on data that cannot be
    // represented. ReadBody raises on invalid data, including a record that
    // overruns its stated length.
    void WriteBody(CByteWriter& w) const;
    void ReadBody(CByteReader& in);

    std::string m_identifier;  // 3 characters, as typed
    uint8_t m_type = SKT_F;
    uint16_t m_recordLength = 0;
};
