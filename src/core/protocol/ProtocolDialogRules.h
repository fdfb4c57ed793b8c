#pragma once
// The checks and derived values of the protocol list and line dialogs, free
// of any window so that the desktop and tests share them.
#include <array>
#include <string>

#include "protocol/PrintAttributes.h"
#include "rules/DialogCheck.h"

class CCategory;
class CProtokollListe;
class CProtokollKopfFuss;
class CProtokollVFeld;
class CTrennzeile;
class CUeberschrift;
class CVFeldZeile;
class IUserInteraction;

// Control ids of the dialogs (they name the field that keeps the focus).
namespace protctl {
// Protocol list dialog 177
constexpr int Prefix = 1236, Number = 1237, Name = 1238, V3 = 1239, V2 = 1206, CharsPerLine = 1117, PageLength = 1116;
// Line kind dialog 174: V-field line, message heading, step heading, header, footer, separator, organisation line
constexpr int FirstKind = 1181;
// Shared print attributes of 171, 172, 179
constexpr int Pitch0 = 1173, Pitch1 = 1174, Pitch2 = 1175, Wide = 1176, Underline = 1177;
constexpr int FirstColumn = 1415;
constexpr int HeaderText = 1178, HeadingText = 1179, LineOffset = 1180;
constexpr int SeparatorChar = 1188, SeparatorCount = 1404;
constexpr int Page = 1418, Line = 1420;
// Variable field dialog 179
constexpr int FirstDataType = 1198, Bcd = 1045, Dual = 1046, Column = 1191, Db = 1142, FirstDw = 1088, LastDw = 1072,
              Digits = 1196, Decimals = 1057, CommentFlag = 1193, Comment = 1230;
}  // namespace protctl

// ---- protocol list (dialog 177) ----------------------------------------------

struct ProtokollListeForm {
    std::string prefix = "P@";
    std::string number;       // as typed
    std::string name;         // display character set
    bool v2 = false;
    std::string charsPerLine, pageLength;
};
ProtokollListeForm ProtokollListeFormFrom(const CProtokollListe& list);
// Name, prefix and number lengths, number 1 to 31, characters per line,
// page length, then 62008 when another list of the category has the base name.
DialogCheck CheckProtokollListeForm(const ProtokollListeForm& form, const CProtokollListe& list, const CCategory* category);
// "P@" and the number with two digits.
std::string ProtokollBaseName(long number);
// Whether the checked form changes the list's page layout (notice 62161).
bool ProtokollLayoutChanged(const ProtokollListeForm& form, const CProtokollListe& list);
// Stores compatibility, layout and name and saves the list under its number
// (removing the file of an old number). False (62042 reported) when saving failed.
bool ApplyProtokollListeForm(CProtokollListe& list, const ProtokollListeForm& form, IUserInteraction& ui);

// ---- line kind (dialog 174) ---------------------------------------------------

constexpr int kLineKindCount = 7;
// NodeTypes of the choices in button order.
const std::array<int, kLineKindCount>& LineKindChoices();
// Whether a kind may still be added: V-field lines always, the others once.
bool LineKindAvailable(const CProtokollListe& list, int nodeType);

// ---- print attributes and texts (dialogs 171, 172) ----------------------------

struct TextLineForm {
    PrintAttributes attributes;
    std::string firstColumn;
    std::string text;        // editing form, display character set
    std::string lineOffset;  // headings only
};
TextLineForm TextLineFormFrom(const CProtokollKopfFuss& line);
TextLineForm TextLineFormFrom(const CUeberschrift& line);
DialogCheck CheckKopfFussForm(const TextLineForm& form, CProtokollKopfFuss& out);
// The offset must be an integer the line can hold (0 to 255); its range in
// the list is the list's own check when it is saved.
DialogCheck CheckUeberschriftForm(const TextLineForm& form, CUeberschrift& out);

// ---- separator line (dialog 173) ----------------------------------------------

struct TrennzeileForm {
    std::string character, count, firstColumn;
};
TrennzeileForm TrennzeileFormFrom(const CTrennzeile& line);
// Length, count, column, then the character code (62090).
DialogCheck CheckTrennzeileForm(const TrennzeileForm& form, CTrennzeile& out);

// ---- V-field line (dialog 180) ------------------------------------------------

// Page from the page box: its leading decimal digits, 0 when there are none.
int PageFromBox(const std::string& text);
// Page 1 to 255, line within the page's range, then 62163.
DialogCheck CheckVFeldZeileForm(const std::string& page, const std::string& line, const CProtokollListe* list,
                                const CVFeldZeile* self, CVFeldZeile& out);

// ---- variable field (dialog 179) ----------------------------------------------

// Data type index 0 to 3 (alphanumerisch .. Festpunkt): the digits and decimals a field may have.
void DigitsRange(int typeIndex, bool dual, int& lo, int& hi);
int DecimalsMax(bool dual);
// The DW count the dialog shows: 0 for a comment field or no digits.
int DialogDwCount(bool comment, int typeIndex, int digits, bool dual);

struct ProtVFeldForm {
    PrintAttributes attributes;  // dual: the format radio "Dual"
    bool comment = true;
    int typeIndex = 0;
    std::string column, db, firstDw, digits, decimals, commentText;
    bool dwEnabled = false, digitsEnabled = false;
};
ProtVFeldForm ProtVFeldFormFrom(const CProtokollVFeld& field);
// Column, comment length, DB and first DW when enabled, digits within the
// range, decimals up to the digits; on success the values are in out.
DialogCheck CheckProtVFeldForm(const ProtVFeldForm& form, unsigned maxDw, CProtokollVFeld& out);
