// The demo plant's pictures as a new user finds them: read back from their
// files, every element holds values its dialog accepts unchanged, every
// pattern it names exists, and every text group and list it links exists.
#include "PictureFixture.h"
#include "pictures/PicturesDemo.h"
#include "pictures/rules/ElementRanges.h"
#include "pictures/rules/FensterElementValues.h"
#include "pictures/rules/FensterRules.h"
#include "pictures/rules/SymbolElementValues.h"
#include "pictures/rules/SymbolRules.h"
#include "symbols/AnwenderSymboltabelle.h"
#include "symbols/SymbolsDemo.h"
#include "symbols/SymbolsRegistration.h"
#include "texts/Textliste.h"
#include "texts/TextsDemo.h"

namespace {
// The highest data word an element may reach; it is the limit passed to the symbol dialog check
// and the bound for each last DW checked below.
constexpr unsigned kMaxDw = 2047;

// Builds the demo plant in a first project, then reopens it, so every check reads what was written
// to the files and not objects still in memory.
class DemoPictures : public PictureFixture {
protected:
    void SetUp() override
    {
        PictureFixture::SetUp();
        // The symbol list kinds are registered before any project is opened, because the demo
        // symbols and the symbol tables looked up below are lists of those kinds.
        RegisterSymbolListKinds();
        {
            auto root = OpenRoot();
            std::string failed;
            ASSERT_TRUE(AddDemoTexts(*root, failed)) << failed;
            // The symbol demo reads its pattern resources from the source tree, so this setup
            // needs PX920_SOURCE_DIR to point at it.
            ASSERT_TRUE(AddDemoSymbols(*root, std::string(PX920_SOURCE_DIR) + "/resources/920/", failed)) << failed;
            ASSERT_TRUE(AddDemoPictures(*root, failed)) << failed;
        }
        // The reopened root is kept in the member so that the pictures, the table and the text
        // groups looked up later stay alive for the whole test.
        root = OpenRoot();
        table = static_cast<CAnwenderSymboltabelle*>(root->FindFixedList(NT_USER_SYMBOLS));
        // The user symbol table must be loaded before PatternExists asks whether a user pattern is
        // empty.
        ASSERT_TRUE(table && table->Load());
        ASSERT_TRUE(root->FindFixedList(NT_FIXED_SYMBOLS));
        // Only these two demo pictures are checked. A failed load stops the setup and names the
        // base name.
        for (const char* base : {"BANL", "BBB1"}) {
            CBild* b = Picture(*root, base);
            ASSERT_TRUE(b && b->Load()) << base;
            pictures.push_back(b);
        }
        // Messages from loading are dropped, so a test that compares ui.texts sees only what its
        // own calls report.
        ui.texts.clear();
    }

    // A pattern number names a fixed pattern or a defined, non-empty user pattern.
    bool PatternExists(int number) const { return number < kFirstUserSymbolNumber || !table->IsSymbolEmpty(number); }

    // The text group "T" + group and, unless list is empty, its list.
    ::testing::AssertionResult Linked(const std::string& group, const std::string& list)
    {
        // A group is found as "T" plus its three-character identifier. The group is loaded before
        // its lists are searched.
        CTextgruppe* g = Group(*root, "T" + group);
        if (!g || !g->Load()) return ::testing::AssertionFailure() << "no text group T" << group;
        if (!list.empty() && !g->FindList(list)) return ::testing::AssertionFailure() << "no list " << list << " in T" << group;
        return ::testing::AssertionSuccess();
    }

    std::unique_ptr<CProjekt> root;
    CAnwenderSymboltabelle* table = nullptr;
    std::vector<CBild*> pictures;
};

// Both bounds are inclusive, so InRange(5, 5, 5) holds.
bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }
}  // namespace

