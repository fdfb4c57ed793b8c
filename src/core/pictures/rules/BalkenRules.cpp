/*
 * Turns a bar's stored values into dialog text and back, and holds the rules for its colour zones.
 * Each side has 1..8 zones: every zone but the last takes a percent 1..99 that rises strictly, the
 * last is fixed at 100, and rows past the count are reset. The bar's base colour is the colour of
 * the last positive zone, so a change of the positive count moves it. CheckBalkenForm and
 * CheckZoneSide check dialog text and stop at the first failing control; BalkenInRange checks
 * stored values against the same ranges.
 */
#include "pictures/rules/BalkenRules.h"

#include "pictures/rules/ElementRanges.h"
#include "util/ErrorInfo.h"
#include "util/UserInteraction.h"

namespace {
constexpr int kLastPercent = 100;
constexpr int kMinZonePercent = 1, kMaxZonePercent = 99;
constexpr int kZoneOrderError = 62084;

std::string Num(long v) { return std::to_string(v); }
// Clamps a zone count to 1..kMaxZones: 0 gives 1, 9 gives 8.
int ClampCount(int count) { return count < 1 ? 1 : (count > kMaxZones ? kMaxZones : count); }
}  // namespace

const std::vector<std::string>& BalkenDirectionNames()
{
    static const std::vector<std::string> names = {"nach oben",   "nach unten", "vertikal",
                                                   "nach rechts", "nach links", "horizontal"};
    return names;
}

bool BalkenHasNegativeZones(int direction) { return direction == 2 || direction == 5; }

int BalkenDataWords(bool dynamic, int value100)
{
    if (!dynamic) return 0;
    // A dynamic bar whose 100 % value is 0 reads that value from a second data word.
    return value100 == 0 ? 2 : 1;
}

int BalkenLastDw(bool dynamic, int value100, int firstDw)
{
    int w = BalkenDataWords(dynamic, value100);
    // Example: first DW 10 with value100 0 gives 11, with value100 500 gives 10, and a static bar
    // gives 10.
    return w > 0 ? firstDw + w - 1 : firstDw;
}

// ------------------------------------------------------------ zones

ZoneRowMode ZoneRowModeOf(int zone, int count)
{
    // Example with count 3: zones 0 and 1 are in use, zone 2 is the last, and zones 3..7 are
    // unused.
    if (zone < count - 1) return ZoneRowMode::InUse;
    if (zone == count - 1) return ZoneRowMode::Last;
    return ZoneRowMode::Unused;
}

ZoneSideForm ZoneSideFormFrom(const ZoneSetValues& z)
{
    ZoneSideForm f;
    f.count = ClampCount(z.count);
    for (int i = 0; i < kMaxZones; ++i) {
        // Colours are masked to 0..7; ApplyZoneRows then overwrites the last and unused rows.
        f.percents[i] = Num(z.percents[i]);
        f.colours[i] = z.colours[i] & 7;
    }
    ApplyZoneRows(f);
    return f;
}

void ApplyZoneRows(ZoneSideForm& f)
{
    f.count = ClampCount(f.count);
    for (int i = 0; i < kMaxZones; ++i) {
        switch (ZoneRowModeOf(i, f.count)) {
        case ZoneRowMode::InUse: break;
        case ZoneRowMode::Last: f.percents[i] = Num(kLastPercent); break;
        case ZoneRowMode::Unused:
            f.percents[i] = "0";
            f.colours[i] = 0;
            break;
        }
    }
}

void ChangeZoneCount(ZoneSideForm& f, int count)
{
    // Zones that come into use show no percent until one is typed (the fixed
    // 100 and 0 of their former rows would only be refused on OK).
    int old = f.count;
    f.count = ClampCount(count);
    // Only rows that newly come into use are visited, from the old last row up to the row before
    // the new last. Example: a count going from 2 to 4 visits rows 1 and 2, clearing the 100 of
    // the old last row and the 0 of the old unused row; row 3 then shows 100. A falling count
    // visits no row.
    for (int i = old - 1; i >= 0 && i < f.count - 1; ++i)
        if (f.percents[i] == Num(kLastPercent) || f.percents[i] == "0") f.percents[i].clear();
    ApplyZoneRows(f);
}

void ChangePositiveZoneCount(ZoneSideForm& f, int count, int baseColour)
{
    ChangeZoneCount(f, count);
    // The new last zone takes the base colour, since the base colour is defined as the colour of
    // the last positive zone.
    f.colours[f.count - 1] = baseColour & 7;
}

DialogCheck CheckZoneSide(const ZoneSideForm& f, int side, ZoneSetValues& out)
{
    // z starts with every percent and colour at zero, so unused rows of the result are zero
    // whatever the form holds.
    ZoneSetValues z;
    z.count = ClampCount(f.count);
    z.percents = {};
    long previous = 0;
    for (int i = 0; i < z.count; ++i) {
        z.colours[i] = static_cast<uint8_t>(f.colours[i] & 7);
        // The last zone's percent text is not checked; it is stored as 100.
        if (i == z.count - 1) {
            z.percents[i] = kLastPercent;
            break;
        }
        long v = 0;
        DialogCheck c = CheckInt(barctl::Percent(side, i), f.percents[i], kMinZonePercent, kMaxZonePercent, v);
        if (!c.ok) return c;
        // Each percent must exceed the one before: 30 followed by 30 fails with 62084 on the
        // second zone's control. out is written only when every zone passes.
        if (v <= previous) return DialogCheck::FailId(barctl::Percent(side, i), kZoneOrderError);
        z.percents[i] = static_cast<uint8_t>(v);
        previous = v;
    }
    out = z;
    return DialogCheck::Pass();
}

// ------------------------------------------------------------ bar

