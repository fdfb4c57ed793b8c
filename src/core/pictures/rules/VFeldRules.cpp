/*
 * Holds the rules of the VFeld dialog: the combo and radio texts, which controls a field type and
 * data type enable, the last data word, and the parse of the form into VFeldValues.
 * VFeldDataTypeFor is applied throughout so that a scaled type never carries a non-numeric data
 * type. VFeldFormFrom builds a full form and blanks disabled controls through
 * ApplyVFeldEnableChange, which refills re-enabled empty controls from a restore form.
 * CheckVFeldForm validates on OK, naming a focus control for each failure. VFeldPreview parses
 * quietly, and VFeldInRange checks stored values against the same ranges.
 */
#include "pictures/rules/VFeldRules.h"

#include "pictures/rules/ElementRanges.h"
#include "util/Charset.h"

namespace {
// Numeric means any data type from Betrag through Festpunkt, inclusive.
bool IsNumeric(int dataType) { return dataType >= VDT_BETRAG && dataType <= VDT_FESTPUNKT; }

std::string Num(long v) { return std::to_string(v); }
}  // namespace

const std::vector<std::string>& VFeldTypeNames()
{
    // Built once on the first call from VFeldTypeName for types 1 to kVFeldTypeCount; later calls
    // return the same vector.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (int t = 1; t <= kVFeldTypeCount; ++t) v.push_back(VFeldTypeName(t));
        return v;
    }();
    return names;
}

const std::vector<VFeldTypeOption>& VFeldTypeOptions()
{
    static const std::vector<VFeldTypeOption> options = {
        {"00 Eingabefeld", VFT_EINGABE},
        {"01 Ein/Ausgabefeld", VFT_EIN_AUSGABE},
        {"02 Ausgabefeld", VFT_AUSGABE},
        {"03 Ein/Ausgabefeld normiert", VFT_EA_NORMIERT},
        {"04 Ausgabefeld normiert", VFT_A_NORMIERT},
        {"05 Kommentarfeld", VFT_KOMMENTAR},
        {"06 Datum Tag", VFT_TAG},
        {"07 Datum Monat", VFT_MONAT},
        {"08 Datum Jahr", VFT_JAHR},
        {"09 Uhrzeitfeld Stunden", VFT_STUNDEN},
        {"10 Uhrzeitfeld Minuten", VFT_MINUTEN},
        {"11 Uhrzeitfeld Sekunden", VFT_SEKUNDEN},
    };
    return options;
}

// An index into VFeldTypeOptions: the "01 Ein/Ausgabefeld" row.
int DefaultVFeldTypeOption() { return 1; }

const std::vector<std::string>& VFeldDataTypeRadios()
{
    static const std::vector<std::string> radios = {"0 alphanumerisch", "1 Betragszahl", "2 Integer", "3 Festpunkt"};
    return radios;
}

int VFeldLastDw(int fieldType, int dataType, int digits, bool dual, int firstDw)
{
    int w = VFeldDataWords(fieldType, dataType, digits, dual);
    // With first DW 10 and 3 words the last DW is 12. Zero words leave it at the first DW.
    return w > 0 ? firstDw + w - 1 : firstDw;
}

VFeldDigitsRange VFeldDialogDigitsRange(int fieldType, int dataType, bool dual)
{
    // The digit range follows the corrected data type, so a non-numeric radio on a scaled type
    // uses the Betrag range.
    return GetVFeldDigitsRange(fieldType, VFeldDataTypeFor(fieldType, dataType), dual);
}

int VFeldDataTypeFor(int fieldType, int dataType)
{
    // Scaled field types force Betrag whenever the chosen data type is not numeric.
    if (VFeldIsScaled(fieldType) && !IsNumeric(dataType)) return VDT_BETRAG;
    return dataType;
}

VFeldEnable VFeldEnableRules(int fieldType, int dataType)
{
    VFeldEnable e;
    // Types without data enable at most the comment box, and only the Kommentarfeld type gets it.
    if (!VFeldHasData(fieldType)) {
        e.comment = fieldType == VFT_KOMMENTAR;
        return e;
    }
    e.data = true;
    e.numericRadios = true;
    // Scaled types disable the alphanumeric radio, in line with the forced Betrag.
    e.alphaRadio = !VFeldIsScaled(fieldType);
    int dt = VFeldDataTypeFor(fieldType, dataType);
    e.bcdDual = IsNumeric(dt);
    e.decimals = dt == VDT_FESTPUNKT;
    // Only input fields and input/output fields enable the key-switch, auto-cursor and mandatory
    // boxes.
    e.flags = fieldType == VFT_EINGABE || fieldType == VFT_EIN_AUSGABE;
    return e;
}

