/*
 * Holds the symbol dialog's rules as plain functions over SymbolForm. SymbolKindOf decides from
 * the symbol-table number, the background and the work functions whether a symbol is plain or a
 * curve or scaling support point. Support points reuse the background field as an axis code and
 * Größe Y as a point-count index. LoadSupportControls unpacks those fields into the axis boxes and
 * the point combo, and ApplySymbolRules packs them back and sets disabled data fields to 1. The
 * Change functions rerun these steps after user edits, and CheckSymbolForm and SymbolPreview parse
 * the form into SymbolValues.
 */
#include "pictures/rules/SymbolRules.h"

#include "pictures/rules/ElementRanges.h"
#include "util/UserInteraction.h"

namespace {
constexpr int kFirstSupportNumber = 240;

std::string Num(long v) { return std::to_string(v); }
// Packs the axis boxes as bit 0 for X and bit 1 for Y, so both set give 3.
int AxisCode(const SymbolForm& f) { return (f.axisX ? 1 : 0) | (f.axisY ? 2 : 0); }
// Keeps a combo row within 0..kSupportPointCountChoices-1. A stored count of 0 gives row -1,
// clamped to 0; a count of 20 gives row 19, clamped to 15.
int ClampChoice(int c) { return c < 0 ? 0 : (c >= kSupportPointCountChoices ? kSupportPointCountChoices - 1 : c); }

// The kind the form's symbol-table number and background field give.
SymbolKind TestKind(const SymbolForm& f, const SymbolPatternTest& visible)
{
    long n = 0;
    // An unparsable or out-of-range number counts as plain, so a half-typed number never makes a
    // support point.
    if (!ParseDialogInt(f.symbolNumber, n) || n < 0 || n > kMaxSymbolNumber) return SymbolKind::plain;
    return SymbolKindOf(static_cast<int>(n), f.background, f.indirect, visible);
}

// Takes the overloaded fields into the support-point controls.
void LoadSupportControls(SymbolForm& f)
{
    if (f.kind == SymbolKind::curveSupport) {
        // Background 3 unpacks to both axes, and Größe Y 4 selects combo row 3. An unparsable
        // Größe Y falls back to row 0.
        f.axisX = (f.background & 1) != 0;
        f.axisY = (f.background & 2) != 0;
        long k = 1;
        if (!ParseDialogInt(f.sizeY, k)) k = 1;
        f.pointChoice = ClampChoice(static_cast<int>(k) - 1);
    } else {
        f.axisX = f.axisY = false;
        f.pointChoice = 0;
    }
    // Support points always carry DB and first DW.
    if (f.kind != SymbolKind::plain) {
        f.shift = true;
        f.exchange = false;
    }
}
}  // namespace

SymbolKind SymbolKindOf(int symbolNumber, int background, bool hasBearbeitungsfunktionen, const SymbolPatternTest& visible)
{
    // Numbers below 240 or above 255, and any symbol with work functions, stay plain.
    if (hasBearbeitungsfunktionen || symbolNumber < kFirstSupportNumber || symbolNumber > kMaxSymbolNumber)
        return SymbolKind::plain;
    // A number whose user pattern is visible draws that pattern instead. A null test leaves all of
    // 240..255 as support points.
    if (visible && visible(symbolNumber)) return SymbolKind::plain;
    return background == kScalingBackgroundCode ? SymbolKind::scalingSupport : SymbolKind::curveSupport;
}

int SymbolDataWords(SymbolKind kind, bool exchange, bool shift, int axisCode, int pointIndex)
{
    switch (kind) {
    // Points times the number of axes set: axisCode 3 counts two axes, so the result is twice
    // SupportPointCount of the index. axisCode 0 gives 0 words.
    case SymbolKind::curveSupport: return SupportPointCount(pointIndex) * ((axisCode & 1) + ((axisCode >> 1) & 1));
    case SymbolKind::scalingSupport: return 4;
    case SymbolKind::plain: break;
    }
    // For a plain symbol, exchange adds 1 and shift adds 2, so both give 3.
    return (exchange ? 1 : 0) + (shift ? 2 : 0);
}

