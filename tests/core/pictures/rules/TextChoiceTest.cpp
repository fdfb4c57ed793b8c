// The text selection dialog's choices, run without a window: entries, the
// opening selection, a group change, and the identifiers read back on OK.
#include <gtest/gtest.h>

#include "core/texts/TextsFixture.h"
#include "pictures/rules/TextChoice.h"
#include "texts/Textliste.h"

class TextChoiceTest : public TextsFixture {};

TEST(TextChoiceEntries, IdentifiersReadBack)
{
    EXPECT_EQ(TextGroupEntry("ABC", "Motoren"), "TABC     Motoren");
    EXPECT_EQ(TextListEntry("M01", "Pumpen"), "NM01     Pumpen");
    struct Case {
        std::string entry, id;
    } cases[] = {
        {"TABC     Motoren", "ABC"}, {"NM01     x", "M01"}, {"Alle Listen", ""}, {"alle listen", ""}, {"", ""}, {"T", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(IdentifierOfEntry(c.entry), c.id) << c.entry;
}

TEST_F(TextChoiceTest, NoTextGroupEndsCancelled)
{
    auto root = OpenRoot();
    CTextChoice choice(root.get(), true, ui);
    EXPECT_FALSE(choice.Open("ABC", ""));
    ASSERT_EQ(ui.texts.size(), 1u);
    EXPECT_EQ(ui.texts[0], "Fehler 87: Projekt hat keine Textgruppen.");
}

TEST_F(TextChoiceTest, OpeningSelectsGroupAndList)
{
    auto root = OpenRoot();
    CTextgruppe* mot = NewGroup(*root, "MOT", "Motoren");
    AddList(*mot, "P02", 1, "Pumpen");
    AddList(*mot, "A01", 2, "Antriebe");
    NewGroup(*root, "ABC", "Allgemein");

    // A link without a list: "Alle Listen" sorts first and is chosen.
    CTextChoice link(root.get(), true, ui);
    ASSERT_TRUE(link.Open("mot", ""));
    EXPECT_EQ(link.Groups(), (std::vector<std::string> {"TABC     Allgemein", "TMOT     Motoren"}));
    EXPECT_EQ(link.GroupSelection(), 1);
    EXPECT_EQ(link.Lists(), (std::vector<std::string> {"Alle Listen", "NA01     Antriebe", "NP02     Pumpen"}));
    EXPECT_EQ(link.ListSelection(), 0);
    std::string group, list;
    ASSERT_TRUE(link.Confirm(link.GroupSelection(), link.ListSelection(), group, list).ok);
    EXPECT_EQ(group, "MOT");
    EXPECT_EQ(list, "");

    // A named list is selected.
    ASSERT_TRUE(link.Open("MOT", "p02"));
    EXPECT_EQ(link.ListSelection(), 2);

    // Without "Alle Listen" the first list is chosen.
    CTextChoice work(root.get(), false, ui);
    ASSERT_TRUE(work.Open("MOT", ""));
    EXPECT_EQ(work.Lists(), (std::vector<std::string> {"NA01     Antriebe", "NP02     Pumpen"}));
    ASSERT_TRUE(work.Confirm(work.GroupSelection(), work.ListSelection(), group, list).ok);
    EXPECT_EQ(list, "A01");

    // An unknown group chooses nothing; OK then asks for a group.
    ASSERT_TRUE(work.Open("XYZ", "A01"));
    EXPECT_EQ(work.GroupSelection(), -1);
    EXPECT_EQ(work.ListSelection(), -1);
    DialogCheck check = work.Confirm(-1, -1, group, list);
    EXPECT_FALSE(check.ok);
    EXPECT_EQ(check.control, selctl::Group);
    EXPECT_TRUE(group.empty() && list.empty());

    // Choosing a group refills the lists: a group without lists offers only "Alle Listen".
    link.ChooseGroup(0);
    EXPECT_EQ(link.Lists(), (std::vector<std::string> {"Alle Listen"}));
    EXPECT_EQ(link.ListSelection(), 0);
    link.ChooseGroup(1);
    EXPECT_EQ(link.Lists().size(), 3u);
    EXPECT_TRUE(ui.texts.empty());
}
