#pragma once
#include <cstdint>
#include <string>

// The memory card types the programmer handles, in the order of the card
// type combo box; the index is the card type kept in the settings.
struct KartenTyp {
    const char* text;        // the combo box item
    uint32_t capacity;       // bytes
    int programmingNumber;   // the programmer's number for the card
};

constexpr int kKartenTypCount = 6;

// Null for an index outside 0 to 5.
const KartenTyp* FindKartenTyp(int index);
// The card type index of a programming number, -1 when no card has it.
int KartenTypOfProgrammingNumber(int number);

// The first bytes of every card image and of a card read back.
constexpr uint8_t kEpromSignature[9] = {0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D};
constexpr size_t kEpromHeaderSize = 16;
constexpr size_t kEpromSizeCodeOffset = 9;
constexpr size_t kEpromOptionLengthOffset = 10;

// The size code at offset 9: 0 for 16 KiB, 1 for 32 KiB, 2 for 64 KiB, 3 for 128 KiB.
uint8_t EpromSizeCode(uint32_t capacity);
