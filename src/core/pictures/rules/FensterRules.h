#pragma once
// The rules of the window dialog "Neues Fenster" / "Fenster-Parametrierung",
// free of any window: characters and lines against stored pixels, the text
// colours of display type 0, the OK checks.
#include <string>

#include "rules/DialogCheck.h"

// Control ids (they name the field that keeps the focus).
namespace winctl {
constexpr int Number = 1600, PosX = 1601, PosY = 1602, SizeX = 1603, SizeY = 1604, Width = 1605, Height = 1606,
              MaxMessages = 1607, DisplayType = 1608, Foreground = 1609, Background = 1610, TextForeground = 1611,
              TextBackground = 1612;
}  // namespace winctl

constexpr int kFensterDisplayTypes = 4;
constexpr int kCharPixels = 6, kLinePixels = 8;
constexpr int kMinWindowChars = 1, kMaxWindowChars = 80;
constexpr int kMinWindowLines = 1, kMaxWindowLines = 25;
constexpr int kMaxWindowMessages = 50;

// Every value of a window that its dialog edits; width and height in pixels
// as stored.
struct FensterValues {
    int number = 1;
    int posX = 1, posY = 1;
    int sizeX = 1, sizeY = 1;
    int width = kCharPixels, height = kLinePixels;
    int maxMessages = 0;
    int displayType = 0;
    int foreground = 0, background = 0;
    int textForeground = 0, textBackground = 0;
    bool operator==(const FensterValues&) const = default;
};

// "0: immer alle Texte" .. "3: Trace 8 " for display types 0..3.
const char* FensterDisplayTypeButton(int displayType);
// The text colours apply to display type 0 only.
bool FensterUsesTextColours(int displayType);

// What the dialog shows: width in characters, height in lines.
struct FensterForm {
    std::string number;
    std::string posX, posY, sizeX, sizeY, width, height, maxMessages;
    int displayType = 0;
    int foreground = 0, background = 0, textForeground = 0, textBackground = 0;
};
FensterForm FensterFormFrom(const FensterValues& values);
// The OK checks in control order; on success out holds the values to store
// (width x 6, height x 8).
DialogCheck CheckFensterForm(const FensterForm& form, const FensterValues& before, FensterValues& out);
// Values for the module while the dialog is open: both sizes 1..16, the
// width below 511 pixels or exactly 512, the height below 505 or exactly 512.
bool FensterPreview(const FensterForm& form, const FensterValues& before, FensterValues& out);
