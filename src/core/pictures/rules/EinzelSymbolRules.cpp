/*
 * Maps a single symbol between its stored values and the dialog's texts. One box holds either a
 * character or a pattern number, depending on the kind. EinzelSymbolFormFrom picks the kind from
 * the stored character. CheckEinzelSymbolForm validates on OK, and EinzelSymbolPreview builds
 * values while the user types. Both use KindOf to turn the box into a character and a symbol
 * number, and both start from before, so fields they do not touch, such as index and attribute,
 * are kept.
 */
#include "pictures/rules/EinzelSymbolRules.h"

#include "pictures/PictureBasics.h"
#include "pictures/rules/ElementRanges.h"
#include "util/UserInteraction.h"

namespace {
constexpr int kMaxPatternNumber = 255;
// Pattern numbers from this value up are the ones checked against the user symbol table.
constexpr int kFirstUserPattern = 128;

std::string Num(long v) { return std::to_string(v); }

// The kind and number boxes as character and symbol-table number; false
// when "Symbol" holds no number 0..255 or "ASCII" the mark of a pattern.
bool KindOf(const EinzelSymbolForm& f, int& character, int& symbolNumber)
{
    // In ASCII mode the box is read as one raw byte: "A" gives 65, and of "AB" only the "A"
    // counts. The symbol number is reset to 0.
    if (f.ascii) {
        // The first character typed; an empty box gives 0.
        character = f.number.empty() ? 0 : static_cast<unsigned char>(f.number.front());
        symbolNumber = 0;
        // Fails only when that byte equals the pattern mark.
        return character != kPatternCharacter;
    }
    long n = 0;
    // In Symbol mode, "12" gives the pattern mark with symbol number 12. Text outside 0..255
    // fails.
    if (!ParseInRange(f.number, 0, kMaxPatternNumber, n)) return false;
    character = kPatternCharacter;
    symbolNumber = static_cast<int>(n);
    return true;
}
}  // namespace

EinzelSymbolForm EinzelSymbolFormFrom(const EinzelSymbolValues& v)
{
    EinzelSymbolForm f;
    f.index = Num(v.index);
    f.posX = Num(v.posX);
    f.posY = Num(v.posY);
    f.sizeX = Num(v.sizeX);
    f.sizeY = Num(v.sizeY);
    // Colours are masked to a combo row 0..7.
    f.foreground = v.foreground & 7;
    f.background = v.background & 7;
    f.ascii = v.character != kPatternCharacter;
    // An ASCII entry with character 0 shows an empty box. KindOf reads an empty box back as 0, so
    // the value survives the round trip.
    if (f.ascii)
        f.number = v.character ? std::string(1, static_cast<char>(v.character)) : std::string();
    else
        f.number = Num(v.symbolNumber);
    return f;
}

DialogCheck CheckEinzelSymbolForm(const EinzelSymbolForm& f, const EinzelSymbolValues& before,
                                  EinzelSymbolValues& out)
{
    using namespace picrange;
    out = before;
    long x = 0, y = 0, sx = 0, sy = 0, n = 0;
    DialogCheck c;
    if (!(c = CheckInt(singlectl::PosX, f.posX, kMinPos, kMaxPosX, x)).ok) return c;
    if (!(c = CheckInt(singlectl::PosY, f.posY, kMinPos, kMaxPosY, y)).ok) return c;
    if (!(c = CheckInt(singlectl::SizeX, f.sizeX, kMinSize, kMaxSize, sx)).ok) return c;
    if (!(c = CheckInt(singlectl::SizeY, f.sizeY, kMinSize, kMaxSize, sy)).ok) return c;
    // The number is range-checked only in Symbol mode. In ASCII mode any first character passes
    // except the pattern mark, which is tested next.
    if (!f.ascii && !(c = CheckInt(singlectl::Number, f.number, 0, kMaxPatternNumber, n)).ok) return c;
    // The file cannot tell this character from the mark of a pattern: stored,
    // it would come back as pattern 0.
    if (f.ascii && !f.number.empty() && static_cast<unsigned char>(f.number.front()) == kPatternCharacter)
        return DialogCheck::Fail(singlectl::Number,
                                 pic::Text("Dieses Zeichen kennzeichnet ein Symbol der Symboltabelle und kann nicht als "
                                           "ASCII-Zeichen verwendet werden."),
                                 mb::OK | mb::ICONWARNING);
    // The checks above guarantee that KindOf succeeds here, so its result is not used.
    KindOf(f, out.character, out.symbolNumber);
    out.posX = static_cast<int>(x);
    out.posY = static_cast<int>(y);
    out.sizeX = static_cast<int>(sx);
    out.sizeY = static_cast<int>(sy);
    out.foreground = f.foreground & 7;
    out.background = f.background & 7;
    return DialogCheck::Pass();
}

bool EinzelSymbolNeedsUserPatternNotice(const EinzelSymbolValues& v, const std::function<bool(int)>& defined)
{
    // Only patterns 128 and above can need the notice. For example, pattern 130 needs it when
    // defined(130) is false or when defined is empty.
    if (v.character != kPatternCharacter || v.symbolNumber < kFirstUserPattern) return false;
    return !(defined && defined(v.symbolNumber));
}

bool EinzelSymbolPreview(const EinzelSymbolForm& f, const EinzelSymbolValues& before, EinzelSymbolValues& out)
{
    using namespace picrange;
    out = before;
    long sx = 0, sy = 0;
    // Position is not read here. The preview keeps before's position and needs only valid sizes
    // and a valid kind box.
    if (!ParseInRange(f.sizeX, kMinSize, kMaxSize, sx) || !ParseInRange(f.sizeY, kMinSize, kMaxSize, sy)) return false;
    if (!KindOf(f, out.character, out.symbolNumber)) return false;
    out.sizeX = static_cast<int>(sx);
    out.sizeY = static_cast<int>(sy);
    out.foreground = f.foreground & 7;
    out.background = f.background & 7;
    return true;
}
