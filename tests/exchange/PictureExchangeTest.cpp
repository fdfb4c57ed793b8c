// Pictures as documents: every element kind round-trips to the same file
// bytes, and documents no dialog could produce are refused with their path.
#include <functional>

#include "ExchangeFixture.h"
#include "PictureExchange.h"
#include "ProjectDiff.h"
#include "pictures/Bild.h"
#include "pictures/EinzelSymbolListe.h"
#include "pictures/GSymbolListe.h"
#include "pictures/PicturesDemo.h"
#include "pictures/VFeldListe.h"
#include "symbols/AnwenderSymboltabelle.h"
#include "symbols/SymbolEintrag.h"
#include "symbols/SymbolsRegistration.h"

namespace {
using Bytes = std::vector<uint8_t>;

// A picture file with a record of every kind, in the order the program
// writes them: V-fields (data field, comment with an escape, clock), symbols
// (static with a work function, dynamic), windows (links with and without a
// text list), G-symbols (three single symbols, relative positions), bars
// (static, and "vertikal" with negative zones), then links and work functions.
Bytes EveryKindPicture(const std::string& project)
{
    Bytes v = {2, 0, 0};
    v.push_back(static_cast<uint8_t>(project.size() + 1));
    AppendText(v, project);
    AppendText(v, "ALL");
    v.push_back(33);
    AppendText(v, PadRight("Alle Elemente", 32));
    v.push_back(5);
    Append(v, {134, 17, 0, 1, 0, 0x44, 10, 0, 20, 0, 0x51, 0x12, 0x85, 0x42, 7, 10, 0});
    Append(v, {134, 22, 0, 1, 0, 0x50, 30, 0, 40, 0, 0x08, 0x00, 0x00, 'P', 'u', 'm', 'p', 'e', 27, 5, 0, 0});
    Append(v, {134, 13, 0, 1, 0, 0xA0, 70, 0, 80, 0, 0x3F, 0x11, 0x00});
    Append(v, {131, 13, 0, 0x14, 1, 0, 5, 100, 0, 110, 0, 0x0A, 0x23});
    Append(v, {131, 14, 0, 0x27, 2, 0, 120, 0, 130, 0, 0x11, 3, 40, 0});
    Append(v, {133, 18, 0, 1, 0, 120, 0, 40, 0, 5, 0, 200, 0, 0x0A, 0x12, 0, 5, 0x2C});
    Append(v, {130, 28, 0, 0x10, 1, 0, 'A', 100, 0, 50, 0, 0x0A, 0x11, 0x83, 130, 8, 0, 0, 0, 0x13, 0x22,
               'B', 0, 0, 10, 0, 0x4A, 0x11});
    Append(v, {137, 20, 0, 1, 0, 0x00, 10, 0, 200, 0, 0x01, 12, 100, 0, 4, 3, 2, 30, 3, 60});
    Append(v, {137, 25, 0, 2, 0, 0x82, 40, 0, 220, 0, 0x00, 8, 5, 30, 0, 200, 0, 0xE8, 0x03, 1, 2, 2, 50, 6, 1});
    Append(v, {23, 18, 0, 1, 0, 2, 'T', '0', '1', 'L', '0', '1', 'T', '0', '2', 0, 0, 0});
    Append(v, {24, 16, 0, 131, 1, 0, 1, 'T', '0', '1', 'L', '0', '2', 7, 200, 0x1A});
    v[1] = static_cast<uint8_t>(v.size() & 0xFF);
    v[2] = static_cast<uint8_t>(v.size() >> 8);
    return v;
}

class PictureExchange : public ExchangeFixture {
protected:
    void ExpectRoundTrip(const TempDir& src)
    {
        std::string name;
        auto sources = ExportAll(src.path(), false, &name);
        TempDir fresh;
        Import(fresh.path(), name, sources, false);
        auto expected = Files(src);
        auto actual = Files(fresh);
        ASSERT_EQ(actual.size(), expected.size());
        for (const auto& [file, bytes] : expected) EXPECT_EQ(actual[file], bytes) << file;
    }
    // The document of BALL in a project holding EveryKindPicture.
    Json EveryKindDocument(const TempDir& dir)
    {
        NewProject(dir);
        dir.Write("BALL.920", EveryKindPicture(ProjectName()));
        CProjekt root(dir.path());
        root.Load();
        CFileList* b = CListExchange::FindList(root, "BALL");
        EXPECT_NE(b, nullptr);
        return b ? CListExchange::Export(*b, false) : Json();
    }
};
}  // namespace

