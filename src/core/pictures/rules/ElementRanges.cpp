/*
 * Parses edit texts into whole numbers within bounds for the element dialogs.
 */
#include "pictures/rules/ElementRanges.h"

#include "rules/DialogCheck.h"

bool ParseInRange(const std::string& text, long lo, long hi, long& value)
{
    long v = 0;
    // value is written only on success, so after a failed parse the caller's variable keeps its
    // old value.
    if (!ParseDialogInt(text, v) || v < lo || v > hi) return false;
    value = v;
    return true;
}

bool PositionSendable(const std::string& xText, const std::string& yText)
{
    long x = 0, y = 0;
    return ParseInRange(xText, picrange::kMinPos, picrange::kMaxPosX, x) &&
           ParseInRange(yText, picrange::kMinPos, picrange::kMaxPosY, y);
}
