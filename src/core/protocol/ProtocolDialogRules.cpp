/*
 * Turns protocol nodes into dialog form values and checks the typed values before writing them
 * back. Each From function copies a node into strings and flags and converts texts to the display
 * character set. Each Check function validates the fields in order and returns the first failure
 * with the control that should get the focus. It writes into out only after every check has
 * passed, converting texts back to the device character set. ApplyProtokollListeForm expects a
 * form that CheckProtokollListeForm has accepted, and it rolls back the layout fields when saving
 * fails.
 */
#include "protocol/ProtocolDialogRules.h"

#include <cctype>

#include "model/ProjectContext.h"
#include "project/Category.h"
#include "protocol/ProtocolLimits.h"
#include "protocol/ProtokollKopfFuss.h"
#include "protocol/ProtokollListe.h"
#include "protocol/ProtokollVFeld.h"
#include "protocol/Trennzeile.h"
#include "protocol/Ueberschrift.h"
#include "protocol/VFeldZeile.h"
#include "util/Charset.h"
#include "util/ErrorInfo.h"
#include "util/Format.h"
#include "util/StringTable.h"
#include "util/Strings.h"
#include "util/UserInteraction.h"

namespace {
// Protocol list names are padded to this width and checked against it.
constexpr size_t kNameWidth = 32;
constexpr int kMsgIdentifierTaken = 62008, kMsgBadSeparator = 62090, kMsgLineTaken = 62163;
constexpr int kMinListNumber = 1;
// This is the upper bound of a heading's line offset, which is stored in one byte.
constexpr int kMaxOffsetByte = 255;

std::string Num(long v) { return std::to_string(v); }
}  // namespace

// ---------------------------------------------------------------- dialog 177

ProtokollListeForm ProtokollListeFormFrom(const CProtokollListe& list)
{
    ProtokollListeForm f;
    // The prefix box gets the first two characters of the base name, e.g. P@ for P@07.
    f.prefix = list.GetBaseName().substr(0, 2);
    f.number = Num(list.GetNumber());
    // The stored name is padded to kNameWidth, so trailing blanks are trimmed for editing.
    f.name = TrimRight(ToDisplayCharset(list.m_name, list.GetContext().IsCyrillic()));
    f.v2 = list.IsV2();
    f.charsPerLine = Num(list.m_charsPerLine);
    f.pageLength = Num(list.m_pageLength);
    return f;
}

std::string ProtokollBaseName(long number)
{
    // For example, 7 gives P@07 and 12 gives P@12; callers check the number against
    // 1..kMaxProtocolLists first.
    return FormatString("P@%02d", {number});
}

DialogCheck CheckProtokollListeForm(const ProtokollListeForm& f, const CProtokollListe& list, const CCategory* category)
{
    DialogCheck c;
    long number = 0, cpl = 0, pl = 0;
    // The checks run in this order and the first failure is returned with its control, so the
    // focus lands on the earliest bad field.
    if (!(c = CheckMaxChars(protctl::Name, f.name, kNameWidth)).ok) return c;
    if (!(c = CheckMaxChars(protctl::Prefix, f.prefix, 2)).ok) return c;
    if (!(c = CheckMaxChars(protctl::Number, f.number, 2)).ok) return c;
    if (!(c = CheckInt(protctl::Number, f.number, kMinListNumber, kMaxProtocolLists, number)).ok) return c;
    if (!(c = CheckInt(protctl::CharsPerLine, f.charsPerLine, kMinCharsPerLine, kMaxCharsPerLine, cpl)).ok) return c;
    if (!(c = CheckInt(protctl::PageLength, f.pageLength, kMinPageLength, kMaxPageLength, pl)).ok) return c;
    if (category) {
        // The list may keep its own base name; the check fails only when another list already has
        // the target name, and it is skipped when there is no category.
        CFileList* other = category->FindByBaseName(ProtokollBaseName(number));
        if (other && other != &list) return DialogCheck::FailId(protctl::Number, kMsgIdentifierTaken);
    }
    return DialogCheck::Pass();
}

bool ProtokollLayoutChanged(const ProtokollListeForm& f, const CProtokollListe& list)
{
    long cpl = 0, pl = 0;
    // The parse results are ignored, because this function is meant for a form that
    // CheckProtokollListeForm has already passed.
    ParseDialogInt(f.charsPerLine, cpl);
    ParseDialogInt(f.pageLength, pl);
    return cpl != list.m_charsPerLine || pl != list.m_pageLength;
}