TEST_F(DemoPictures, SymbolsPassTheirDialogUnchangedAndNameExistingPatterns)
{
    // visible feeds the form and the dialog check; defined is used only for the user-pattern
    // notice.
    SymbolPatternTest visible = VisiblePatternTest(table);
    SymbolPatternTest defined = DefinedPatternTest(table);
    int indirect = 0, user = 0, curves = 0;
    for (CBild* b : pictures) {
        for (int i = 0; i < b->Symbole()->GetChildCount(); ++i) {
            const CSymbol& s = *b->Symbole()->At(i);
            std::string where = b->GetBaseName() + " S" + std::to_string(s.m_number);
            SymbolValues before = SymbolValuesOf(s);
            bool repaired = false;
            // repaired is set when the stored values had to be changed to fit the form. A demo
            // symbol must fit as it is.
            SymbolForm form = SymbolFormFrom(before, visible, repaired);
            EXPECT_FALSE(repaired) << where;
            SymbolValues after;
            // The dialog check, run on the untouched form, must accept it and give back exactly
            // the values read from the file.
            DialogCheck check = CheckSymbolForm(form, kMaxDw, before, visible, after);
            EXPECT_TRUE(check.ok) << where << ": " << check.message;
            EXPECT_EQ(after, before) << where;
            EXPECT_FALSE(SymbolNeedsUserPatternNotice(before, visible, defined)) << where;
            SymbolKind kind = s.Kind();
            // Exchange symbols and support symbols are not held to an existing pattern here; only
            // plain, non-exchange ones are.
            if (kind == SymbolKind::plain && !s.m_exchange) {
                EXPECT_TRUE(PatternExists(s.m_symbolNumber)) << where;
            }
            if (s.m_symbolNumber >= kFirstUserSymbolNumber && kind == SymbolKind::plain) ++user;
            if (kind == SymbolKind::curveSupport) {
                ++curves;
                // A curve support symbol must use at least one data word, and its last one must
                // not pass kMaxDw.
                EXPECT_GT(s.DataWords(kind), 0) << where;
                EXPECT_LE(s.LastDw(kind), static_cast<int>(kMaxDw)) << where;
            }
            if (s.GetChildCount() > 0) {
                ++indirect;
                // A symbol with work functions is indirect and must not be dynamic.
                EXPECT_FALSE(s.IsDynamic()) << where;
                EXPECT_LE(s.GetChildCount(), pic::kMaxBearbeitungsfunktionen) << where;
                for (int k = 0; k < s.GetChildCount(); ++k) {
                    const CBearbeitungsfunktion& f = *s.Bearbeitungsfunktion(k);
                    EXPECT_TRUE(f.m_symbolContext) << where;
                    EXPECT_LE(f.m_priority, 7) << where;
                    // Each work function must name an existing pattern and a text group with a
                    // list. Unlike a window link, a work function's list may not be empty.
                    EXPECT_TRUE(PatternExists(f.m_symbolNumber)) << where << " work function " << k + 1;
                    EXPECT_TRUE(Linked(f.m_textGroup, f.m_textList)) << where << " work function " << k + 1;
                    EXPECT_FALSE(f.m_textList.empty()) << where;
                }
            }
        }
    }
    // What the demo shows of symbols: user patterns driven by text lists, and a curve.
    EXPECT_GE(indirect, 2);
    EXPECT_GE(user, 2);
    // Exactly one curve support symbol is expected across both pictures, not merely at least one.
    EXPECT_EQ(curves, 1);
}