TEST_F(PictureExchange, EveryRecordKindRoundTripsByteForByte)
{
    TempDir src;
    Json doc = EveryKindDocument(src);
    // Readable fields, in the units of the dialogs.
    EXPECT_EQ(doc["kind"], "picture");
    EXPECT_EQ(doc["background"], 6);
    EXPECT_EQ(doc["vfields"][0]["type"], "Ausgabefeld");
    EXPECT_EQ(doc["vfields"][0]["dataType"], "Festpunkt");
    EXPECT_EQ(doc["vfields"][0]["digits"], 6);
    EXPECT_EQ(doc["vfields"][0]["decimals"], 2);
    EXPECT_EQ(doc["vfields"][0]["transfer"], "Dual");
    EXPECT_EQ(doc["vfields"][1]["comment"], "Pumpe@005");
    EXPECT_EQ(doc["vfields"][1]["sizeX"], 16);
    EXPECT_EQ(doc["symbols"][0]["workFunctions"][0]["priority"], 8);
    EXPECT_EQ(doc["windows"][0]["links"][1]["textList"], "");
    EXPECT_EQ(doc["gsymbols"][0]["singles"][1]["x"], 108);
    EXPECT_EQ(doc["gsymbols"][0]["singles"][2]["attribute"], true);
    EXPECT_EQ(doc["bars"][1]["direction"], "vertikal");
    EXPECT_EQ(doc["bars"][0]["zones"][1]["percent"], 60);
    ExpectRoundTrip(src);
}

TEST_F(PictureExchange, DemoPicturesRoundTrip)
{
    TempDir src;
    BuildDemo(src);
    {
        CProjekt root(src.path(), "920");
        root.Load();
        std::string failed;
        ASSERT_TRUE(AddDemoPictures(root, failed)) << failed;
    }
    ExpectRoundTrip(src);
}

namespace {
// A symbol with a number of the support-point range; background is the
// document's colour number (the stored code plus 1).
Json SupportPoint(int symbol, bool shift, int background, int sizeY)
{
    Json s = Json::parse(R"({"number": 3, "exchange": false, "colourMode": 1, "x": 30, "y": 40,
        "sizePresent": true, "sizeX": 1, "foreground": 2, "workFunctions": []})");
    s["symbol"] = symbol;
    s["shift"] = shift;
    s["background"] = background;
    s["sizeY"] = sizeY;
    if (shift) {
        s["db"] = 12;
        s["firstDw"] = 20;
    }
    return s;
}
}  // namespace