VFeldForm VFeldFullForm(const VFeldValues& v, bool cyrillic)
{
    VFeldForm f;
    // typeIndex and dataTypeRadio are zero-based rows: field type 1 and data type 1 are both row
    // 0.
    f.typeIndex = v.fieldType - 1;
    f.number = Num(v.number);
    f.posX = Num(v.posX);
    f.posY = Num(v.posY);
    f.sizeX = Num(v.sizeX);
    f.sizeY = Num(v.sizeY);
    f.foreground = v.foreground;
    f.background = v.background;
    f.italic = v.italic;
    f.keySwitch = v.keySwitch;
    f.autoCursor = v.autoCursor;
    f.mandatory = v.mandatory;
    f.dataTypeRadio = VFeldDataTypeFor(v.fieldType, v.dataType) - 1;
    f.dual = v.dual;
    f.digits = Num(v.digits);
    f.decimals = Num(v.decimals);
    f.db = Num(v.db);
    f.firstDw = Num(v.firstDw);
    f.comment = ToDisplayCharset(v.comment, cyrillic);
    return f;
}

VFeldForm VFeldFormFrom(const VFeldValues& v, bool cyrillic)
{
    // Controls that the rules disable start empty.
    VFeldForm f = VFeldFullForm(v, cyrillic);
    // With f already complete, this call only clears what the rules disable.
    ApplyVFeldEnableChange(f, VFeldFullForm(v, cyrillic));
    return f;
}

void ApplyVFeldEnableChange(VFeldForm& f, const VFeldForm& restore)
{
    const int type = f.typeIndex + 1;
    // Snaps the radio first, so that on a scaled type a non-numeric choice becomes Betrag before
    // the rules read it.
    f.dataTypeRadio = VFeldDataTypeFor(type, f.dataTypeRadio + 1) - 1;
    VFeldEnable e = VFeldEnableRules(type, f.dataTypeRadio + 1);
    auto follow = [](std::string& text, bool enabled, const std::string& value) {
        // Disabled text is cleared, and empty enabled text is refilled from restore; text the user
        // typed stays.
        if (!enabled)
            text.clear();
        else if (text.empty())
            text = value;
    };
    follow(f.digits, e.data, restore.digits);
    follow(f.db, e.data, restore.db);
    follow(f.firstDw, e.data, restore.firstDw);
    follow(f.decimals, e.decimals, restore.decimals);
    if (!e.comment)
        f.comment.clear();
    else if (f.comment.empty())
        f.comment = restore.comment;
    // The flags are cleared while disabled so that the form never shows them ticked.
    if (!e.flags) f.keySwitch = f.autoCursor = f.mandatory = false;
}

std::string VFeldLastDwText(const VFeldForm& f)
{
    const int type = f.typeIndex + 1;
    if (!VFeldEnableRules(type, f.dataTypeRadio + 1).data) return {};
    long first = 0, digits = 0;
    if (!ParseDialogInt(f.firstDw, first)) return {};
    // An unparsable digit count is passed as 0 rather than blanking the text.
    if (!ParseDialogInt(f.digits, digits)) digits = 0;
    return Num(VFeldLastDw(type, f.dataTypeRadio + 1, static_cast<int>(digits), f.dual, static_cast<int>(first)));
}

DialogCheck CheckVFeldForm(const VFeldForm& f, unsigned maxDw, bool cyrillic, const VFeldValues& before,
                           VFeldValues& out)
{
    using namespace picrange;
    out = before;
    DialogCheck c;
    const int type = f.typeIndex + 1;
    long typeValue = type;
    // Checks the combo row as a number, so a row outside the types fails with focus on the type
    // box.
    if (!(c = CheckInt(vfctl::Type, Num(type), 1, kVFeldTypeCount, typeValue)).ok) return c;
    const int dataType = VFeldDataTypeFor(type, f.dataTypeRadio + 1);
    const VFeldEnable e = VFeldEnableRules(type, dataType);
    long v = 0;
    if (!(c = CheckInt(vfctl::PosX, f.posX, kMinPos, kMaxPosX, v)).ok) return c;
    out.posX = static_cast<int>(v);
    if (!(c = CheckInt(vfctl::PosY, f.posY, kMinPos, kMaxPosY, v)).ok) return c;
    out.posY = static_cast<int>(v);
    if (!(c = CheckInt(vfctl::SizeX, f.sizeX, kMinSize, kMaxSize, v)).ok) return c;
    out.sizeX = static_cast<int>(v);
    if (!(c = CheckInt(vfctl::SizeY, f.sizeY, kMinSize, kMaxSize, v)).ok) return c;
    out.sizeY = static_cast<int>(v);
    if (e.data) {
        // Dual counts only where BCD/dual is enabled, so a non-numeric field ignores a dual box
        // that is still ticked.
        VFeldDigitsRange r = VFeldDialogDigitsRange(type, dataType, e.bcdDual && f.dual);
        if (!(c = CheckInt(vfctl::Digits, f.digits, r.minDigits, r.maxDigits, v)).ok) return c;
        out.digits = static_cast<int>(v);
        if (e.decimals) {
            long decimals = 0;
            // Decimals are checked twice: against the type's maximum, then against the digits just
            // parsed. 5 digits with 6 decimals fail the second check.
            if (!(c = CheckInt(vfctl::Decimals, f.decimals, 0, r.maxDecimals, decimals)).ok) return c;
            if (!(c = CheckInt(vfctl::Decimals, f.decimals, 0, out.digits, decimals)).ok) return c;
            out.decimals = static_cast<int>(decimals);
        }
        if (!(c = CheckInt(vfctl::Db, f.db, kMinDb, kMaxDb, v)).ok) return c;
        out.db = static_cast<int>(v);
        if (!(c = CheckInt(vfctl::FirstDw, f.firstDw, kMinDw, maxDw, v)).ok) return c;
        out.firstDw = static_cast<int>(v);
        // Data type and dual are stored only with data fields; otherwise the values from before
        // remain.
        out.dataType = dataType;
        if (e.bcdDual) out.dual = f.dual;
    }
    if (e.comment) {
        if (!(c = CheckMaxChars(vfctl::Comment, f.comment, kMaxVFeldComment)).ok) return c;
        out.comment = ToDeviceCharset(f.comment, cyrillic);
    }
    out.fieldType = type;
    out.foreground = f.foreground & 7;
    out.background = f.background & 7;
    out.italic = f.italic;
    // Each flag is stored as false whenever the type disables it.
    out.keySwitch = e.flags && f.keySwitch;
    out.autoCursor = e.flags && f.autoCursor;
    out.mandatory = e.flags && f.mandatory;
    return DialogCheck::Pass();
}

