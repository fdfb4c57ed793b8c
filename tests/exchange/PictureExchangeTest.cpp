// Pictures as documents: every element kind round-trips to the same file
// bytes, and documents no dialog could produce are refused with their path.
#include "ExchangeFixture.h"
#include "PictureExchange.h"
#include "pictures/Bild.h"
#include "pictures/PicturesDemo.h"
#include "pictures/VFeldListe.h"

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
