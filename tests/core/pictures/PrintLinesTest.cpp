// The printout lines of the elements: fixed-width cells, labels cut to their width.
#include "PictureFixture.h"

TEST(PicturePrintLines, VFeldDataFieldAndCommentField)
{
    CVFeld f(nullptr);
    f.m_number = 3;
    f.m_fieldType = VFT_EIN_AUSGABE;
    f.m_dataType = VDT_FESTPUNKT;
    f.m_digits = 6;
    f.m_decimals = 2;
    f.m_db = 7;
    f.m_firstDw = 10;
    f.m_posX = 40;
    f.m_foreground = 6;
    f.m_keySwitch = true;
    EXPECT_EQ(f.GetPrintLineCount(), 5);
    EXPECT_EQ(f.GetPrintLine(0), " Nummer         3                 Position X  40     Kursiv     Nein    Schl\xFCssels Ja     ");
    EXPECT_EQ(f.GetPrintLine(2), " Vordergrund    Farbe 7           Gr\xF6\xDF" "e X     1      Erstes DW   10     Stellenzahl 6     ");
    EXPECT_EQ(f.GetPrintLine(3).substr(71), " Nachkommast 2     ");
    EXPECT_EQ(f.GetPrintLine(4), " DataTyp        Festpunkt         Daten\xFC" "berg BCD     Mu\xDF-Feld   Nein                      ");
    f.m_fieldType = VFT_KOMMENTAR;
    f.m_comment = "Zulauf";
    EXPECT_EQ(f.GetPrintLine(4), " Kommentar      Zulauf" + std::string(74, ' '));
    // A field without data words prints empty cells where the data cells are.
    EXPECT_EQ(f.GetPrintLine(1).substr(52), std::string(38, ' '));
}

TEST(PicturePrintLines, BarZonesOfBothSides)
{
    CBalken b(nullptr);
    b.m_direction = BR_HORIZONTAL;
    b.m_positive.count = 2;
    b.m_positive.colours = {2, 4};
    b.m_positive.percents = {70, 100};
    b.m_negative.count = 1;
    b.m_negative.colours = {5};
    EXPECT_EQ(b.GetPrintLineCount(), 10);
    std::string line2 = b.GetPrintLine(2);
    EXPECT_EQ(line2.substr(52), " 70 %   Farbe 3     100%   Farbe 6    ");
    EXPECT_EQ(b.GetPrintLine(3).substr(52), " 100%   Farbe 5    " + std::string(19, ' '));
    EXPECT_EQ(b.GetPrintLine(0).substr(52), " PositivRichtung    NegativRichtung   ");
    b.m_direction = BR_OBEN;
    EXPECT_EQ(b.GetPrintLine(2).substr(71), std::string(19, ' '));
}
