#pragma once
// The rules of the bar dialog "Neuer Balken" / "Balken-Parametrierung" and
// of the colour-zone dialog "Farbe Parametrierung", free of any window.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "rules/DialogCheck.h"

// Control ids (they name the field that keeps the focus).
namespace barctl {
constexpr int Number = 1400, Dynamic = 1401, PosX = 1402, PosY = 1403, Width = 1404, Length = 1405,
              BaseColour = 1406, Background = 1407, Direction = 1408, Value100 = 1409, Db = 1410, FirstDw = 1411,
              LastDw = 1412, Zones = 1413;
// Colour-zone dialog: percent edit of zone z (0..7) on side s (0 positive, 1 negative).
constexpr int ZoneCount = 1450;
constexpr int PercentBase = 1460;
inline int Percent(int side, int zone) { return PercentBase + side * 10 + zone; }
}  // namespace barctl

constexpr int kBalkenDirectionCount = 6;
constexpr int kMaxZones = 8;
constexpr int kMinBarWidth = 1, kMaxBarWidth = 255;
constexpr int kMinBarLength = 0, kMaxBarLength = 512;
constexpr int kMinBarLengthSpin = 1;  // the spin offers 1..512, typing 0 is allowed
constexpr int kMaxValue100 = 32767;

// "nach oben" .. "horizontal" for direction codes 0..5.
const std::vector<std::string>& BalkenDirectionNames();
// Directions 2 ("vertikal") and 5 ("horizontal") grow both ways and have negative zones.
bool BalkenHasNegativeZones(int direction);

// Data words of a bar: 2 for a dynamic bar whose 100 % value is read from
// the following data word (value 0), 1 for a constant one, none when static.
int BalkenDataWords(bool dynamic, int value100);
// "Letztes DW" = first DW + words - 1 (first DW when there are none).
int BalkenLastDw(bool dynamic, int value100, int firstDw);

// One side's colour zones.
struct ZoneSetValues {
    int count = 1;
    std::array<uint8_t, kMaxZones> colours {};
    std::array<uint8_t, kMaxZones> percents {100};
    bool operator==(const ZoneSetValues&) const = default;
};

// What a zone row shows for a zone count: in use (percent and colour
// enabled), the last zone (colour enabled, percent fixed at 100) or unused
// (disabled, percent 0, colour reset to "Farbe 1").
enum class ZoneRowMode { InUse, Last, Unused };
ZoneRowMode ZoneRowModeOf(int zone, int count);

// One side of the colour-zone dialog.
struct ZoneSideForm {
    int count = 1;                                 // "Anzahl der Farbzonen", 1..8
    std::array<std::string, kMaxZones> percents;   // as typed
    std::array<int, kMaxZones> colours {};
};
ZoneSideForm ZoneSideFormFrom(const ZoneSetValues& zones);
// Applies the row rules for the side's count (percent texts and colours of
// the rows past the count reset, the last row shows 100).
void ApplyZoneRows(ZoneSideForm& side);
// A side's count changed: rows re-ruled; zones that come into use show an
// empty percent.
void ChangeZoneCount(ZoneSideForm& side, int count);
// The positive side's count changed: rows re-ruled, the new last zone takes
// the bar's base colour.
void ChangePositiveZoneCount(ZoneSideForm& side, int count, int baseColour);
// OK checks of one side (side 0 positive, 1 negative): percents 1..99 for
// every used zone but the last, each larger than the one before (62084).
DialogCheck CheckZoneSide(const ZoneSideForm& side, int sideIndex, ZoneSetValues& out);

// Every value of a bar that its dialog edits.
struct BalkenValues {
    int number = 1;
    int direction = 0;
    bool dynamic = false;
    int posX = 1, posY = 1;
    int background = 0;
    int width = 1;
    int length = 1;
    int db = 1, firstDw = 1;
    int value100 = 0;
    ZoneSetValues positive, negative;
    bool operator==(const BalkenValues&) const = default;
};
// The base colour ("Balkengrundfarbe") is the colour of the last positive zone.
int BalkenBaseColour(const BalkenValues& values);
void SetBalkenBaseColour(BalkenValues& values, int colour);

// What the bar dialog shows. The DB, first DW and 100 % value are enabled
// only for a dynamic bar.
struct BalkenForm {
    std::string number;
    bool dynamic = false;
    std::string posX, posY, width, length;
    int baseColour = 0, background = 0;
    int direction = 0;
    std::string value100, db, firstDw;
};
BalkenForm BalkenFormFrom(const BalkenValues& values);
// "Letztes DW" as shown: empty while the bar is static or the texts are no numbers.
std::string BalkenLastDwText(const BalkenForm& form);
// The OK checks in control order; on success out holds the values to store
// (zones from zones, the base colour from the form).
DialogCheck CheckBalkenForm(const BalkenForm& form, unsigned maxDw, const BalkenValues& before, BalkenValues& out);
// Values for the module while the dialog is open: false unless width and
// length are inside their ranges.
bool BalkenPreview(const BalkenForm& form, const BalkenValues& before, BalkenValues& out);
// Whether stored values are inside the dialog's ranges, zones included.
bool BalkenInRange(const BalkenValues& values, unsigned maxDw);
