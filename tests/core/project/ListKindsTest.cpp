#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listfile/ListHeader.h"
#include "model/NodeTypes.h"
#include "project/ListKinds.h"

// A base name decides the kind of a list, the type codes its file may start
// with and whether the module knows it by its identifier: the project tree,
// the check of a received list and deleting in the module all ask this.
TEST(ListKinds, BaseNamesMapToTheirKindAndTypeCodes)
{
    RegisterBuiltInListKinds();
    struct Case {
        const char* baseName;
        int listType;  // 0: no list kind
        std::vector<int> codes;
        bool longHeader;
    };
    const Case cases[] = {
        {"B001", NT_BILD, {LTC_PICTURE}, true},
        {"b001", NT_BILD, {LTC_PICTURE}, true},
        {"TANL", NT_TEXTGRUPPE, {LTC_TEXTGROUP, LTC_TEXTGROUP_PROTOCOL}, true},
        {"GK01", NT_SCHRITTKETTEN_GRUPPE, {LTC_STEPSEQUENCE}, true},
        {"P@01", NT_PROTOKOLL_LISTE, {LTC_PROTOCOL}, true},
        {"SDAT", NT_SYSDATA, {LTC_SYSDATA}, false},
        {"XTEX", NT_STANDARD_TEXTS, {LTC_STANDARD_TEXTS}, false},
        {"asym", NT_USER_SYMBOLS, {LTC_USER_SYMBOLS}, false},
        {"FSYM", NT_FIXED_SYMBOLS, {LTC_FIXED_SYMBOLS}, false},
        // Option lists carry their option code, which the name decides.
        {"ERST", NT_OPTION_LIST, {3}, false},
        {"CSKA", NT_OPTION_LIST, {4}, false},
        {"CRKO", NT_OPTION_LIST, {14}, false},
        {"CXYZ", NT_OPTION_LIST, {}, false},
        // A fixed list's name is matched whole, never by its first letter.
        {"SDAX", 0, {}, false},
        {"X001", 0, {}, false},
        {"", 0, {}, false},
    };
    for (const Case& c : cases) {
        const ListKind* kind = FindListKindOfName(c.baseName);
        if (!c.listType) {
            EXPECT_EQ(kind, nullptr) << c.baseName;
            continue;
        }
        ASSERT_NE(kind, nullptr) << c.baseName;
        EXPECT_EQ(kind->listType, c.listType) << c.baseName;
        EXPECT_EQ(TypeCodesOfName(*kind, c.baseName), c.codes) << c.baseName;
        EXPECT_EQ(kind->longHeader, c.longHeader) << c.baseName;
    }
}

TEST(ListKinds, CategoriesAndFixedListsKeepTheirOrder)
{
    RegisterBuiltInListKinds();
    EXPECT_EQ(CategoryTypes(), (std::vector<int>{NT_CAT_BILDER, NT_CAT_TEXTGRUPPEN, NT_CAT_SCHRITTKETTEN,
                                                 NT_CAT_PROTOKOLLE, NT_CAT_OPTIONEN}));
    std::vector<std::string> fixed;
    for (const ListKind* k : FixedListKinds()) fixed.push_back(k->baseName);
    EXPECT_EQ(fixed, (std::vector<std::string>{"SDAT", "FSYM", "ASYM", "XTEX"}));
}

// A test's own factory for a category stays until the kind registers again,
// and the kind's registration replaces it instead of adding a second kind.
TEST(ListKinds, FactoryOfACategoryIsReplacedByTheKindsRegistration)
{
    RegisterBuiltInListKinds();
    const ListKind* before = FindListKindOfCategory(NT_CAT_SCHRITTKETTEN);
    ASSERT_NE(before, nullptr);
    const ListKind saved = *before;
    const size_t count = ListKinds().size();

    RegisterCategoryFactory(NT_CAT_SCHRITTKETTEN, ListFactory());
    EXPECT_EQ(CategoryFactory(NT_CAT_SCHRITTKETTEN), nullptr);
    EXPECT_EQ(FindListKindOfCategory(NT_CAT_SCHRITTKETTEN)->letter, 'G');  // the facts stay

    RegisterListKind(saved);
    EXPECT_NE(CategoryFactory(NT_CAT_SCHRITTKETTEN), nullptr);
    EXPECT_EQ(ListKinds().size(), count);
}