bool VFeldPreview(const VFeldForm& f, bool cyrillic, const VFeldValues& before, VFeldValues& out)
{
    using namespace picrange;
    out = before;
    const int type = f.typeIndex + 1;
    // Checks the type range itself and returns false instead of showing a message.
    if (type < 1 || type > kVFeldTypeCount) return false;
    const int dataType = VFeldDataTypeFor(type, f.dataTypeRadio + 1);
    const VFeldEnable e = VFeldEnableRules(type, dataType);
    long v = 0;
    if (!ParseInRange(f.sizeX, kMinSize, kMaxSize, v)) return false;
    out.sizeX = static_cast<int>(v);
    if (!ParseInRange(f.sizeY, kMinSize, kMaxSize, v)) return false;
    out.sizeY = static_cast<int>(v);
    if (e.data) {
        VFeldDigitsRange r = VFeldDialogDigitsRange(type, dataType, e.bcdDual && f.dual);
        if (!ParseInRange(f.digits, r.minDigits, r.maxDigits, v)) return false;
        out.digits = static_cast<int>(v);
        out.dataType = dataType;
        if (e.bcdDual) out.dual = f.dual;
    }
    if (e.comment) {
        // Compares the comment's size in bytes of display text before conversion.
        if (f.comment.size() > kMaxVFeldComment) return false;
        out.comment = ToDeviceCharset(f.comment, cyrillic);
    }
    out.fieldType = type;
    out.foreground = f.foreground & 7;
    out.background = f.background & 7;
    out.italic = f.italic;
    return true;
}

bool VFeldInRange(const VFeldValues& v, unsigned maxDw)
{
    using namespace picrange;
    auto in = [](int x, int lo, int hi) { return x >= lo && x <= hi; };
    if (!in(v.fieldType, 1, kVFeldTypeCount) || !in(v.posX, kMinPos, kMaxPosX) || !in(v.posY, kMinPos, kMaxPosY) ||
        !in(v.sizeX, kMinSize, kMaxSize) || !in(v.sizeY, kMinSize, kMaxSize) || !in(v.foreground, 0, 7) ||
        !in(v.background, 0, 7))
        return false;
    if (VFeldHasData(v.fieldType)) {
        // Stored values fail when a scaled type carries alphanumeric data, the case that the
        // dialog turns into Betrag.
        if (!in(v.dataType, VDT_ALPHA, VDT_FESTPUNKT) || (VFeldIsScaled(v.fieldType) && v.dataType == VDT_ALPHA))
            return false;
        // Dual counts only for numeric data, matching the dialog's bcdDual rule.
        VFeldDigitsRange r = VFeldDialogDigitsRange(v.fieldType, v.dataType, v.dataType != VDT_ALPHA && v.dual);
        if (!in(v.digits, r.minDigits, r.maxDigits) || !in(v.db, kMinDb, kMaxDb) || !in(v.firstDw, kMinDw, static_cast<int>(maxDw)))
            return false;
        // Fixed-point decimals may not exceed the digit count.
        if (v.dataType == VDT_FESTPUNKT && !in(v.decimals, 0, v.digits)) return false;
    }
    // A comment is limited only for the Kommentarfeld type, measured by byte length.
    if (v.fieldType == VFT_KOMMENTAR && v.comment.size() > kMaxVFeldComment) return false;
    return true;
}
