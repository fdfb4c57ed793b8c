#pragma once
#include <cstdint>
#include <string>

#include "model/Node.h"

class CByteReader;
class CByteWriter;
class CProtokollListe;
class CProtokollVFeld;

// A V-field line ("VZ", NodeType 40): the variable fields printed in one
// line of a page. It lives inside its protocol list's file.
class CVFeldZeile : public CListNode {
public:
    explicit CVFeldZeile(CNode* parent);

    int GetType() const override { return NT_PROT_VFELD_LINE; }
    // Row in the protocol list view: Typ, Seite, Zeile, Inhalt.
    std::string GetColumnText(int column) const override;
    // Kind, then page, then line.
    int Compare(const CNode& other) const override;
    bool WriteRecord(std::vector<uint8_t>& out) const override;
    bool ReadRecord(std::span<const uint8_t> record) override;
    uint16_t GetRecordSize() const override { return kClipRecordSize; }

    bool IsCommandEnabled(int command, int selectedCount, int firstSelected) override;
    // Re-sorts the fields, then tells the list.
    int ChildChanged(CNode* child) override;
    bool Load() override { return true; }
    bool Save() override { return false; }
    void Unload() override {}
    void Sort() override { StableSort(); }
    int GetColumnCount() const override { return 7; }
    int GetColumnWidth(int column) const override;
    std::string GetStatusText(int pane) const override;
    std::string GetClipboardFormatName() const override { return "PX920_PROTOKOLL_VFELD"; }
    CNode* CreateChildFromRecord(int insertAfter, std::span<const uint8_t> record) override;
    std::string GetColumnHeaders() const override;

    CProtokollListe* GetList() const;
    // The fields' display texts, each from its column on, cut to 132 characters.
    std::string Content() const;
    // Line number, record length word and the field records.
    size_t FileRecordLength() const;
    void WriteBody(CByteWriter& w) const;
    // Reads line number, length and fields; raises on invalid data.
    void ReadBody(CByteReader& in);

    static constexpr uint16_t kClipRecordSize = 24;
    uint8_t m_page = 1;
    uint8_t m_line = 1;
    uint8_t m_flag = 1;  // carried by the clipboard record only
};