TEST_F(PictureExchange, DocumentsNoDialogCouldProduceAreRefused)
{
    TempDir src;
    const Json good = EveryKindDocument(src);
    struct Case {
        const char* what;
        std::function<void(Json&)> change;
        const char* path;
        const char* message;  // part of the message (UTF-8)
    };
    const Case cases[] = {
        {"identifier with a full stop", [](Json& d) { d["identifier"] = "A.B"; }, "identifier", "Fehler 92"},
        {"identifier of two characters", [](Json& d) { d["identifier"] = "AB"; }, "identifier", "Fehler 9:"},
        {"V-field at x 513", [](Json& d) { d["vfields"][0]["x"] = 513; }, "vfields[0].x", "512"},
        {"V-field with 12 digits in Festpunkt dual", [](Json& d) { d["vfields"][0]["digits"] = 12; }, "vfields[0].digits", "9"},
        {"decimals above the digits", [](Json& d) { d["vfields"][0]["decimals"] = 7; }, "vfields[0].decimals", "6"},
        {"unknown field type", [](Json& d) { d["vfields"][0]["type"] = "Anzeigefeld"; }, "vfields[0].type", "Eingabefeld"},
        {"zones not ascending", [](Json& d) { d["bars"][0]["zones"][1]["percent"] = 30; }, "bars[0].zones", "Fehler 84"},
        {"nine zones", [](Json& d) { for (int i = 0; i < 6; ++i) d["bars"][0]["zones"].push_back(d["bars"][0]["zones"][0]); }, "bars[0].zones", "acht"},
        {"window width not in characters", [](Json& d) { d["windows"][0]["widthPixels"] = 100; }, "windows[0].widthPixels", "6"},
        {"link to a two-letter group", [](Json& d) { d["windows"][0]["links"][0]["textGroup"] = "T1"; }, "windows[0].links[0].textGroup", "Fehler 9:"},
        {"eleven work functions", [](Json& d) { for (int i = 0; i < 10; ++i) d["symbols"][0]["workFunctions"].push_back(d["symbols"][0]["workFunctions"][0]); }, "symbols[0].workFunctions", "10"},
        {"misspelt field", [](Json& d) { d["bars"][0]["colour"] = 2; }, "bars[0].colour", "Unbekanntes Feld"},
        {"priority 9", [](Json& d) { d["symbols"][0]["workFunctions"][0]["priority"] = 9; }, "symbols[0].workFunctions[0].priority", "8"},
        {"work function on a symbol with exchange and shift",
         [](Json& d) { d["symbols"][1]["workFunctions"].push_back(d["symbols"][0]["workFunctions"][0]); },
         "symbols[1].workFunctions", "Fehler 82"},
        {"work function on a G-symbol with colour exchange",
         [](Json& d) {
             Json w = d["symbols"][0]["workFunctions"][0];
             w.erase("symbol");
             d["gsymbols"][0]["exchange"] = true;
             d["gsymbols"][0]["workFunctions"].push_back(w);
         },
         "gsymbols[0].workFunctions", "Fehler 82"},
        {"work function without a text list", [](Json& d) { d["symbols"][0]["workFunctions"][0]["textList"] = ""; },
         "symbols[0].workFunctions[0].textList", "Bitte Textgruppe und Textliste"},
        {"single symbol whose character marks a pattern",
         [](Json& d) { d["gsymbols"][0]["singles"][0]["character"] = "\u0192"; },
         "gsymbols[0].singles[0].character", "kennzeichnet ein Symbol"},
        {"33 single symbols",
         [](Json& d) { for (int i = 0; i < 30; ++i) d["gsymbols"][0]["singles"].push_back(d["gsymbols"][0]["singles"][0]); },
         "gsymbols[0].singles", "Maximal 32"},
        {"eleven links",
         [](Json& d) { for (int i = 0; i < 9; ++i) d["windows"][0]["links"].push_back(d["windows"][0]["links"][0]); },
         "windows[0].links", "Maximal 10"},
        {"window of 81 characters", [](Json& d) { d["windows"][0]["widthPixels"] = 486; }, "windows[0].widthPixels", "480"},
        {"bar of 256 pixels width", [](Json& d) { d["bars"][1]["width"] = 256; }, "bars[1].width", "255"},
        {"G-symbol reading DW 0", [](Json& d) { d["gsymbols"][0]["shift"] = true; d["gsymbols"][0]["firstDw"] = 0; },
         "gsymbols[0].firstDw", "1"},
        // Support points (240..255 without a user pattern) always carry
        // "Symbolverschiebung" with DB and DW; the background holds the axes
        // of a curve point or 4 for a scaling point, whose Y size is 1.
        {"curve support point without shift", [](Json& d) { d["symbols"].push_back(SupportPoint(245, false, 4, 4)); },
         "symbols[2].shift", "true"},
        {"curve support point with a background beyond the axes",
         [](Json& d) { d["symbols"].push_back(SupportPoint(245, true, 6, 4)); }, "symbols[2].background", "2"},
        {"scaling support point of Y size 3", [](Json& d) { d["symbols"].push_back(SupportPoint(240, true, 5, 3)); },
         "symbols[2].sizeY", "1"},
        {"scaling support point without shift", [](Json& d) { d["symbols"].push_back(SupportPoint(255, false, 5, 1)); },
         "symbols[2].shift", "true"},
    };
    for (const Case& c : cases) {
        Json doc = good;
        c.change(doc);
        TempDir fresh;
        NewProject(fresh);
        CProjekt root(fresh.path(), "920");
        root.Load();
        ImportContext ctx;
        ctx.root = &root;
        std::string failed;
        try {
            CListExchange::PrepareAll({{"BALL.json", doc}}, ctx, failed);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const CExchangeError& e) {
            std::string text = Cp1252ToUtf8(e.Format());
            EXPECT_NE(text.find(c.path), std::string::npos) << c.what << ": " << text;
            EXPECT_NE(text.find(c.message), std::string::npos) << c.what << ": " << text;
        }
        EXPECT_FALSE(fresh.Exists("BALL.920")) << c.what;
    }
}

