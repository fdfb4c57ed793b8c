#pragma once
#include <string>

// Device bytes in documents: UTF-8 through the display character set, as
// the dialogs show them. Bytes a dialog could never produce but a list file
// may hold (control characters, bytes the code page leaves undefined) are
// written as the code points of the same value, so every byte comes back.
std::string DeviceToJson(const std::string& device, bool cyrillic);
// The way back. Refuses what the device cannot hold; bad names the character.
// A zero byte is refused unless allowZero (it would end the string).
bool JsonToDevice(const std::string& utf8, bool cyrillic, std::string& device, std::string& bad, bool allowZero = false);
// A refused character as a message shows it (display bytes): itself when
// the display can show it, otherwise its code point ("U+2603").
std::string DescribeCharacter(const std::string& utf8, bool cyrillic);
