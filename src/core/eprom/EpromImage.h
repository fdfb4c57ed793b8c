#pragma once
#include <cstdint>
#include <string>
#include <vector>

class CErrorInfo;
class CVerbundListe;

// A member of a card image: its base name, the length the composite entry
// records and the path of its list file.
struct EpromImagePart {
    std::string baseName;
    uint32_t length = 0;
    std::string path;
};

// Whether a member counts as an option list on the card: its base name
// starts with "C" or is "ERST" (ignoring case).
bool IsEpromOptionPart(const std::string& baseName);

// The members of a composite list, in its order.
std::vector<EpromImagePart> EpromPartsOf(const CVerbundListe& composite);

// The whole card image of the given card type: signature, size code, the
// length of the option block, then the option lists, then the other lists,
// each the first `length` bytes of its file, and zeros up to the capacity.
// False with the error set (62001 bad card type, 62148 option block beyond
// 16 bits, 62149 does not fit, 62042 a list file is shorter or unreadable).
bool BuildEpromImage(const std::vector<EpromImagePart>& parts, int cardType, std::vector<uint8_t>& image,
                     CErrorInfo& err);

// Builds the image and writes it to path; nothing is written (an existing
// file stays as it was) unless the whole image could be built.
bool WriteEpromImage(const CVerbundListe& composite, int cardType, const std::string& path, CErrorInfo& err);