int BalkenBaseColour(const BalkenValues& v) { return v.positive.colours[ClampCount(v.positive.count) - 1] & 7; }

void SetBalkenBaseColour(BalkenValues& v, int colour)
{
    v.positive.colours[ClampCount(v.positive.count) - 1] = static_cast<uint8_t>(colour & 7);
}

BalkenForm BalkenFormFrom(const BalkenValues& v)
{
    BalkenForm f;
    f.number = Num(v.number);
    f.dynamic = v.dynamic;
    f.posX = Num(v.posX);
    f.posY = Num(v.posY);
    f.width = Num(v.width);
    f.length = Num(v.length);
    f.baseColour = BalkenBaseColour(v);
    f.background = v.background & 7;
    f.direction = v.direction;
    f.value100 = Num(v.value100);
    f.db = Num(v.db);
    f.firstDw = Num(v.firstDw);
    return f;
}

std::string BalkenLastDwText(const BalkenForm& f)
{
    if (!f.dynamic) return {};
    long first = 0, value = 0;
    if (!ParseDialogInt(f.firstDw, first) || !ParseDialogInt(f.value100, value)) return {};
    return Num(BalkenLastDw(true, static_cast<int>(value), static_cast<int>(first)));
}

DialogCheck CheckBalkenForm(const BalkenForm& f, unsigned maxDw, const BalkenValues& before, BalkenValues& out)
{
    using namespace picrange;
    // Starting from before keeps the values the form does not edit, such as the zones and the
    // number. A static bar keeps its old DB, first DW and 100 % value.
    out = before;
    long v = 0;
    DialogCheck c;
    // Checks run in control order and return at the first failure; out then already holds the
    // values checked before it.
    if (!(c = CheckInt(barctl::PosX, f.posX, kMinPos, kMaxPosX, v)).ok) return c;
    out.posX = static_cast<int>(v);
    if (!(c = CheckInt(barctl::PosY, f.posY, kMinPos, kMaxPosY, v)).ok) return c;
    out.posY = static_cast<int>(v);
    if (!(c = CheckInt(barctl::Width, f.width, kMinBarWidth, kMaxBarWidth, v)).ok) return c;
    out.width = static_cast<int>(v);
    if (!(c = CheckInt(barctl::Length, f.length, kMinBarLength, kMaxBarLength, v)).ok) return c;
    out.length = static_cast<int>(v);
    if (f.dynamic) {
        if (!(c = CheckInt(barctl::Value100, f.value100, 0, kMaxValue100, v)).ok) return c;
        out.value100 = static_cast<int>(v);
        if (!(c = CheckInt(barctl::Db, f.db, kMinDb, kMaxDb, v)).ok) return c;
        out.db = static_cast<int>(v);
        if (!(c = CheckInt(barctl::FirstDw, f.firstDw, kMinDw, maxDw, v)).ok) return c;
        out.firstDw = static_cast<int>(v);
    }
    // The direction is checked only after all the number fields pass, with a range message for
    // 0..5.
    if (f.direction < 0 || f.direction >= kBalkenDirectionCount)
        return DialogCheck::Fail(barctl::Direction, MsgIntegerRange(0, kBalkenDirectionCount - 1), mb::OK | mb::ICONWARNING);
    out.dynamic = f.dynamic;
    out.direction = f.direction;
    out.background = f.background & 7;
    SetBalkenBaseColour(out, f.baseColour);
    return DialogCheck::Pass();
}

bool BalkenPreview(const BalkenForm& f, const BalkenValues& before, BalkenValues& out)
{
    // The preview takes only direction, width, length, background and base colour. Position and
    // data fields stay as in before, and a bad value returns false without a message.
    out = before;
    long v = 0;
    if (f.direction < 0 || f.direction >= kBalkenDirectionCount) return false;
    if (!ParseInRange(f.width, kMinBarWidth, kMaxBarWidth, v)) return false;
    out.width = static_cast<int>(v);
    if (!ParseInRange(f.length, kMinBarLength, kMaxBarLength, v)) return false;
    out.length = static_cast<int>(v);
    out.direction = f.direction;
    out.background = f.background & 7;
    SetBalkenBaseColour(out, f.baseColour);
    return true;
}

namespace {
bool ZonesInRange(const ZoneSetValues& z)
{
    if (z.count < 1 || z.count > kMaxZones) return false;
    int previous = 0;
    for (int i = 0; i < z.count; ++i) {
        if (z.colours[i] > 7) return false;
        // The stored percent of the last zone is ignored and taken as 100, which is always above a
        // previous percent of 1..99.
        int p = i == z.count - 1 ? kLastPercent : z.percents[i];
        if (i < z.count - 1 && (p < kMinZonePercent || p > kMaxZonePercent)) return false;
        if (p <= previous) return false;
        previous = p;
    }
    return true;
}
}  // namespace

bool BalkenInRange(const BalkenValues& v, unsigned maxDw)
{
    using namespace picrange;
    auto in = [](long x, long lo, long hi) { return x >= lo && x <= hi; };
    if (!in(v.direction, 0, kBalkenDirectionCount - 1) || !in(v.posX, kMinPos, kMaxPosX) ||
        !in(v.posY, kMinPos, kMaxPosY) || !in(v.width, kMinBarWidth, kMaxBarWidth) ||
        !in(v.length, kMinBarLength, kMaxBarLength) || !in(v.background, 0, 7))
        return false;
    if (v.dynamic && (!in(v.db, kMinDb, kMaxDb) || !in(v.firstDw, kMinDw, maxDw) || !in(v.value100, 0, kMaxValue100)))
        return false;
    if (!ZonesInRange(v.positive)) return false;
    // Negative zones are checked only for directions 2 and 5.
    return !BalkenHasNegativeZones(v.direction) || ZonesInRange(v.negative);
}
