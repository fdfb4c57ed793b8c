#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "pictures/BoundedChildList.h"

class CByteReader;
class CByteWriter;
class CTextgruppenLink;

// "Typ 0 statisch" .. "Typ 3 Trace8" for the window list; the bare names
// ("statisch" ...) for printouts.
std::string FensterTypeListText(int displayType);
std::string FensterTypeName(int displayType);

// A text window of a picture. It is the list node of its text-group links (at most 10).
class CFenster : public CBoundedChildList {
public:
    explicit CFenster(CNode* parent);

    int GetType() const override { return NT_FENSTER; }
    std::string GetColumnText(int column) const override;
    bool WriteRecord(std::vector<uint8_t>& out) const override;
    bool ReadRecord(std::span<const uint8_t> record) override;
    uint16_t GetRecordSize() const override { return 32; }
    std::string GetPrintLine(int line) const override;
    int GetPrintLineCount() const override { return 4; }

    // Looks up the names of all links the first time they are shown: a window
    // read from a file starts unloaded, a new one loaded.
    bool Load() override;
    // Saving the list saves its picture.
    bool Validate(CErrorInfo& err, int mode) override;
    bool Save() override;
    void Unload() override {}
    int ChildChanged(CNode* child) override;
    int GetColumnCount() const override { return 5; }
    int GetColumnWidth(int column) const override;
    std::string GetColumnHeaders() const override;
    std::string GetClipboardFormatName() const override { return "PX920_TEXT_UNION"; }
    CNode* CreateChildFromRecord(int insertAfter, std::span<const uint8_t> record) override;

    // Number and title "Textgruppen-Verknüpfungen für Fenster F" + number.
    void SetNumber(int number);
    // 3, or 6 as soon as a link names a text list.
    size_t LinkEntrySize() const;
    size_t ComputeRecordLength() const { return m_displayType == 0 ? 18 : 17; }
    // 6 + links × entry size, 0 without links.
    size_t ComputeSubRecordLength() const;
    void UpdateRecordLength();
    void ParametersChanged();
    CTextgruppenLink* Link(int i) const;
    // The Y written to the file: Pos Y + 10 × Größe Y × lines.
    int FileYOffset() const { return 10 * m_sizeY * (m_height / 8); }

    void WriteFileRecord(CByteWriter& w) const;
    void ReadBody(CByteReader& in);
    // The link record (code 23); nothing without links.
    void WriteLinkRecord(CByteWriter& w) const;

    uint16_t m_number = 1;
    uint16_t m_posX = 1, m_posY = 1;
    uint16_t m_width = 6;     // pixels: characters × 6
    uint16_t m_height = 8;    // pixels: lines × 8
    uint8_t m_sizeX = 1, m_sizeY = 1;
    uint8_t m_foreground = 0, m_background = 0;
    uint8_t m_textForeground = 0, m_textBackground = 0;  // display type 0 only
    uint8_t m_displayType = 0;
    uint8_t m_maxMessages = 0;
    uint16_t m_recordLength = 0;
    uint16_t m_subRecordLength = 0;
    bool m_skipDelete = false;

protected:
    void SetChildNumber(CNode& child, int number) override;
};