SymbolForm SymbolFormFrom(const SymbolValues& v, const SymbolPatternTest& visible, bool& repaired)
{
    SymbolForm f;
    f.number = Num(v.number);
    f.symbolNumber = Num(v.symbolNumber);
    f.posX = Num(v.posX);
    f.posY = Num(v.posY);
    f.sizeX = Num(v.sizeX);
    f.sizeY = Num(v.sizeY);
    // Colour mode 2 also counts as exchange. CheckSymbolForm later writes exchange and mode 2
    // together.
    f.exchange = v.exchange || v.colourMode == 2;
    f.shift = v.shift;
    f.indirect = v.hasBearbeitungsfunktionen;
    f.foreground = v.foreground & 7;
    f.background = v.background & 7;
    f.db = Num(v.db);
    f.firstDw = Num(v.firstDw);
    repaired = false;
    // The repair runs before TestKind, which reads indirect as work functions, so a repaired
    // symbol is always plain.
    if (f.indirect && (f.exchange || f.shift)) {
        repaired = true;
        f.exchange = f.shift = false;
        f.db = f.firstDw = "1";
    }
    // Kind has to be set first, because LoadSupportControls reads it to decide how to unpack
    // background and Größe Y.
    f.kind = TestKind(f, visible);
    LoadSupportControls(f);
    ApplySymbolRules(f, visible);
    return f;
}

SymbolEnable SymbolEnableOf(const SymbolForm& f, const SymbolPatternTest& visible)
{
    SymbolEnable e;
    // Exchange disables the symbol-table number box, and CheckSymbolForm then keeps the stored
    // number.
    e.symbolNumber = !f.exchange;
    // The support-kind radios depend only on the typed number, not on the kind chosen so far.
    e.supportKinds = TestKind(f, visible) != SymbolKind::plain;
    switch (f.kind) {
    case SymbolKind::curveSupport:
        e.exchangeShift = false;
        e.sizeYBackground = false;
        e.axes = true;
        // A curve support point with no axis has 0 data words and therefore no data fields.
        e.data = AxisCode(f) != 0;
        break;
    case SymbolKind::scalingSupport:
        e.exchangeShift = false;
        e.sizeYBackground = false;
        e.axes = false;
        e.data = true;
        break;
    case SymbolKind::plain:
        e.exchangeShift = !f.indirect;
        e.sizeYBackground = true;
        e.axes = false;
        // For a plain symbol the data fields open only when exchange or shift is set.
        e.data = SymbolFormDataWords(f) > 0;
        break;
    }
    return e;
}

void ApplySymbolRules(SymbolForm& f, const SymbolPatternTest& visible)
{
    switch (f.kind) {
    case SymbolKind::curveSupport:
        // Packs the axes back into background and the combo row into Größe Y; for example, row 3
        // writes 4.
        f.background = AxisCode(f);
        f.sizeY = Num(f.pointChoice + 1);
        break;
    case SymbolKind::scalingSupport:
        f.background = kScalingBackgroundCode;
        f.axisX = f.axisY = false;
        f.sizeY = "1";
        break;
    case SymbolKind::plain:
        f.axisX = f.axisY = false;
        f.pointChoice = 0;
        break;
    }
    // Runs after the kind step so that the enable test sees the updated background and axes.
    if (!SymbolEnableOf(f, visible).data) f.db = f.firstDw = "1";
}

void ChangeSymbolKind(SymbolForm& f, SymbolKind kind, const SymbolPatternTest& visible)
{
    // "Symbol" is never offered while the number makes a support point, and
    // a plain symbol cannot be made one.
    if (TestKind(f, visible) == SymbolKind::plain || kind == SymbolKind::plain) return;
    if (kind == f.kind) return;
    f.kind = kind;
    if (kind == SymbolKind::curveSupport) {
        // A new curve support point starts with no axis and row 0, so its data fields open only
        // once an axis is ticked.
        f.axisX = f.axisY = false;
        f.pointChoice = 0;
    }
    f.shift = true;
    ApplySymbolRules(f, visible);
}

void ChangeSymbolNumber(SymbolForm& f, const SymbolPatternTest& visible)
{
    SymbolKind kind = TestKind(f, visible);
    // Returns early when the kind is unchanged, so edits within the same kind keep the user's axes
    // and point row.
    if (kind == f.kind) return;
    f.kind = kind;
    LoadSupportControls(f);
    ApplySymbolRules(f, visible);
}

int SymbolFormDataWords(const SymbolForm& f)
{
    // The combo row plus 1 is the point-count index that SymbolDataWords expects.
    return SymbolDataWords(f.kind, f.exchange, f.shift, AxisCode(f), f.pointChoice + 1);
}