// The support-point test asks the project's user table, as the dialog does:
// where it shows a pattern for the number, the symbol is a plain one and
// needs no data words.
TEST_F(PictureExchange, ANumberWithAUserPatternIsAPlainSymbolNotASupportPoint)
{
    RegisterSymbolListKinds();
    TempDir src;
    Json doc = EveryKindDocument(src);
    doc["symbols"].push_back(SupportPoint(245, false, 4, 4));
    for (bool pattern : {true, false}) {
        SCOPED_TRACE(pattern ? "pattern 245 drawn" : "pattern 245 empty");
        TempDir fresh;
        NewProject(fresh);
        {
            CProjekt root(fresh.path(), "920");
            root.Load();
            auto* user = new CAnwenderSymboltabelle(&root, root.MakeFileName("ASYM"));
            user->MakeEmpty();
            user->SetSymbolCount(128);
            if (pattern) user->Symbol(245 - 128)->m_pattern = {0x18, 0x3C, 0x7E, 0x7E, 0x3C, 0x18};
            user->m_valid = 1;
            root.AddChild(user);
            ASSERT_TRUE(user->Save());
        }
        CProjekt root(fresh.path(), "920");
        root.Load();
        ImportContext ctx;
        ctx.root = &root;
        std::string failed;
        try {
            CListExchange::PrepareAll({{"BALL.json", doc}}, ctx, failed);
            EXPECT_TRUE(pattern) << "accepted";
        } catch (const CExchangeError& e) {
            EXPECT_FALSE(pattern) << Cp1252ToUtf8(e.Format());
            EXPECT_EQ(e.Path(), "symbols[2].shift");
        }
    }
}

TEST_F(PictureExchange, TooLargePictureIsRefusedWith98)
{
    TempDir src;
    Json doc = EveryKindDocument(src);
    Json comment = doc["vfields"][1];
    comment["comment"] = std::string(80, 'x');
    for (int i = 0; i < 700; ++i) doc["vfields"].push_back(comment);
    TempDir fresh;
    NewProject(fresh);
    CProjekt root(fresh.path(), "920");
    root.Load();
    ImportContext ctx;
    ctx.root = &root;
    std::string failed;
    try {
        CListExchange::PrepareAll({{"BALL.json", doc}}, ctx, failed);
        ADD_FAILURE() << "accepted";
    } catch (const CExchangeError& e) {
        EXPECT_NE(Cp1252ToUtf8(e.Format()).find("Fehler 98"), std::string::npos) << Cp1252ToUtf8(e.Format());
    }
}