TEST_F(DemoPictures, GSymbolsKeepTheSingleSymbolDialogRangesAndLimits)
{
    int characters = 0, patterns = 0, indirect = 0;
    for (CBild* b : pictures) {
        for (int i = 0; i < b->GSymbole()->GetChildCount(); ++i) {
            const CGSymbol& g = *b->GSymbole()->At(i);
            std::string where = b->GetBaseName() + " GS" + std::to_string(g.m_number);
            CEinzelSymbolListe& singles = *g.Singles();
            // ASSERT ends the whole test at the first G-symbol without singles.
            ASSERT_GT(singles.GetChildCount(), 0) << where;
            EXPECT_LE(singles.GetChildCount(), pic::kMaxSingleSymbols) << where;
            // A G-symbol may be dynamic or have work functions, but not both.
            EXPECT_FALSE(g.IsDynamic() && g.GetChildCount() > 0) << where;
            if (g.IsDynamic()) {
                EXPECT_TRUE(InRange(g.m_db, picrange::kMinDb, picrange::kMaxDb)) << where;
                EXPECT_LE(g.LastDw(), static_cast<int>(kMaxDw)) << where;
            }
            for (int k = 0; k < singles.GetChildCount(); ++k) {
                const CEinzelSymbol& e = *singles.At(k);
                std::string single = where + " single " + std::to_string(k + 1);
                EXPECT_TRUE(InRange(e.m_posX, picrange::kMinPos, picrange::kMaxPosX)) << single;
                EXPECT_TRUE(InRange(e.m_posY, picrange::kMinPos, picrange::kMaxPosY)) << single;
                EXPECT_TRUE(InRange(e.m_sizeX, picrange::kMinSize, picrange::kMaxSize)) << single;
                EXPECT_TRUE(InRange(e.m_sizeY, picrange::kMinSize, picrange::kMaxSize)) << single;
                EXPECT_LT(e.m_foreground, picrange::kColourCount) << single;
                EXPECT_LT(e.m_background, picrange::kColourCount) << single;
                EXPECT_FALSE(e.m_attribute) << single;  // the editor never sets it
                // A single shows either a pattern, which must exist, or a character, whose symbol
                // number stays 0.
                if (e.IsPattern()) {
                    ++patterns;
                    EXPECT_TRUE(PatternExists(e.m_symbolNumber)) << single;
                } else {
                    ++characters;
                    EXPECT_EQ(e.m_symbolNumber, 0) << single;
                }
            }
            for (int k = 0; k < g.GetChildCount(); ++k) {
                ++indirect;
                const CBearbeitungsfunktion& f = *g.Bearbeitungsfunktion(k);
                // Work functions of a G-symbol carry no symbol context, the opposite of those on a
                // symbol.
                EXPECT_FALSE(f.m_symbolContext) << where;
                EXPECT_TRUE(Linked(f.m_textGroup, f.m_textList)) << where << " work function " << k + 1;
            }
        }
    }
    EXPECT_GE(patterns, 3);
    EXPECT_GE(characters, 2);
    EXPECT_GE(indirect, 1);
}

TEST_F(DemoPictures, WindowsPassTheirDialogAndTheirLinksFindTheirNames)
{
    int links = 0;
    for (CBild* b : pictures) {
        for (int i = 0; i < b->Fenster()->GetChildCount(); ++i) {
            CFenster& w = *b->Fenster()->At(i);
            std::string where = b->GetBaseName() + " F" + std::to_string(w.m_number);
            FensterValues before = FensterValuesOf(w);
            FensterValues after;
            DialogCheck check = CheckFensterForm(FensterFormFrom(before), before, after);
            EXPECT_TRUE(check.ok) << where << ": " << check.message;
            EXPECT_EQ(after, before) << where;
            EXPECT_LE(w.GetChildCount(), pic::kMaxTextLinks) << where;
            // Showing the links looks up their names: nothing is reported missing.
            ASSERT_TRUE(w.Load()) << where;
            for (int k = 0; k < w.GetChildCount(); ++k) {
                ++links;
                const CTextgruppenLink& l = *w.Link(k);
                EXPECT_TRUE(Linked(l.m_textGroup, l.m_textList)) << where << " link " << k + 1;
                EXPECT_FALSE(l.m_groupName.empty()) << where << " link " << k + 1;
                // A link has a list name exactly when it names a list.
                EXPECT_EQ(l.m_listName.empty(), l.m_textList.empty()) << where << " link " << k + 1;
            }
        }
    }
    EXPECT_EQ(ui.texts, std::vector<std::string>());
    EXPECT_GE(links, 2);
}
