#include "LoggedTextLists.h"

#include "texts/TextDialogRules.h"

namespace loggedtexts {

namespace {
constexpr long kMaxProtocolNumber = 31;
constexpr long kMaxProtocolMode = 4;
// Logging modes 1 to 4 take the numbers the dialog offers for them.
constexpr long kMinLoggedNumber = 1, kMaxLoggedNumber = 30;
}  // namespace

Logging ReadLogging(CJsonFields& text)
{
    long number = text.Int("protocolNumber", 0, kMaxProtocolNumber, 0);
    long mode = text.Int("protocolMode", 0, kMaxProtocolMode, 0);
    if (mode != 0 && (number < kMinLoggedNumber || number > kMaxLoggedNumber))
        text.Fail("protocolNumber", MsgIntegerRange(kMinLoggedNumber, kMaxLoggedNumber));
    return {static_cast<uint8_t>(number), static_cast<uint8_t>(mode)};
}

}  // namespace loggedtexts
