#pragma once
// The checks of the picture dialog "Neues Bild" / "Eigenschaften Bilder",
// free of any window.
#include <string>

#include "rules/DialogCheck.h"

class CCategory;
class CNode;

namespace bildctl {
constexpr int Prefix = 1500, Identifier = 1501, Background = 1502, Designation = 1503;
}  // namespace bildctl

constexpr size_t kBildDesignationWidth = 32;

struct BildForm {
    std::string identifier;   // as typed, at most 3 characters
    std::string background = "1";  // "Hintergrundfarbe:" 1..8 as typed
    std::string designation;  // display character set, trailing blanks removed
};

// The checks on OK in their order: the background colour 1..8 and the
// designation's length, then the
// identifier (upper-cased) without forbidden characters (62092), exactly 3
// characters long (62009), and "B" + identifier not the base name of another
// picture of the category (62008). self is the picture edited (may keep its
// own identifier).
DialogCheck CheckBildForm(const BildForm& form, const CCategory* pictures, const CNode* self);
// The identifier to store (upper case) and the designation padded to 32
// characters in the module's character set.
std::string BildIdentifierOf(const BildForm& form);
// The colour index to store (the value typed - 1); only after the checks passed.
int BildBackgroundOf(const BildForm& form);
std::string BildDesignationOf(const BildForm& form, bool cyrillic);
