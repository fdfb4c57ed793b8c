#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/Node.h"

class CByteReader;
class CByteWriter;

// Bar directions ("Balken Richtung").
enum BalkenRichtung : uint8_t {
    BR_OBEN = 0,        // "nach oben"
    BR_UNTEN = 1,       // "nach unten"
    BR_VERTIKAL = 2,    // "vertikal": up and down, with negative zones
    BR_RECHTS = 3,      // "nach rechts"
    BR_LINKS = 4,       // "nach links"
    BR_HORIZONTAL = 5,  // "horizontal": right and left, with negative zones
};
constexpr int kBalkenRichtungCount = 6;
constexpr int kMaxFarbzonen = 8;

// "nach oben" .. "horizontal"; empty outside 0..5.
std::string BalkenRichtungName(int direction);
// Directions 2 and 5 grow both ways and carry negative zones.
inline bool HasNegativeZones(int direction) { return direction == BR_VERTIKAL || direction == BR_HORIZONTAL; }

// The colour zones of one side of a bar: zone i ends at percents[i] percent
// of the full length; the last used zone always ends at 100.
struct CFarbzonen {
    uint8_t count = 1;
    std::array<uint8_t, kMaxFarbzonen> colours {};
    std::array<uint8_t, kMaxFarbzonen> percents {100};

    // Percent where zone i ends (100 for the last used zone).
    int EndPercent(int i) const { return i == count - 1 ? 100 : percents[i]; }
    // Whether the used zones but the last rise strictly in 1..99 (else message 84).
    bool PercentsAscending() const;
    // The zone set's bytes in the file: colour of the last zone, count, then
    // colour and percent of every zone but the last.
    size_t FileLength() const { return 2u * count; }
    void Write(CByteWriter& w) const;
    // Raises on a count outside 1..8 or data past the reader.
    void Read(CByteReader& in);
    bool operator==(const CFarbzonen&) const = default;
};

// A bar graph of a picture.
class CBalken : public CNode {
public:
    explicit CBalken(CNode* parent);

    int GetType() const override { return NT_BALKEN; }
    std::string GetColumnText(int column) const override;
    bool WriteRecord(std::vector<uint8_t>& out) const override;
    bool ReadRecord(std::span<const uint8_t> record) override;
    uint16_t GetRecordSize() const override;
    std::string GetPrintLine(int line) const override;
    int GetPrintLineCount() const override { return 10; }

    void SetNumber(int number) { m_number = static_cast<uint16_t>(number); }
    // Data words of a dynamic bar: 2 when the 100 % value is 0 (it follows the value), else 1; none when static.
    int DataWords() const;
    int LastDw() const;
    // The bar's base colour: the colour of the last positive zone.
    uint8_t BaseColour() const { return m_positive.colours[m_positive.count - 1]; }
    void SetBaseColour(uint8_t colour) { m_positive.colours[m_positive.count - 1] = colour; }
    size_t ComputeRecordLength() const;
    void UpdateRecordLength();
    // Parameters changed (dialog OK): new record length, the list hears of it.
    void ParametersChanged();

    void WriteFileRecord(CByteWriter& w) const;
    void ReadBody(CByteReader& in);

    uint16_t m_number = 1;
    uint8_t m_direction = BR_OBEN;
    bool m_dynamic = false;
    uint16_t m_posX = 1, m_posY = 1;
    uint8_t m_background = 0;
    uint8_t m_width = 1;
    uint16_t m_length = 1;
    uint8_t m_db = 1;
    uint16_t m_firstDw = 1;
    int16_t m_fullValue = 0;  // "100%-Wert"; 0: read from the data word after the value
    CFarbzonen m_positive;
    CFarbzonen m_negative;    // directions 2 and 5 only; kept for the others
    uint16_t m_recordLength = 0;
    bool m_skipDelete = false;
};
