/*
 * Checks and converts the picture dialog's texts. CheckBildForm runs its checks in the order the
 * header lists and returns the first failure. The three ...Of helpers then turn the accepted texts
 * into their stored form.
 */
#include "pictures/rules/BildRules.h"

#include "project/Category.h"
#include "util/Charset.h"
#include "util/Strings.h"

namespace {
constexpr size_t kIdentifierLength = 3;
constexpr int kColourCount = 8;
constexpr int kForbiddenCharacters = 62092, kWrongLength = 62009, kIdentifierTaken = 62008;
}  // namespace

DialogCheck CheckBildForm(const BildForm& f, const CCategory* pictures, const CNode* self)
{
    long colour = 0;
    DialogCheck c = CheckInt(bildctl::Background, f.background, 1, kColourCount, colour);
    if (!c.ok) return c;
    if (!(c = CheckMaxChars(bildctl::Designation, f.designation, kBildDesignationWidth)).ok) return c;
    // Every identifier check runs on the upper-cased text, the same text BildIdentifierOf stores,
    // so letter case never decides whether a name is taken.
    std::string upper = BildIdentifierOf(f);
    if (!IsValidNamePart(upper)) return DialogCheck::FailId(bildctl::Identifier, kForbiddenCharacters);
    if (upper.size() != kIdentifierLength) return DialogCheck::FailId(bildctl::Identifier, kWrongLength);
    // With a null category the taken-name test is skipped.
    if (pictures && pictures->IsBaseNameTaken("B" + upper, self))
        return DialogCheck::FailId(bildctl::Identifier, kIdentifierTaken);
    return DialogCheck::Pass();
}

std::string BildIdentifierOf(const BildForm& f) { return ToUpper(f.identifier); }

int BildBackgroundOf(const BildForm& f)
{
    long v = 1;
    ParseDialogInt(f.background, v);
    // A typed 1..8 gives index 0..7, so "3" gives 2. Any value outside 1..8 also gives 0.
    return static_cast<int>(v < 1 || v > kColourCount ? 0 : v - 1);
}

std::string BildDesignationOf(const BildForm& f, bool cyrillic)
{
    return ToDeviceCharset(PadRight(f.designation, kBildDesignationWidth), cyrillic);
}
