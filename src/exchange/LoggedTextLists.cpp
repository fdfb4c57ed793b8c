#include "LoggedTextLists.h"

#include "texts/TextDialogRules.h"
#include "util/Charset.h"

namespace loggedtexts {

namespace {
constexpr long kMaxProtocolNumber = 31;
constexpr long kMaxProtocolMode = 4;
// Logging modes 1 to 4 take the numbers the dialog offers for them.
constexpr long kMinLoggedNumber = 1, kMaxLoggedNumber = 30;
constexpr long kNoLogging = 0, kDirectOutput = 31;
}  // namespace

Logging ReadLogging(CJsonFields& text)
{
    long number = text.Int("protocolNumber", 0, kMaxProtocolNumber, 0);
    long mode = text.Int("protocolMode", 0, kMaxProtocolMode, 0);
    if (mode != 0 && (number < kMinLoggedNumber || number > kMaxLoggedNumber))
        text.Fail("protocolNumber", MsgIntegerRange(kMinLoggedNumber, kMaxLoggedNumber));
    // Without a logging mode the dialog offers "ohne Protokollierung" (0) and
    // direct output (31) only; any other number it would turn into 31.
    if (mode == 0 && number != kNoLogging && number != kDirectOutput)
        text.Fail("protocolNumber", Utf8ToCp1252("Ohne Protokollierungsart ist die Nummer 0 (ohne Protokollierung) "
                                                 "oder 31 (BA0, direkte Ausgabe)."));
    return {static_cast<uint8_t>(number), static_cast<uint8_t>(mode)};
}

}  // namespace loggedtexts
