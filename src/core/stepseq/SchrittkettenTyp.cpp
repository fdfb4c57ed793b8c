/*
 * Turns a list type into its letter and name from the string table and formats an address in that
 * type's form; an invalid type loads nothing and yields an empty string.
 */
#include "stepseq/SchrittkettenTyp.h"

#include <cstdio>

#include "util/StringTable.h"

namespace {
constexpr int kFirstTypLetterId = 63015;
constexpr int kFirstTypNameId = 63037;
}  // namespace

std::string SchrittkettenTypLetter(int type)
{
    return IsValidSchrittkettenTyp(type) ? LoadString(kFirstTypLetterId + type) : std::string();
}

std::string SchrittkettenTypName(int type)
{
    return IsValidSchrittkettenTyp(type) ? LoadString(kFirstTypNameId + type) : std::string();
}

std::string SchrittAddressText(int type, unsigned address, unsigned bit)
{
    std::string letter = SchrittkettenTypLetter(type);
    char buf[32];
    // In a bit list, address 5 and bit 3 give the letter followed by "005.03"; other types print
    // only the three-digit address.
    if (IsBitTyp(type))
        std::snprintf(buf, sizeof buf, "%s%03u.%02u", letter.c_str(), address, bit);
    else
        std::snprintf(buf, sizeof buf, "%s%03u", letter.c_str(), address);
    return buf;
}
