#pragma once
#include <string>

// Display bytes (Windows-1252 / Windows-1251) to and from UTF-8 for the
// screen and the terminal. Characters a code page cannot hold become '?'.
std::string Cp1252ToUtf8(const std::string& bytes);
std::string Utf8ToCp1252(const std::string& utf8);
std::string Cp1251ToUtf8(const std::string& bytes);
std::string Utf8ToCp1251(const std::string& utf8);

// The code page of the display: Windows-1251 when the Cyrillic character set
// is active, otherwise Windows-1252.
std::string DisplayToUtf8(const std::string& bytes, bool cyrillic);
std::string Utf8ToDisplay(const std::string& utf8, bool cyrillic);

// Conversion between the module's character set and the screen's. Identity
// unless the Cyrillic character set is active; then the module side is
// KOI-7 N2 and the screen side Windows-1251.
std::string ToDisplayCharset(const std::string& device, bool cyrillic);
std::string ToDeviceCharset(const std::string& display, bool cyrillic);
// Nodes pass their context's setting; the application offers the same with
// its current setting (app/Application.h).
// The first character of a UTF-8 text that the module's character set
// cannot hold (the conversions would store it as "?"), as UTF-8; empty when
// every character fits. The standard set holds Windows-1252; the Cyrillic
// set the ASCII characters and the Cyrillic letters.
std::string FirstCharNotInDeviceSet(const std::string& utf8, bool cyrillic);
// The refusal naming such a character, in UTF-8 (the character itself may
// be in no code page).
std::string CharNotInDeviceSetMessage(const std::string& utf8Char);
// UTF-8 from a file or the terminal to the device character set, refusing
// what the device cannot hold: control characters, characters without a
// display code and (Cyrillic) display characters without a KOI-7 code. On
// refusal bad names the character (or "UTF-8" for a malformed sequence).
bool Utf8ToDevice(const std::string& utf8, bool cyrillic, std::string& device, std::string& bad);
// Device bytes as UTF-8 through the display character set.
std::string DeviceToUtf8(const std::string& device, bool cyrillic);
