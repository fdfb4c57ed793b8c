// The checks of the picture dialog, run without a window, against a project
// that holds a picture file.
#include "core/texts/TextsFixture.h"
#include "pictures/rules/BildRules.h"

TEST_F(TextsFixture, PictureDialogChecksIdentifierAndDesignation)
{
    // Puts one picture file into the project, so that the identifier ANL is taken.
    dir.Write("BANL.920", std::vector<uint8_t> {2, 0, 0});
    auto root = OpenRoot();
    CCategory* pictures = root->GetCategory(NT_CAT_BILDER);
    CNode* self = pictures->FindByBaseName("BANL");  // null while no picture kind is registered
    // Each case checks one form against the pictures category; the identifier is compared without
    // regard to case, so "anl" collides with ANL, and the background 1..8 is checked before the
    // identifier.
    struct Case {
        const char* what;
        BildForm form;
        const CNode* self;
        int control;
        std::string message;
    } cases[] = {
        {"lower case is stored upper case", {"ab1", "8", "Übersicht"}, nullptr, 0, ""},
        {"full stop", {"A.B", "1", ""}, nullptr, bildctl::Identifier,
         "Fehler 92: Listen-Kennung oder -Name enthalten \nein oder mehrere unzul\xE4ssige Zeichen.."},
        {"two characters", {"AB", "1", ""}, nullptr, bildctl::Identifier,
         "Fehler 9: Die Listen-Kennung  mu\xDF 3 Zeichen lang sein."},
        {"taken by another picture", {"anl", "1", ""}, nullptr, bildctl::Identifier,
         "Fehler 8: Listen-Kennung bereits vorhanden."},
        {"colour 0", {"XYZ", "0", ""}, nullptr, bildctl::Background,
         "Geben Sie bitte eine ganze Zahl zwischen 1 und 8 ein."},
        {"colour 9 is checked before the identifier", {"A.B", "9", ""}, nullptr, bildctl::Background, ""},
        {"33 characters", {"XYZ", "1", std::string(33, 'd')}, nullptr, bildctl::Designation,
         "Geben Sie bitte nicht mehr als 32 Zeichen ein."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DialogCheck check = CheckBildForm(c.form, pictures, c.self);
        EXPECT_EQ(check.ok, c.control == 0);
        EXPECT_EQ(check.control, c.control);
        if (!c.message.empty()) {
            EXPECT_EQ(check.message, c.message);
        }
    }
    // The own-identifier case can run only when FindByBaseName found the node.
    if (self) {
        // The picture keeps its own identifier.
        EXPECT_TRUE(CheckBildForm({"ANL", "1", ""}, pictures, self).ok);
    }
    BildForm f {"ab1", "4", "Kl\xE4rwerk"};
    EXPECT_EQ(BildIdentifierOf(f), "AB1");
    // The background is stored one lower than typed, "4" as 3.
    EXPECT_EQ(BildBackgroundOf(f), 3);
    // The designation is padded with spaces to 32 characters: eight bytes of text plus 24 spaces.
    EXPECT_EQ(BildDesignationOf(f, false), "Kl\xE4rwerk" + std::string(24, ' '));
}
