/*
 * Holds the fixed table of memory card types and answers lookups by combo box index and by
 * programming number. It also maps a capacity to the size code written into a card image.
 */
#include "eprom/KartenTyp.h"

namespace {
const KartenTyp kTypes[kKartenTypCount] = {
    {"32   KB MC0032-A Prog. Nr. 014", 32768, 14},   {"64   KB MC0064-A Prog. Nr. 060", 65536, 60},
    {"128 KB MC0128-A Prog. Nr. 163", 131072, 163}, {"32   KB MC0032-B Prog. Nr. 414", 32768, 414},
    {"64   KB MC0064-B Prog. Nr. 460", 65536, 460},  {"128 KB MC0128-B Prog. Nr. 463", 131072, 463},
};
}  // namespace

const KartenTyp* FindKartenTyp(int index) { return index >= 0 && index < kKartenTypCount ? &kTypes[index] : nullptr; }

int KartenTypOfProgrammingNumber(int number)
{
    // Linear search where the first match wins, e.g. 460 gives index 4.
    for (int i = 0; i < kKartenTypCount; ++i)
        if (kTypes[i].programmingNumber == number) return i;
    return -1;
}

uint8_t EpromSizeCode(uint32_t capacity)
{
    switch (capacity) {
    case 16384: return 0;
    case 32768: return 1;
    case 65536: return 2;
    // Any other capacity, 131072 among them, maps to 3.
    default: return 3;
    }
}
