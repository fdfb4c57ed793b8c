#pragma once
#include <cstdint>
#include <string>

#include "model/Node.h"
#include "protocol/PrintAttributes.h"

class CByteReader;
class CByteWriter;
class CVFeldZeile;

// Data types of a protocol variable field.
enum ProtVFeldDataType : uint8_t { PVT_ALPHA = 1, PVT_BETRAG = 2, PVT_INTEGER = 3, PVT_FESTPUNKT = 4 };
// Field kinds: an output field shows a value from the controller, a comment
// field a fixed text.
enum ProtVFeldKind : uint8_t { PVK_OUTPUT = 4, PVK_COMMENT = 5 };

// A variable field of a V-field line (NodeType 46).
class CProtokollVFeld : public CNode {
public:
    explicit CProtokollVFeld(CNode* parent);

    int GetType() const override { return NT_PROT_VARIABLE; }
    // Bezeichnung, Typ, Spalte, DB-Nr., DWMin, DWMax, Anzeige.
    std::string GetColumnText(int column) const override;
    // By column.
    int Compare(const CNode& other) const override;
    bool WriteRecord(std::vector<uint8_t>& out) const override;
    bool ReadRecord(std::span<const uint8_t> record) override;
    uint16_t GetRecordSize() const override;

    bool IsComment() const { return m_kind == PVK_COMMENT; }
    // Length of the field's record in the list file.
    size_t FileRecordLength() const;
    // "V" per digit with sign and decimal point, or the comment; at most 132 characters.
    std::string DisplayText() const;
    // Data words the value occupies (0 for a comment field).
    int DwCount() const;
    // Last data word: first DW + count - 1 (the first DW when the count is 0).
    long LastDw() const;
    CVFeldZeile* GetLine() const;

    // File record; ReadBody raises on invalid data.
    void WriteBody(CByteWriter& w) const;
    void ReadBody(CByteReader& in);

    uint8_t m_dataType = PVT_ALPHA;
    uint8_t m_kind = PVK_COMMENT;
    int m_column = 1;               // 1 to 132
    PrintAttributes m_attributes;   // dual: number format Dual (else BCD)
    int m_digits = 1;
    int m_decimals = 0;
    uint8_t m_db = 1;
    uint16_t m_firstDw = 1;
    uint8_t m_commentByte = 0;
    std::string m_comment;          // editing form, device character set
};

// DW count of an output field from data type, digits and number format.
int ProtVFeldDwCount(int dataType, int digits, bool dual);
