// user-symbol: user symbols that ASYM does not define.
#include "CheckFixture.h"

#include "pictures/EinzelSymbol.h"
#include "pictures/EinzelSymbolListe.h"
#include "pictures/GSymbol.h"

namespace {
// withTables says whether symbol tables are added before the build; build gets the first undefined
// user symbol, 0 when there are no tables.
struct Case {
    const char* what;
    bool withTables;
    // Gets the first user symbol number that ASYM does not define.
    void (*build)(CheckFixture& f, int undefined);
    std::vector<ExpectedFinding> expected;
};

// With tables, 128 is a defined user symbol and 5 a fixed one, so neither is reported.
const Case kCases[] = {
    {"defined user symbol and a fixed one", true,
     [](CheckFixture& f, int) {
         CBild* b = f.NewPicture(*f.root, "TST");
         CheckFixture::AddSymbol(*b, 128);
         CheckFixture::AddSymbol(*b, 5, 30);
     },
     {}},
    {"a support point names an undefined symbol on purpose", true,
     [](CheckFixture& f, int) { CheckFixture::AddSymbol(*f.NewPicture(*f.root, "TST"), 250); }, {}},
    {"a plain symbol showing an undefined user symbol", true,
     [](CheckFixture& f, int undefined) { CheckFixture::AddSymbol(*f.NewPicture(*f.root, "TST"), undefined); },
     {{CheckSeverity::Fehler, "Bilder/BTST/2/1", "nicht definiert"}}},
    {"symbol with work functions showing an undefined symbol", true,
     [](CheckFixture& f, int undefined) {
         CBild* b = f.NewPicture(*f.root, "TST");
         f.NewGroup(*f.root, "ABC");
         CSymbol* s = CheckFixture::AddSymbol(*b, undefined);
         // The symbol and its second work function both show the undefined number, giving two
         // findings, on the symbol and on work function 2; the one with 128 gives none.
         CheckFixture::AddWorkFunction(*s, "ABC", "", 128);
         CheckFixture::AddWorkFunction(*s, "ABC", "", undefined);
     },
     {{CheckSeverity::Fehler, "Bilder/BTST/2/1", "nicht definiert"},
      {CheckSeverity::Fehler, "Bilder/BTST/2/1/2", "nicht definiert"}}},
    {"single symbol of a G-symbol", true,
     [](CheckFixture& f, int undefined) {
         CBild* b = f.NewPicture(*f.root, "TST");
         // A G-symbol built by hand: two singles with 128 and the undefined number, then a
         // character single with the undefined number; only the second single is reported, so a
         // single with m_character set is not checked as a symbol.
         auto* g = new CGSymbol(b->GSymbole());
         b->GSymbole()->AddChild(g);
         for (int n : {128, undefined}) {
             auto* s = new CEinzelSymbol(g->Singles());
             s->m_symbolNumber = static_cast<uint8_t>(n);
             g->Singles()->AddChild(s);
         }
         auto* character = new CEinzelSymbol(g->Singles());
         character->m_character = 'A';
         character->m_symbolNumber = static_cast<uint8_t>(undefined);
         g->Singles()->AddChild(character);
         g->UpdateRecordLength();
     },
     {{CheckSeverity::Fehler, "Bilder/BTST/3/1/Einzelsymbole/2", "nicht definiert"}}},
    {"no user symbol table at all", false,
     [](CheckFixture& f, int) {
         f.NewGroup(*f.root, "ABC");
         // With no tables, user symbol 130 in a work function is an error on the work function
         // path, saying the table is missing.
         CheckFixture::AddWorkFunction(*CheckFixture::AddSymbol(*f.NewPicture(*f.root, "TST"), 1), "ABC", "", 130);
     },
     {{CheckSeverity::Fehler, "Bilder/BTST/2/1/1", "keine Anwender-Symboltabelle"}}},
};

class UserSymbolRule : public CheckFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(UserSymbolRule, FindsUndefinedUserSymbols)
{
    const Case& c = GetParam();
    // undefined is 128 plus the user symbol count: with 20 user symbols it is 148; the asserts
    // keep at least one defined and the number below 256, so it fits the uint8_t casts.
    int undefined = 0;
    if (c.withTables) {
        AddSymbolTables();
        undefined = 128 + UserSymbolCount();
        ASSERT_GT(UserSymbolCount(), 0);
        ASSERT_LT(undefined, 256);
    }
    c.build(*this, undefined);
    ExpectFindings(Check({"user-symbol"}), c.expected, c.what);
}

INSTANTIATE_TEST_SUITE_P(Cases, UserSymbolRule, ::testing::ValuesIn(kCases));
}  // namespace