std::string SymbolLastDwText(const SymbolForm& f, const SymbolPatternTest& visible)
{
    if (!SymbolEnableOf(f, visible).data) return "1";
    long first = 0;
    if (!ParseDialogInt(f.firstDw, first)) return std::string();
    int words = SymbolFormDataWords(f);
    // With first DW 20 and 4 words the text is 23. A count of 0 shows the first DW itself.
    return Num(words > 0 ? first + words - 1 : first);
}

DialogCheck CheckSymbolForm(const SymbolForm& f, unsigned maxDw, const SymbolValues& before,
                            const SymbolPatternTest& visible, SymbolValues& out)
{
    using namespace picrange;
    SymbolEnable e = SymbolEnableOf(f, visible);
    out = before;
    long v = 0;
    DialogCheck c;
    // While the number box is disabled, out keeps before.symbolNumber.
    if (e.symbolNumber) {
        if (!(c = CheckInt(symctl::SymbolNumber, f.symbolNumber, 0, kMaxSymbolNumber, v)).ok) return c;
        out.symbolNumber = static_cast<int>(v);
    }
    if (!(c = CheckInt(symctl::PosX, f.posX, kMinPos, kMaxPosX, v)).ok) return c;
    out.posX = static_cast<int>(v);
    if (!(c = CheckInt(symctl::PosY, f.posY, kMinPos, kMaxPosY, v)).ok) return c;
    out.posY = static_cast<int>(v);
    if (!(c = CheckInt(symctl::SizeX, f.sizeX, kMinSize, kMaxSize, v)).ok) return c;
    out.sizeX = static_cast<int>(v);
    if (!(c = CheckInt(symctl::SizeY, f.sizeY, kMinSize, kMaxSize, v)).ok) return c;
    out.sizeY = static_cast<int>(v);
    // Disabled data fields always store 1, whatever the boxes hold.
    out.db = out.firstDw = 1;
    if (e.data) {
        if (!(c = CheckInt(symctl::Db, f.db, kMinDb, kMaxDb, v)).ok) return c;
        out.db = static_cast<int>(v);
        if (!(c = CheckInt(symctl::FirstDw, f.firstDw, kMinDw, maxDw, v)).ok) return c;
        out.firstDw = static_cast<int>(v);
    }
    out.foreground = f.foreground & 7;
    out.background = f.background & 7;
    out.shift = f.shift;
    out.exchange = f.exchange;
    // Colour mode is derived: 2 with exchange, else 1, so an exchanged symbol reopens with
    // exchange set.
    out.colourMode = f.exchange ? 2 : 1;
    return DialogCheck::Pass();
}

bool SymbolNeedsUserPatternNotice(const SymbolValues& v, const SymbolPatternTest& visible,
                                  const SymbolPatternTest& defined)
{
    // With exchange set the controller chooses the pattern.
    if (v.exchange || v.symbolNumber < kFirstUserSymbolNumber) return false;
    // A support point draws no user pattern, so it never needs the notice.
    if (SymbolKindOf(v.symbolNumber, v.background, v.hasBearbeitungsfunktionen, visible) != SymbolKind::plain) return false;
    // A null defined test counts as undefined, so the notice is raised for every plain
    // user-pattern number.
    return !(defined && defined(v.symbolNumber));
}

bool SymbolPreview(const SymbolForm& f, const SymbolValues& before, SymbolValues& out)
{
    using namespace picrange;
    out = before;
    long sx = 0, sy = 0, n = 0;
    // Unlike CheckSymbolForm, this only parses and shows no message. It leaves positions, DB and
    // first DW as they were before.
    if (!ParseInRange(f.sizeX, kMinSize, kMaxSize, sx) || !ParseInRange(f.sizeY, kMinSize, kMaxSize, sy)) return false;
    if (!f.exchange && !ParseInRange(f.symbolNumber, 0, kMaxSymbolNumber, n)) return false;
    out.sizeX = static_cast<int>(sx);
    out.sizeY = static_cast<int>(sy);
    if (!f.exchange) out.symbolNumber = static_cast<int>(n);
    out.foreground = f.foreground & 7;
    out.background = f.background & 7;
    out.exchange = f.exchange;
    out.shift = f.shift;
    out.colourMode = f.exchange ? 2 : 1;
    return true;
}
