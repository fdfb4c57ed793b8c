/*
 * Holds the fixed table of check rules, each pairing a stable id with the function that runs it.
 * The checker walks this table in order and skips rules whose id was not asked for.
 */
#include "check/CheckRule.h"

#include "check/CompositeRule.h"
#include "check/DwRangeRule.h"
#include "check/InputOverlapRule.h"
#include "check/ListDamagedRule.h"
#include "check/ListSizeRule.h"
#include "check/ProtocolReferenceRule.h"
#include "check/RefusedFileRule.h"
#include "check/ScreenEdgeRule.h"
#include "check/TextAddressRule.h"
#include "check/TextEmptyRule.h"
#include "check/TextReferenceRule.h"
#include "check/TextWidthRule.h"
#include "check/UserSymbolRule.h"

// The static vector is built on the first call, and every later call returns the same object.
// Filtering by id never changes this order.
const std::vector<CheckRule>& CheckRules()
{
    // The damaged lists first: the rules after it skip what does not load.
    static const std::vector<CheckRule> rules = {
        {"list-damaged", CheckDamagedLists},
        {"refused-file", CheckRefusedFiles},
        {"dw-range", CheckDwRange},
        {"input-overlap", CheckInputOverlap},
        {"text-reference", CheckTextReferences},
        {"protocol-reference", CheckProtocolReferences},
        {"user-symbol", CheckUserSymbols},
        {"screen-edge", CheckScreenEdge},
        {"list-size", CheckListSizes},
        {"composite", CheckComposites},
        {"text-address", CheckTextAddresses},
        {"text-empty", CheckEmptyTexts},
        {"text-width", CheckTextWidth},
    };
    return rules;
}
