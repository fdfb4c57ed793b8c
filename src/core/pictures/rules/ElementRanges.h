#pragma once
// Ranges shared by every element dialog of a picture, and the checks of the
// position texts that the dialogs send to the module while they are typed.
#include <string>

#include "pictures/PictureBasics.h"  // ColourName

namespace picrange {
constexpr int kMinPos = 1;
constexpr int kMaxPosX = 512;
constexpr int kMaxPosY = 999;
constexpr int kMinSize = 1;
constexpr int kMaxSize = 16;
constexpr int kColourCount = 8;
constexpr int kMinDb = 1;
constexpr int kMaxDb = 255;
constexpr int kMinDw = 1;
}  // namespace picrange

// Whether two position texts as typed may go to the module: both whole
// numbers inside the dialogs' position ranges. Anything else is never sent.
bool PositionSendable(const std::string& xText, const std::string& yText);

// An edit text as a whole number in [lo, hi]; false when it is not one.
bool ParseInRange(const std::string& text, long lo, long hi, long& value);