namespace {
// Prepares documents for the project in dir; the refusal's text, or empty
// when every document passed (the notices are kept).
std::string TryPrepare(const std::string& dir, std::vector<ExchangeSource> sources, bool replace,
                       std::vector<std::unique_ptr<CPreparedList>>* prepared = nullptr, CProjekt* root = nullptr,
                       std::vector<std::string>* notices = nullptr)
{
    std::unique_ptr<CProjekt> own;
    if (!root) {
        own = std::make_unique<CProjekt>(dir, "920");
        own->Load();
        root = own.get();
    }
    ImportContext ctx;
    ctx.root = root;
    ctx.replace = replace;
    std::string failed;
    try {
        auto lists = CListExchange::PrepareAll(sources, ctx, failed);
        if (prepared) *prepared = std::move(lists);
        if (notices) *notices = ctx.notices;
        return {};
    } catch (const CExchangeError& e) {
        return Cp1252ToUtf8(e.Format());
    }
}
}  // namespace

// A picture built by the import holds every element kind and sub-list: a
// static G-symbol with work functions and a curve support point besides the
// elements read from the file. Exported again it gives the same document,
// and the file it was written to round-trips byte for byte.
TEST_F(PictureExchange, PictureCreatedByImportHoldsEveryElementAndSubList)
{
    TempDir src;
    Json doc = EveryKindDocument(src);
    Json w = doc["symbols"][0]["workFunctions"][0];
    w.erase("symbol");
    for (const char* list : {"L01", "L02"}) {
        w["textList"] = list;
        doc["gsymbols"][0]["workFunctions"].push_back(w);
    }
    doc["symbols"].push_back(Json::parse(R"({"number": 3, "exchange": false, "shift": true, "colourMode": 1,
        "symbol": 250, "x": 30, "y": 40, "sizePresent": true, "sizeX": 1, "sizeY": 4, "foreground": 2,
        "background": 4, "db": 12, "firstDw": 20, "workFunctions": []})"));

    TempDir fresh;
    NewProject(fresh);
    Import(fresh.path(), ProjectName(), {{"BALL.json", doc}}, false);
    CProjekt root(fresh.path(), "920");
    root.Load();
    CFileList* b = CListExchange::FindList(root, "BALL");
    ASSERT_NE(b, nullptr);
    Json again = CListExchange::Export(*b, false);
    EXPECT_EQ(again, doc) << exchange::DocumentText(again);
    auto* picture = static_cast<CBild*>(b);
    ASSERT_EQ(picture->GSymbole()->GetChildCount(), 1);
    auto* g = static_cast<CGSymbol*>(picture->GSymbole()->GetChild(0));
    EXPECT_EQ(g->GetChildCount(), 2);
    EXPECT_EQ(g->Singles()->GetChildCount(), 3);
    ExpectRoundTrip(fresh);
}

