#pragma once
// The V-field rules the dialogs "V-Feld Typauswahl" and "V-Feld Parameter"
// follow, free of any window: field and data types, the data words a field
// occupies ("Letztes DW"), the digits ranges, which controls are enabled, and
// the checks on OK. The desktop, the online configuration and the list
// columns share them.
#include <string>
#include <vector>

#include "pictures/VFeld.h"
#include "rules/DialogCheck.h"

// Control ids of dialog 160 (they name the field that keeps the focus).
namespace vfctl {
constexpr int Type = 1300, Number = 1301, PosX = 1302, PosY = 1303, SizeX = 1304, SizeY = 1305, Foreground = 1306,
              Background = 1307, Digits = 1308, Decimals = 1309, Db = 1310, FirstDw = 1311, LastDw = 1312,
              Italic = 1313, KeySwitch = 1314, AutoCursor = 1315, Mandatory = 1316, DataType = 1317, Bcd = 1318,
              Dual = 1319, Comment = 1320;
}  // namespace vfctl

constexpr size_t kMaxVFeldComment = 80;

// The twelve field type names in internal order (combo index = type - 1).
const std::vector<std::string>& VFeldTypeNames();

// The options of dialog 159 in their order ("00 Eingabefeld" ..) with the
// field type each one stands for.
struct VFeldTypeOption {
    std::string text;
    int fieldType;
};
const std::vector<VFeldTypeOption>& VFeldTypeOptions();
// The option preselected when the dialog opens ("01 Ein/Ausgabefeld").
int DefaultVFeldTypeOption();

// The data type radio texts ("0 alphanumerisch" ..).
const std::vector<std::string>& VFeldDataTypeRadios();

// "Letztes DW": first DW + words - 1, or first DW when the field has no words.
int VFeldLastDw(int fieldType, int dataType, int digits, bool dual, int firstDw);
// The digits range the dialog offers ("Stellenzahl" min..max, decimals
// 0..maxDecimals) for the data type the field keeps under its type.
VFeldDigitsRange VFeldDialogDigitsRange(int fieldType, int dataType, bool dual);

// Which controls of dialog 160 are enabled for a field type and data type.
struct VFeldEnable {
    bool data = false;         // "Stellenzahl", "DB-Nr.", "Erstes DW", "Letztes DW"
    bool alphaRadio = false;   // "0 alphanumerisch"
    bool numericRadios = false;// "1 Betragszahl" .. "3 Festpunkt"
    bool bcdDual = false;
    bool decimals = false;
    bool flags = false;        // "Schlüsselschalter", "Auto-Cursor", "Muss-Feld"
    bool comment = false;
    bool operator==(const VFeldEnable&) const = default;
};
VFeldEnable VFeldEnableRules(int fieldType, int dataType);
// The data type a field keeps under a (new) type: the scaled types offer no
// alphanumeric data type and turn it into Betragszahl.
int VFeldDataTypeFor(int fieldType, int dataType);

// Every value of a V-field that the dialog edits.
struct VFeldValues {
    int number = 1;
    int fieldType = VFT_KOMMENTAR;
    int dataType = VDT_ALPHA;
    int posX = 1, posY = 1;
    int foreground = 0, background = 0;
    bool italic = false;
    int sizeX = 1, sizeY = 1;
    bool keySwitch = false, autoCursor = false, mandatory = false;
    bool dual = false;
    int digits = 1, decimals = 0;
    int db = 1, firstDw = 1;
    std::string comment;  // the module's character set
    bool operator==(const VFeldValues&) const = default;
};

// What dialog 160 shows: edit texts as typed, box and button states. A
// disabled edit is empty.
struct VFeldForm {
    int typeIndex = 0;  // field type - 1
    std::string number;
    std::string posX, posY, sizeX, sizeY;
    int foreground = 0, background = 0;
    std::string digits, decimals, db, firstDw;
    bool italic = false, keySwitch = false, autoCursor = false, mandatory = false;
    int dataTypeRadio = 0;  // data type - 1
    bool dual = false;
    std::string comment;  // display character set
};

// Every control filled from values, whatever the enable rules say.
VFeldForm VFeldFullForm(const VFeldValues& values, bool cyrillic);
// The form as the dialog opens on values (enable rules applied).
VFeldForm VFeldFormFrom(const VFeldValues& values, bool cyrillic);
// The form after the type or the data type changed: the data type follows
// VFeldDataTypeFor, controls that become disabled are emptied (the flags
// cleared); controls that become enabled and are empty take the texts of
// restore (the full form of the values the dialog opened on).
void ApplyVFeldEnableChange(VFeldForm& form, const VFeldForm& restore);
// "Letztes DW" as the dialog shows it for the current texts; empty when the
// data controls are disabled or "Erstes DW" is no number.
std::string VFeldLastDwText(const VFeldForm& form);

// The OK checks in control order; the disabled controls are neither read nor
// checked and keep the values of before. On success out holds the values to
// store (comment in the module's character set). maxDw is "MAX DW Number".
DialogCheck CheckVFeldForm(const VFeldForm& form, unsigned maxDw, bool cyrillic, const VFeldValues& before,
                           VFeldValues& out);

// The values of a temporary field for the module while the dialog is open:
// false (nothing may be sent) unless sizes and, where enabled, the digits
// lie within their current ranges and the comment fits.
bool VFeldPreview(const VFeldForm& form, bool cyrillic, const VFeldValues& before, VFeldValues& out);
// Whether stored values are inside the dialog's ranges (an element read from
// a file may not be); only such elements go to the module.
bool VFeldInRange(const VFeldValues& values, unsigned maxDw);
