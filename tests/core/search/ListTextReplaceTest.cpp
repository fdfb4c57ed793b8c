/*
 * Checks the plan that rewrites the texts of one list in a single step, using a text list of a
 * message group and the V-field list of a new picture. The fixture builds both lists, and each
 * test hands a list and a rewrite function to CListTextReplace. The plan decides up front whether
 * every entry may change: Refused() and Message() report the first entry that may not. Apply()
 * then writes the changes and returns how many entries actually differ. CanReplaceInList tells
 * which lists take a replacement at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pictures/BalkenListe.h"
#include "pictures/Bild.h"
#include "pictures/PicturesRegistration.h"
#include "pictures/VFeld.h"
#include "pictures/VFeldListe.h"
#include "search/ListTextReplace.h"
#include "texts/Meldetext.h"
#include "texts/Textliste.h"
#include "../texts/TextsFixture.h"

namespace {
// Case-sensitive, byte for byte: enough to drive the decision in the core.
TextRewrite Replace(std::string find, std::string by)
{
    // The rewrite returns nullopt when there is no hit, so the core can tell an untouched text
    // from one rewritten to itself. Otherwise the loop copies the gap before each hit and then the
    // replacement, and resumes after the hit. For "Pumpe 2 steht, Pumpe 1 laeuft" that gives two
    // hits and "Motor 2 steht, Motor 1 laeuft".
    return [find, by](const std::string& text) -> std::optional<std::string> {
        if (text.find(find) == std::string::npos) return std::nullopt;
        std::string out;
        size_t at = 0;
        for (size_t hit; (hit = text.find(find, at)) != std::string::npos; at = hit + find.size())
            out += text.substr(at, hit - at) + by;
        return out + text.substr(at);
    };
}

std::vector<std::string> Texts(const CTextliste& list)
{
    std::vector<std::string> out;
    for (CNode* n : list.m_children) out.push_back(static_cast<CMeldetext*>(n)->m_text);
    return out;
}
}  // namespace

// Three message texts, two of which contain "Pumpe", and a picture with two comment fields and one
// tag field without a comment.
class ListTextReplaceTest : public TextsFixture {
protected:
    void SetUp() override
    {
        TextsFixture::SetUp();
        RegisterPictureListKinds();
        root = OpenRoot();
        CTextgruppe* g = NewGroup(*root, "PMP", "Pumpen");
        texts = AddList(*g, "L01");
        AddText(*texts, 1, 0, "Pumpe 1 steht");
        AddText(*texts, 1, 1, "Ventil offen");
        AddText(*texts, 1, 2, "Pumpe 2 steht, Pumpe 1 laeuft");

        CCategory* cat = root->GetCategory(NT_CAT_BILDER);
        ASSERT_TRUE(cat->m_loaded || cat->Load());
        picture = CBild::CreateNew(cat, root->GetExtension());
        cat->AddChild(picture);
        // The tag field has an empty comment; the tests use it to show that fields without a
        // comment are left out.
        const std::pair<int, const char*> fields[] = {{VFT_KOMMENTAR, "Pumpe Nord"}, {VFT_TAG, ""},
                                                      {VFT_KOMMENTAR, "Kessel"}};
        int number = 1;
        for (const auto& [type, comment] : fields) {
            auto* f = new CVFeld(picture->VFelder());
            f->m_fieldType = static_cast<uint8_t>(type);
            f->m_number = static_cast<uint16_t>(number);
            f->m_comment = comment;
            f->m_posX = 10;
            f->m_posY = static_cast<uint16_t>(10 * number++);
            f->UpdateRecordLength();
            picture->VFelder()->AddChild(f);
        }
        picture->VFelder()->ChildChanged(nullptr);  // sorts: the comments first
    }
    std::vector<std::string> Comments() const
    {
        std::vector<std::string> out;
        for (CNode* n : picture->VFelder()->m_children) out.push_back(static_cast<CVFeld*>(n)->m_comment);
        return out;
    }

    std::unique_ptr<CProjekt> root;
    CTextliste* texts = nullptr;
    CBild* picture = nullptr;
};

// Two of the three texts contain "Pumpe", so Apply returns 2. A second Apply on the same plan
// returns 0 because its work is already done.
TEST_F(ListTextReplaceTest, ReplacesEveryHitOfTheListAndCountsChangedEntries)
{
    CListTextReplace plan(*texts, "Motor", Replace("Pumpe", "Motor"));
    ASSERT_FALSE(plan.Refused());
    EXPECT_EQ(plan.Apply(), 2);
    EXPECT_EQ(Texts(*texts), (std::vector<std::string> {"Motor 1 steht", "Ventil offen", "Motor 2 steht, Motor 1 laeuft"}));
    EXPECT_EQ(plan.Apply(), 0);  // done once

    // A hit whose text stays the same is no change.
    CListTextReplace same(*texts, "Ventil", Replace("Ventil", "Ventil"));
    EXPECT_EQ(same.Apply(), 0);
}

TEST_F(ListTextReplaceTest, ReplacesOnlyTheCommentsOfVFields)
{
    picture->m_modified = 0;
    CListTextReplace plan(*picture->VFelder(), "Motor", Replace("Pumpe", "Motor"));
    ASSERT_FALSE(plan.Refused());
    // Only "Pumpe Nord" has a hit. The sorted order puts the comment fields first and the tag
    // field last, which is the order the expected vector follows.
    EXPECT_EQ(plan.Apply(), 1);
    EXPECT_EQ(Comments(), (std::vector<std::string> {"Motor Nord", "Kessel", ""}));
    EXPECT_TRUE(picture->m_modified);
    // An empty find would match the field without a comment: it has no text to replace.
    CListTextReplace empty(*picture->VFelder(), "x", [](const std::string& t) { return std::optional(t + "x"); });
    EXPECT_FALSE(empty.Refused());
    EXPECT_EQ(empty.Apply(), 2);
    EXPECT_EQ(Comments(), (std::vector<std::string> {"Motor Nordx", "Kesselx", ""}));
}

// One entry that its dialog would refuse stops the whole replacement: the
// message names its row, and no entry changes, those before it neither.
TEST_F(ListTextReplaceTest, ARefusedEntryLeavesEveryEntryAsItWas)
{
    const std::vector<std::string> before = Texts(*texts);
    struct Case {
        const char* what;
        std::string replacement;
        std::string messageStart;
        bool utf8;
    };
    // Replacing "Pumpe" (5 characters) by 36 characters turns row 1's 13 characters into 44, which
    // passes. Row 3's 29 characters become 29 - 10 + 72 = 91, above 80, so the message must start
    // with "Zeile 3: ".
    const Case cases[] = {
        // The third text holds "Pumpe" twice: 80 characters are exceeded there only.
        {"too long in row 3", std::string(36, 'M'), "Zeile 3: ", false},
        {"a character the module cannot show", "Pumpe \xCE\xA9", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CListTextReplace plan(*texts, c.replacement, Replace("Pumpe", c.replacement));
        EXPECT_TRUE(plan.Refused());
        EXPECT_EQ(plan.MessageIsUtf8(), c.utf8);
        EXPECT_FALSE(plan.Message().empty());
        // rfind with position 0 can only match at the start, so this tests that the message begins
        // with the expected prefix.
        EXPECT_EQ(plan.Message().rfind(c.messageStart, 0), 0u) << plan.Message();
        EXPECT_EQ(plan.Apply(), 0);
        EXPECT_EQ(Texts(*texts), before);
    }
}

// The bar list holds no typed texts, so it is not offered. A plan built for it anyway is not
// refused and changes nothing.
TEST_F(ListTextReplaceTest, OnlyListsWithTypedTextsTakeAReplacement)
{
    EXPECT_TRUE(CanReplaceInList(texts));
    EXPECT_TRUE(CanReplaceInList(picture->VFelder()));
    EXPECT_FALSE(CanReplaceInList(picture->Balken()));
    EXPECT_FALSE(CanReplaceInList(nullptr));
    CListTextReplace none(*picture->Balken(), "x", Replace("a", "x"));
    EXPECT_FALSE(none.Refused());
    EXPECT_EQ(none.Apply(), 0);
}