// An import never touches the picture it would replace unless the whole
// document passed, whether a value is refused or the picture grows too large.
TEST_F(PictureExchange, RefusedDocumentLeavesThePictureItWouldReplace)
{
    TempDir dir;
    const Json good = EveryKindDocument(dir);
    const auto before = Files(dir);
    struct Case {
        const char* what;
        std::function<void(Json&)> change;
        const char* message;
    };
    const Case cases[] = {
        {"work function on a dynamic symbol",
         [](Json& d) { d["symbols"][1]["workFunctions"].push_back(d["symbols"][0]["workFunctions"][0]); }, "Fehler 82"},
        {"picture of 65536 bytes or more",
         [](Json& d) {
             Json comment = d["vfields"][1];
             comment["comment"] = std::string(80, 'x');
             for (int i = 0; i < 700; ++i) d["vfields"].push_back(comment);
         },
         "Fehler 98"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json doc = good;
        doc["background"] = 2;  // a change the file would show
        c.change(doc);
        std::string refused = TryPrepare(dir.path(), {{"BALL.json", doc}}, true);
        EXPECT_NE(refused.find(c.message), std::string::npos) << refused;
        EXPECT_EQ(Files(dir), before);
    }
    // The same change in a document that passes does replace it.
    Json doc = good;
    doc["background"] = 2;
    Import(dir.path(), ProjectName(), {{"BALL.json", doc}}, false, true);
    EXPECT_NE(Files(dir)["BALL.920"], before.at("BALL.920"));
}

// A text group deleted while pictures still named it leaves references that
// the picture keeps: the import reports them with their path (88, 89) and
// writes the picture. Groups of the same import and of the project count.
TEST_F(PictureExchange, MissingTextGroupsAndListsAreReportedNotRefused)
{
    TempDir other;
    Json doc = EveryKindDocument(other);
    TempDir dir;
    BuildDemo(dir);
    Json group;
    {
        CProjekt root(dir.path(), "920");
        root.Load();
        CFileList* zul = CListExchange::FindList(root, "TZUL");
        ASSERT_NE(zul, nullptr);
        group = CListExchange::Export(*zul, false);
    }
    group["identifier"] = "NEU";
    const std::string listId = group["lists"][0]["identifier"];
    auto ref = [](Json& entry, const std::string& g, const std::string& l) {
        entry["textGroup"] = g;
        entry["textList"] = l;
    };
    ref(doc["symbols"][0]["workFunctions"][0], "ZUL", listId);  // in the project
    ref(doc["windows"][0]["links"][0], "neu", listId);          // in the same import, any case
    ref(doc["windows"][0]["links"][1], "QQQ", "");              // nowhere
    Json w = doc["symbols"][0]["workFunctions"][0];
    w.erase("symbol");
    ref(w, "ZUL", "XYZ");  // a list the group does not hold
    doc["gsymbols"][0]["workFunctions"].push_back(w);

    std::vector<std::unique_ptr<CPreparedList>> prepared;
    std::vector<std::string> notices;
    CProjekt root(dir.path(), "920");
    root.Load();
    ASSERT_EQ(TryPrepare(dir.path(), {{"BALL.json", doc}, {"TNEU.json", group}}, false, &prepared, &root, &notices), "");
    std::vector<std::string> utf8;
    for (const std::string& n : notices) utf8.push_back(Cp1252ToUtf8(n));
    EXPECT_EQ(utf8, (std::vector<std::string> {
                        "BALL.json: gsymbols[0].workFunctions[0].textList: Fehler 89: Angegebene Textliste  XYZ, in "
                        "Textgruppen ZUL. nicht gefunden.",
                        "BALL.json: windows[0].links[1].textGroup: Fehler 88: Angegebene Textgruppe TQQQ nicht gefunden.",
                    }));
    std::string message;
    ASSERT_TRUE(CListExchange::CommitAll(root, prepared, message)) << message;
    EXPECT_TRUE(dir.Exists("BALL.920"));
    EXPECT_TRUE(dir.Exists("TNEU.920"));
}

// The diff of two pictures names the element by its number and the entry of
// a sub-list by its place.
TEST_F(PictureExchange, DiffNamesChangesInsideSubLists)
{
    TempDir src;
    const Json a = EveryKindDocument(src);
    Json b = a;
    b["symbols"][0]["workFunctions"][0]["textList"] = "L09";
    b["windows"][0]["links"][1]["textGroup"] = "T09";
    b["gsymbols"][0]["singles"][2]["x"] = 111;
    const Json& zone = a["bars"][1]["negativeZones"][0];
    b["bars"][1]["negativeZones"][0]["colour"] = zone["colour"].get<int>() % 8 + 1;
    const Json& changed = b["bars"][1]["negativeZones"][0];
    EXPECT_EQ(CProjectDiff::DiffDocuments(a, b),
              (std::vector<std::string> {
                  "symbols[1].workFunctions[0].textList: \"L02\" -> \"L09\"",
                  "gsymbols[1].singles[2].x: " + a["gsymbols"][0]["singles"][2]["x"].dump() + " -> 111",
                  "windows[1].links[1].textGroup: \"T02\" -> \"T09\"",
                  "- bars[2].negativeZones[Farbe " + zone["colour"].dump() + "]: " + zone.dump(),
                  "+ bars[2].negativeZones[Farbe " + changed["colour"].dump() + "]: " + changed.dump(),
              }));
}
