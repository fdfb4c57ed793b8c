#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model/Node.h"

class CByteReader;
class CByteWriter;
class CVFeldListe;

// Field types of a V-field (internal values).
enum VFeldTyp : uint8_t {
    VFT_EA_NORMIERT = 1,   // "Ein/Ausgabefeld normiert"
    VFT_EINGABE = 2,       // "Eingabefeld"
    VFT_EIN_AUSGABE = 3,   // "Ein/Ausgabefeld"
    VFT_AUSGABE = 4,       // "Ausgabefeld"
    VFT_KOMMENTAR = 5,     // "Kommentarfeld"
    VFT_A_NORMIERT = 6,    // "Ausgabefeld normiert"
    VFT_TAG = 7,
    VFT_MONAT = 8,
    VFT_JAHR = 9,
    VFT_STUNDEN = 10,
    VFT_MINUTEN = 11,
    VFT_SEKUNDEN = 12,
};
constexpr int kVFeldTypeCount = 12;

// Data types as stored (1..4).
enum VFeldDatenTyp : uint8_t {
    VDT_ALPHA = 1,      // "alphanumerisch"
    VDT_BETRAG = 2,     // "Betragszahl"
    VDT_INTEGER = 3,
    VDT_FESTPUNKT = 4,
};

// Name of a field type as the list and the type combo box show it (display
// bytes); empty for a value outside 1..12.
std::string VFeldTypeName(int fieldType);
// The data type's name in printouts ("Alphanumerisch" ...); empty outside 1..4.
std::string VFeldDataTypeName(int dataType);
// Sort rank of a field type: comment fields first, the clocks, then the data
// fields; any other value ranks 13.
int VFeldSortRank(int fieldType);
// Field types that carry data type, digits, DB and first DW: 1..4 and 6.
bool VFeldHasData(int fieldType);
// Scaled ("normiert") field types 1 and 6.
bool VFeldIsScaled(int fieldType);
// Data words the field occupies from its first DW.
int VFeldDataWords(int fieldType, int dataType, int digits, bool dual);

// Range of "Stellenzahl" and "Nachkommastellen" for a field and data type;
// min 0 and max 0 when digits are not offered.
struct VFeldDigitsRange {
    int minDigits = 0;
    int maxDigits = 0;
    int maxDecimals = 0;  // 0 unless the data type is Festpunkt
};
VFeldDigitsRange GetVFeldDigitsRange(int fieldType, int dataType, bool dual);

// A variable field of a picture: input, output or combined field, comment
// field or clock field.
class CVFeld : public CNode {
public:
    explicit CVFeld(CNode* parent);

    int GetType() const override { return NT_VFELD; }
    std::string GetColumnText(int column) const override;
    // Sort rank of the field type, then the number.
    int Compare(const CNode& other) const override;
    bool WriteRecord(std::vector<uint8_t>& out) const override;
    bool ReadRecord(std::span<const uint8_t> record) override;
    uint16_t GetRecordSize() const override;
    std::string GetPrintLine(int line) const override;
    int GetPrintLineCount() const override { return 5; }

    void SetNumber(int number) { m_number = static_cast<uint16_t>(number); }
    CVFeldListe* GetList() const;
    int DataWords() const { return VFeldDataWords(m_fieldType, m_dataType, m_digits, m_dual); }
    // "Letztes DW": first DW + data words - 1, or the first DW without data words.
    int LastDw() const;
    bool HasData() const { return VFeldHasData(m_fieldType); }
    // Length of the file record, from the fields.
    size_t ComputeRecordLength() const;
    void UpdateRecordLength();
    // Parameters changed (dialog OK): new record length and, after a change
    // of the field type, the highest number of the new type + 1 and a
    // re-sorted list; then the list hears of the change.
    void ParametersChanged(int oldFieldType);

    // The file record (code, length and body); ReadBody reads the body after
    // the record head and raises on data that runs past the reader.
    void WriteFileRecord(CByteWriter& w) const;
    void ReadBody(CByteReader& in);

    uint16_t m_number = 1;
    uint8_t m_fieldType = VFT_KOMMENTAR;
    uint8_t m_dataType = VDT_ALPHA;
    uint16_t m_posX = 1, m_posY = 1;
    uint8_t m_foreground = 0, m_background = 0;
    bool m_italic = false;
    uint8_t m_sizeX = 1, m_sizeY = 1;
    bool m_keySwitch = false;
    bool m_autoCursor = false;
    bool m_mandatory = false;
    bool m_dual = false;  // data transfer "Dual"; clear: "BCD"
    uint8_t m_digits = 1;
    uint8_t m_decimals = 0;
    uint8_t m_db = 1;
    uint16_t m_firstDw = 1;
    std::string m_comment;  // field type 5: editing form ("@005"), module character set
    uint16_t m_recordLength = 0;
    bool m_skipDelete = false;
};
