// The window dialog rules, run without a window.
#include <gtest/gtest.h>

#include "pictures/rules/FensterRules.h"

namespace {
std::string Range(long lo, long hi)
{
    return "Geben Sie bitte eine ganze Zahl zwischen " + std::to_string(lo) + " und " + std::to_string(hi) + " ein.";
}
}  // namespace

TEST(FensterRules, CharactersAndLinesBecomePixels)
{
    FensterValues v;
    v.width = 120;
    v.height = 40;
    v.displayType = 2;
    FensterForm f = FensterFormFrom(v);
    // One character is six pixels wide and one line eight pixels high, so 120 / 6 = 20 and 40 / 8
    // = 5.
    EXPECT_EQ(f.width, "20");
    EXPECT_EQ(f.height, "5");
    // Display type 2 does not use the text colours, while type 0 does.
    EXPECT_FALSE(FensterUsesTextColours(f.displayType));
    EXPECT_TRUE(FensterUsesTextColours(0));

    f.sizeY = "2";
    f.posY = "100";
    f.width = "80";
    f.height = "25";
    f.maxMessages = "50";
    f.displayType = 0;
    f.textForeground = 6;
    FensterValues out;
    // OK turns 80 characters into 80 * 6 = 480 pixels and 25 lines into 25 * 8 = 200.
    ASSERT_TRUE(CheckFensterForm(f, v, out).ok);
    EXPECT_EQ(out.width, 480);
    EXPECT_EQ(out.height, 200);
    EXPECT_EQ(out.posY, 100);  // the file's adjustment is the window's business
    EXPECT_EQ(out.sizeY, 2);
    EXPECT_EQ(out.maxMessages, 50);
    EXPECT_EQ(out.displayType, 0);
    EXPECT_EQ(out.textForeground, 6);
}

TEST(FensterRules, RangeChecksInControlOrder)
{
    // Each case sets one field, through the member pointer, on an otherwise valid form built from
    // default values.
    struct Case {
        std::string FensterForm::*field;
        std::string text;
        int control;
        std::string message;
    } cases[] = {
        {&FensterForm::posX, "0", winctl::PosX, Range(1, 512)},
        {&FensterForm::posY, "1000", winctl::PosY, Range(1, 999)},
        {&FensterForm::sizeX, "17", winctl::SizeX, Range(1, 16)},
        {&FensterForm::sizeY, "0", winctl::SizeY, Range(1, 16)},
        {&FensterForm::width, "81", winctl::Width, Range(1, 80)},
        {&FensterForm::width, "0", winctl::Width, Range(1, 80)},
        {&FensterForm::height, "26", winctl::Height, Range(1, 25)},
        {&FensterForm::maxMessages, "51", winctl::MaxMessages, Range(0, 50)},
    };
    FensterValues v;
    for (const Case& c : cases) {
        FensterForm f = FensterFormFrom(v);
        f.*c.field = c.text;
        FensterValues out;
        DialogCheck check = CheckFensterForm(f, v, out);
        EXPECT_FALSE(check.ok) << c.text;
        EXPECT_EQ(check.control, c.control) << c.text;
        EXPECT_EQ(check.message, c.message) << c.text;
        // A refused form leaves out equal to the values passed in.
        EXPECT_EQ(out, v) << c.text;
    }
}

TEST(FensterRules, PreviewOnlyForSizesTheModuleTakes)
{
    FensterValues v;
    // Preview checks pixel sizes rather than the OK ranges: 85 characters, 510 pixels, are sent
    // although OK allows only 80, while 86 give 516 and are not; heights up to 64 lines, 512
    // pixels, are sent; a size X of 17 or an empty height stops the preview.
    struct Case {
        std::string sizeX, width, height;
        bool sent;
        int widthPixels, heightPixels;
    } cases[] = {
        {"1", "80", "25", true, 480, 200},
        {"16", "1", "1", true, 6, 8},
        {"17", "10", "10", false, 0, 0},
        {"1", "85", "10", true, 510, 80},   // 510 pixels: still below 511
        {"1", "86", "10", false, 0, 0},     // 516 pixels
        {"1", "10", "63", true, 60, 504},   // 504: the last height below 505
        {"1", "10", "64", true, 60, 512},   // exactly 512
        {"1", "10", "65", false, 0, 0},
        {"1", "10", "", false, 0, 0},
    };
    for (const Case& c : cases) {
        FensterForm f = FensterFormFrom(v);
        f.sizeX = c.sizeX;
        f.width = c.width;
        f.height = c.height;
        FensterValues out;
        EXPECT_EQ(FensterPreview(f, v, out), c.sent) << c.width << "x" << c.height;
        if (c.sent) {
            EXPECT_EQ(out.width, c.widthPixels);
            EXPECT_EQ(out.height, c.heightPixels);
        }
    }
}
