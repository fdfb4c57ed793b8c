#pragma once
// The rules of the system data list's property pages, free of any window:
// what each page shows for the list's values, the checks on confirmation and
// what is stored.
#include <array>
#include <string>
#include <vector>

#include "app/PrinterControl.h"
#include "rules/DialogCheck.h"

class CIniFile;
class CSystemdatenListe;

namespace sdatctl {
constexpr int ProjectName = 1141, Dpr = 1120, Language = 1233, Db = 1142, Dw = 1126, Format256 = 1124, Format512 = 1125,
              Blink = 1128;
constexpr int Red = 1111, Green = 1113, Blue = 1109;
constexpr int CharsPerLine = 1117, LinesPerPage = 1116, Preset = 1138;
// The eleven control sequence edits in storage order.
constexpr std::array<int, kPrinterControlCount> Controls = {1137, 1011, 1014, 1017, 1020, 1030,
                                                            1024, 1031, 1026, 1032, 1115};
}  // namespace sdatctl

// ---- "Allgemeine Einstellungen" -------------------------------------------------

const std::vector<std::string>& DprItems();       // "32 Byte" .. "256 Byte" (UTF-8)
const std::vector<std::string>& LanguageItems();  // "Deutsch" .. "Kyrillisch" (UTF-8)
int DprIndex(unsigned dprLength);                 // other values: the last item
unsigned DprLengthOf(int index);                  // the third item stores 128
int LanguageIndex(char language);                 // other letters: "Deutsch"
char LanguageOf(int index);

struct SdatAllgForm {
    std::string projectName;  // display bytes, without trailing blanks
    int dprIndex = 3;
    int languageIndex = 0;
    std::string db, dw;
    int pictureFormat = 1;
    bool blink = false;
};
SdatAllgForm SdatAllgFormFrom(const CSystemdatenListe& list);
// Name length, DB 0 to 255, DW 20 to 199 unless both are 0.
DialogCheck CheckSdatAllgForm(const SdatAllgForm& form);
// Stores the checked values (DW 0 when DB is 0); true when the project name changed.
bool ApplySdatAllgForm(CSystemdatenListe& list, const SdatAllgForm& form);

// ---- "Farbeinstellungen" ---------------------------------------------------------

// Red, green, blue of the eight colours in percent.
using ColourPercents = std::array<std::array<int, 3>, 8>;
ColourPercents ColoursInPercent(const std::array<uint16_t, 8>& colours);
// Screen value of a percentage: percent × 2.55, rounded down.
int SwatchLevel(int percent);
// Each percentage 0 to 100 (the edit that fails: channel 0 red, 1 green, 2 blue).
DialogCheck CheckColourPercent(int channel, const std::string& text, int& percent);
// Stores percent ÷ 10 (55 % becomes 5 tenths).
std::array<uint16_t, 8> ColoursFromPercent(const ColourPercents& percents);

// ---- "Drucker-Schnittstelle" -----------------------------------------------------

const std::vector<std::string>& BaudItems();
const std::vector<std::string>& DataBitsItems();
const std::vector<std::string>& StopBitsItems();
const std::vector<std::string>& ParityItems();
const std::vector<std::string>& HandshakeItems();
// The item a stored index selects: out of range gives the first item (the
// second, "XON/XOFF", for the handshake).
int InterfaceItem(int stored, size_t itemCount, int fallback = 0);

// ---- "Drucker-Steuerzeichen" -----------------------------------------------------

struct SdatSteuerForm {
    std::array<std::string, kPrinterControlCount> controls;  // hexadecimal texts
    std::string charsPerLine, linesPerPage;
};
SdatSteuerForm SdatSteuerFormFrom(const CSystemdatenListe& list);
// Each sequence in order (62160), then characters per line 60 to 132 and lines per page 1 to 99.
DialogCheck CheckSdatSteuerForm(const SdatSteuerForm& form, PrinterControls& controls, int& charsPerLine, int& linesPerPage);

struct PrinterPreset {
    std::string name;
    std::array<std::string, kPrinterControlCount> texts;
};
// The sections Printer1 to Printer10 of the settings file that exist, in order.
std::vector<PrinterPreset> LoadPrinterPresets(const CIniFile& ini);
// Index of the first preset whose sequences equal the list's byte for byte, or -1.
int MatchingPreset(const std::vector<PrinterPreset>& presets, const PrinterControls& controls);
// A preset by name, ignoring case; null when there is none.
const PrinterPreset* FindPreset(const std::vector<PrinterPreset>& presets, const std::string& name);

// ---- "Sonstiges" -----------------------------------------------------------------

// A stored printer type or format outside 1 to 3 shows type 2 and format 1.
int HardcopyTypeShown(int stored);
int HardcopyFormatShown(int stored);