bool ApplyProtokollListeForm(CProtokollListe& list, const ProtokollListeForm& f, IUserInteraction& ui)
{
    long number = 0, cpl = 0, pl = 0;
    ParseDialogInt(f.number, number);
    ParseDialogInt(f.charsPerLine, cpl);
    ParseDialogInt(f.pageLength, pl);
    // The old values are kept so that a failed SetProperties can restore the layout the file still
    // has.
    const int oldCompat = list.m_compatibility, oldCpl = list.m_charsPerLine, oldPl = list.m_pageLength;
    list.m_compatibility = f.v2 ? 1 : 0;
    list.m_charsPerLine = static_cast<int>(cpl);
    list.m_pageLength = static_cast<int>(pl);
    // The name is padded to 32 characters in display form and then converted to the device
    // character set.
    std::string name = ToDeviceCharset(PadRight(f.name, kNameWidth), list.GetContext().IsCyrillic());
    if (!list.SetProperties(ProtokollBaseName(number), name)) {
        // Nothing was written: the list keeps the layout of its file.
        list.m_compatibility = oldCompat;
        list.m_charsPerLine = oldCpl;
        list.m_pageLength = oldPl;
        CErrorInfo err;
        err.Set(IDS_FILE_ACCESS);
        err.Report(ui);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- dialog 174

const std::array<int, kLineKindCount>& LineKindChoices()
{
    // This order must match the dialog's buttons, starting at protctl::FirstKind.
    static const std::array<int, kLineKindCount> kinds = {NT_PROT_VFELD_LINE, NT_PROT_MELDE_HEADING, NT_PROT_SCHRITT_HEADING,
                                                          NT_PROT_HEADER,     NT_PROT_FOOTER,        NT_PROT_SEPARATOR,
                                                          NT_PROT_ORGANISATION};
    return kinds;
}

bool LineKindAvailable(const CProtokollListe& list, int nodeType)
{
    // V-field lines may repeat; every other kind is offered only while the list has none of it.
    return nodeType == NT_PROT_VFELD_LINE || !list.HasLine(nodeType);
}

// ---------------------------------------------------------------- dialogs 171, 172

TextLineForm TextLineFormFrom(const CProtokollKopfFuss& line)
{
    TextLineForm f;
    f.attributes = line.m_attributes;
    f.firstColumn = Num(line.m_firstColumn);
    f.text = ToDisplayCharset(line.m_text, line.GetContext().IsCyrillic());
    return f;
}

TextLineForm TextLineFormFrom(const CUeberschrift& line)
{
    TextLineForm f;
    f.attributes = line.m_attributes;
    f.firstColumn = Num(line.m_firstColumn);
    f.text = ToDisplayCharset(line.m_text, line.GetContext().IsCyrillic());
    // Only headings carry a line offset; the header and footer form leaves this field empty.
    f.lineOffset = Num(line.m_lineOffset);
    return f;
}

DialogCheck CheckKopfFussForm(const TextLineForm& f, CProtokollKopfFuss& out)
{
    DialogCheck c;
    long column = 0;
    // The column is checked first and then the text length; out is not touched unless both pass.
    if (!(c = CheckInt(protctl::FirstColumn, f.firstColumn, kMinProtocolColumn, kMaxProtocolColumn, column)).ok) return c;
    if (!(c = CheckMaxChars(protctl::HeaderText, f.text, kMaxProtocolText)).ok) return c;
    out.m_attributes = f.attributes;
    // Header and footer lines never keep the Dual number format, whatever the form holds.
    out.m_attributes.dual = false;
    out.m_firstColumn = static_cast<int>(column);
    out.m_text = ToDeviceCharset(f.text, out.GetContext().IsCyrillic());
    return DialogCheck::Pass();
}

DialogCheck CheckUeberschriftForm(const TextLineForm& f, CUeberschrift& out)
{
    DialogCheck c;
    long column = 0, offset = 0;
    if (!(c = CheckInt(protctl::FirstColumn, f.firstColumn, kMinProtocolColumn, kMaxProtocolColumn, column)).ok) return c;
    // The offset is limited to 0..255 because m_lineOffset is a single byte.
    if (!(c = CheckInt(protctl::LineOffset, f.lineOffset, 0, kMaxOffsetByte, offset)).ok) return c;
    if (!(c = CheckMaxChars(protctl::HeadingText, f.text, kMaxProtocolText)).ok) return c;
    out.m_attributes = f.attributes;
    out.m_attributes.dual = false;
    out.m_firstColumn = static_cast<int>(column);
    out.m_lineOffset = static_cast<uint8_t>(offset);
    out.m_text = ToDeviceCharset(f.text, out.GetContext().IsCyrillic());
    return DialogCheck::Pass();
}

// ---------------------------------------------------------------- dialog 173

TrennzeileForm TrennzeileFormFrom(const CTrennzeile& line)
{
    TrennzeileForm f;
    // The stored code becomes a one-character string for the box.
    f.character = std::string(1, static_cast<char>(line.m_character));
    f.count = Num(line.m_count);
    f.firstColumn = Num(line.m_firstColumn);
    return f;
}

DialogCheck CheckTrennzeileForm(const TrennzeileForm& f, CTrennzeile& out)
{
    DialogCheck c;
    long count = 0, column = 0;
    if (!(c = CheckMaxChars(protctl::SeparatorChar, f.character, 1)).ok) return c;
    // The count runs from 1 to kMaxProtocolColumn, the same bound as the first column.
    if (!(c = CheckInt(protctl::SeparatorCount, f.count, 1, kMaxProtocolColumn, count)).ok) return c;
    if (!(c = CheckInt(protctl::FirstColumn, f.firstColumn, kMinProtocolColumn, kMaxProtocolColumn, column)).ok) return c;
    // The character is read as unsigned char, so codes above 127 compare as 128..255. An empty box
    // yields 0, which still goes through the range check.
    unsigned code = f.character.empty() ? 0u : static_cast<unsigned char>(f.character[0]);
    if (code < kSeparatorFirst || code > kSeparatorLast) {
        // The message is filled with the first and last allowed codes.
        std::string text = FormatString(LoadString(kMsgBadSeparator), {static_cast<long>(kSeparatorFirst), static_cast<long>(kSeparatorLast)});
        return DialogCheck::Fail(protctl::SeparatorChar, text, mb::OK | mb::ICONERROR);
    }
    out.m_firstColumn = static_cast<int>(column);
    out.m_count = static_cast<int>(count);
    out.m_character = static_cast<uint8_t>(code);
    return DialogCheck::Pass();
}

// ---------------------------------------------------------------- dialog 180

int PageFromBox(const std::string& text)
{
    long v = 0;
    for (char ch : text) {
        // Only leading digits count; for example, 12a gives 12, and a blank box or x5 gives 0.
        if (!std::isdigit(static_cast<unsigned char>(ch))) break;
        v = v * 10 + (ch - '0');
        // Parsing stops once the value exceeds 100000, e.g. 1234567 gives 123456, so the int cast
        // below cannot overflow.
        if (v > 100000) break;
    }
    return static_cast<int>(v);
}

DialogCheck CheckVFeldZeileForm(const std::string& pageText, const std::string& lineText, const CProtokollListe* list,
                                const CVFeldZeile* self, CVFeldZeile& out)
{
    DialogCheck c;
    long page = 0, line = 0;
    // The page is checked first because the allowed line range depends on it.
    if (!(c = CheckInt(protctl::Page, pageText, 1, kMaxPageNumber, page)).ok) return c;
    int lo = 1, hi = kMaxV2LineNumber;
    // With a list, the page's own line range applies; without one, the range is
    // 1..kMaxV2LineNumber.
    if (list) list->LineRange(static_cast<int>(page), lo, hi);
    if (!(c = CheckInt(protctl::Line, lineText, lo, hi, line)).ok) return c;
    // self is excluded so that a line being edited does not collide with itself.
    if (list && list->FindVFeldLine(static_cast<int>(page), static_cast<int>(line), self))
        return DialogCheck::FailId(protctl::Line, kMsgLineTaken);
    out.m_page = static_cast<uint8_t>(page);
    out.m_line = static_cast<uint8_t>(line);
    return DialogCheck::Pass();
}

// ---------------------------------------------------------------- dialog 179

void DigitsRange(int typeIndex, bool dual, int& lo, int& hi)
{
    lo = 1;
    switch (typeIndex) {
    // Index 0 allows up to 80 digits, index 1 up to 12 (9 in Dual), and the other indexes up to 11
    // (9 in Dual).
    case 0: hi = 80; break;
    case 1: hi = dual ? 9 : 12; break;
    default: hi = dual ? 9 : 11; break;
    }
}

int DecimalsMax(bool dual) { return dual ? 9 : 11; }

int DialogDwCount(bool comment, int typeIndex, int digits, bool dual)
{
    if (comment || digits <= 0) return 0;
    // typeIndex + 1 is the stored data type, the inverse of the m_dataType - 1 in
    // ProtVFeldFormFrom.
    return ProtVFeldDwCount(typeIndex + 1, digits, dual);
}

ProtVFeldForm ProtVFeldFormFrom(const CProtokollVFeld& field)
{
    ProtVFeldForm f;
    f.attributes = field.m_attributes;
    f.comment = field.IsComment();
    // Stored data types count from 1, while dialog indexes count from 0.
    f.typeIndex = field.m_dataType - 1;
    f.column = Num(field.m_column);
    f.commentText = ToDisplayCharset(field.m_comment, field.GetContext().IsCyrillic());
    if (!f.comment) {
        f.db = Num(field.m_db);
        f.firstDw = Num(field.m_firstDw);
        f.digits = Num(field.m_digits);
        // Decimals are shown only for fixed-point fields; for other types the box stays empty.
        if (field.m_dataType == PVT_FESTPUNKT) f.decimals = Num(field.m_decimals);
        f.digitsEnabled = true;
        // The DW boxes are enabled only when the field occupies at least one data word.
        f.dwEnabled = DialogDwCount(false, f.typeIndex, field.m_digits, field.m_attributes.dual) > 0;
    }
    return f;
}

DialogCheck CheckProtVFeldForm(const ProtVFeldForm& f, unsigned maxDw, CProtokollVFeld& out)
{
    DialogCheck c;
    // These defaults are used when the DB/DW or digit boxes are disabled and therefore go
    // unchecked.
    long column = 0, db = 1, dw = 1, digits = 1, decimals = 0;
    if (!(c = CheckInt(protctl::Column, f.column, kMinProtocolColumn, kMaxProtocolColumn, column)).ok) return c;
    if (!(c = CheckMaxChars(protctl::Comment, f.commentText, kMaxProtocolText)).ok) return c;
    if (f.dwEnabled) {
        if (!(c = CheckInt(protctl::Db, f.db, 1, 255, db)).ok) return c;
        // The first DW may range from 0 to the maxDw that the caller passes in.
        if (!(c = CheckInt(protctl::FirstDw, f.firstDw, 0, static_cast<long>(maxDw), dw)).ok) return c;
    }
    // Index 3 is Festpunkt, the only type that has decimals.
    bool fixedPoint = !f.comment && f.typeIndex == 3;
    if (f.digitsEnabled && !f.comment) {
        int lo = 1, hi = 1;
        DigitsRange(f.typeIndex, f.attributes.dual, lo, hi);
        if (!(c = CheckInt(protctl::Digits, f.digits, lo, hi, digits)).ok) return c;
        // Decimals may range from 0 up to the digits just accepted; for example, 4 digits allow
        // 0..4.
        if (fixedPoint && !(c = CheckInt(protctl::Decimals, f.decimals, 0, digits, decimals)).ok) return c;
    }
    out.m_column = static_cast<int>(column);
    out.m_attributes = f.attributes;
    if (f.comment) {
        out.m_kind = PVK_COMMENT;
        out.m_comment = ToDeviceCharset(TrimRight(f.commentText), out.GetContext().IsCyrillic());
        // Comment fields get fixed values, so nothing of an earlier output setting remains in the
        // node.
        out.m_dataType = PVT_ALPHA;
        out.m_attributes.dual = false;
        out.m_digits = 1;
        out.m_decimals = 0;
        out.m_db = 1;
        out.m_firstDw = 1;
    } else {
        out.m_kind = PVK_OUTPUT;
        out.m_comment.clear();
        out.m_dataType = static_cast<uint8_t>(f.typeIndex + 1);
        // The alphanumeric type never keeps Dual.
        if (f.typeIndex == 0) out.m_attributes.dual = false;
        out.m_digits = static_cast<int>(digits);
        // Fields that are not fixed-point drop any typed decimals.
        out.m_decimals = fixedPoint ? static_cast<int>(decimals) : 0;
        out.m_db = static_cast<uint8_t>(db);
        out.m_firstDw = static_cast<uint16_t>(dw);
    }
    return DialogCheck::Pass();
}
