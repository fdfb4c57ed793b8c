// Differences are found entry by entry, by what identifies an entry.
#include <gtest/gtest.h>

#include "ProjectDiff.h"

namespace {
Json Parse(const char* text) { return Json::parse(text); }

// A text group with two lists: PMP holds two texts told apart by dw and bit, and RCH holds none.
// Each test parses a fresh copy and edits it.
const char* kGroup = R"({"kind": "text-group", "identifier": "ZUL", "name": "Zulauf", "lists": [
  {"identifier": "PMP", "db": 10, "texts": [
    {"dw": 1, "bit": 0, "text": "Niveau hoch"}, {"dw": 1, "bit": 1, "text": "Niveau tief"}]},
  {"identifier": "RCH", "db": 11, "texts": []}]})";
}  // namespace

TEST(ProjectDiff, EqualDocumentsAndReorderedEntriesHaveNoDifference)
{
    EXPECT_TRUE(CProjectDiff::DiffDocuments(Parse(kGroup), Parse(kGroup)).empty());
    // The same entries in another order are the same list.
    Json b = Parse(kGroup);
    // Lists are matched by identifier and texts by dw and bit, so swapping both orders changes
    // nothing.
    std::swap(b["lists"][0], b["lists"][1]);
    std::swap(b["lists"][1]["texts"][0], b["lists"][1]["texts"][1]);
    EXPECT_TRUE(CProjectDiff::DiffDocuments(Parse(kGroup), b).empty());
}

TEST(ProjectDiff, ChangesAreNamedByKeyAndField)
{
    Json b = Parse(kGroup);
    b["lists"][0]["texts"][1]["text"] = "Niveau sehr tief";
    b["lists"][0]["texts"].push_back(Parse(R"({"dw": 7, "bit": 2, "text": "neu"})"));
    b["lists"].erase(1);
    b["name"] = "Zulauf Nord";
    // A changed field shows as old -> new under the keyed path of its entries. An added or removed
    // entry is one line, marked + or -, with its whole compact JSON.
    auto lines = CProjectDiff::DiffDocuments(Parse(kGroup), b);
    std::vector<std::string> expected = {
        R"(name: "Zulauf" -> "Zulauf Nord")",
        R"(lists[PMP].texts[DW 1 Bit 1].text: "Niveau tief" -> "Niveau sehr tief")",
        R"(+ lists[PMP].texts[DW 7 Bit 2]: {"dw":7,"bit":2,"text":"neu"})",
        R"(- lists[RCH]: {"identifier":"RCH","db":11,"texts":[]})",
    };
    EXPECT_EQ(lines, expected);
}

TEST(ProjectDiff, MembersAsSetsAndUnkeyedArraysByPosition)
{
    // members holds plain strings and is matched as a set by value, so SDAT is removed and XTEX is
    // added. v has no key, so it is compared by index: v[1] changes and v[2] is new.
    auto lines = CProjectDiff::DiffDocuments(Parse(R"({"members": ["SDAT", "TZUL"], "v": [1, 2]})"),
                                             Parse(R"({"members": ["TZUL", "XTEX"], "v": [1, 3, 4]})"));
    std::vector<std::string> expected = {R"(- members[SDAT]: "SDAT")", R"(+ members[XTEX]: "XTEX")", "v[1]: 2 -> 3",
                                         "+ v[2]: 4"};
    EXPECT_EQ(lines, expected);
}
