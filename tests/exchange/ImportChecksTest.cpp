// Documents that must not become lists: each refused with the JSON path of
// the bad value and the message the dialogs or the list's own check show.
#include "ExchangeFixture.h"

namespace {
// One table row describes a document that must be refused. cyrillic sets both the application
// setting and the import context.
struct BadCase {
    const char* what;
    const char* fileName;
    std::string text;
    const char* path;     // JSON path of the bad value ("" for the whole document)
    const char* message;  // part of the message (UTF-8)
    bool cyrillic = false;
};

// Only the first occurrence is replaced. If what is missing, find gives npos and
// std::string::replace throws std::out_of_range.
std::string Sub(std::string s, const std::string& what, const std::string& with)
{
    s.replace(s.find(what), what.size(), with);
    return s;
}

// lists is a comma-separated run of List objects, and extra is inserted after the name, so it must
// begin with a comma.
std::string Group(const std::string& lists, const std::string& id = "NEU", const std::string& extra = "")
{
    return R"({"format": "px920-list", "version": 1, "kind": "text-group", "identifier": ")" + id +
           R"(", "name": "Neu")" + extra + R"(, "lists": [)" + lists + "]}";
}
std::string List(const std::string& id, const std::string& texts, const std::string& extra = "")
{
    // Every list gets db 5 unless the caller removes it with Sub, and extra follows db, so it must
    // begin with a comma.
    return R"({"identifier": ")" + id + R"(", "name": "L", "db": 5)" + extra + R"(, "texts": [)" + texts + "]}";
}
std::string Text(int dw, int bit, const std::string& text = "T", const std::string& extra = "")
{
    // The text is put in without escaping, so it must not contain quotes or backslashes.
    return R"({"dw": )" + std::to_string(dw) + R"(, "bit": )" + std::to_string(bit) + R"(, "text": ")" + text + "\"" +
           extra + "}";
}
std::string Doc(const std::string& kind, const std::string& id, const std::string& rest)
{
    // rest follows the identifier directly, so when it is not empty it must begin with a comma.
    return R"({"format": "px920-list", "version": 1, "kind": ")" + kind + R"(", "identifier": ")" + id + "\"" + rest + "}";
}

// 255 lists of 16 texts of 80 characters: far beyond the 65535 bytes of a list file.
std::string TooLongGroup()
{
    // The texts alone take 255 x 16 x 80 = 326400 bytes.
    std::string lists;
    for (int l = 0; l < 255; ++l) {
        std::string texts;
        for (int bit = 0; bit < 16; ++bit) texts += (bit ? "," : "") + Text(1, bit, std::string(80, 'x'));
        char id[4];
        // "%03d" gives identifiers from "000" to "254", which fit the buffer as three digits plus
        // the terminator.
        std::snprintf(id, sizeof id, "%03d", l);
        lists += (l ? "," : "") + List(id, texts);
    }
    return Group(lists);
}

// The rows are built during static initialisation, so TooLongGroup runs before any test. A path
// names fields with dots and array items by their index in brackets.
const BadCase kCases[] = {
    {"group longer than a list file", "TNEU.json", TooLongGroup(), "", "Fehler 98:"},
    {"not JSON", "TNEU.json", "{\n  \"format\": px920", "", "Kein gültiges JSON (Zeile 2, Spalte 13)"},
    {"not an object", "TNEU.json", "[1, 2]", "", "Objekt"},
    {"wrong format", "TNEU.json", R"({"format": "px920-liste", "version": 1, "kind": "text-group"})", "format", "px920-list"},
    {"wrong version", "TNEU.json", R"({"format": "px920-list", "version": 2, "kind": "text-group"})", "version",
     "Version 1 erwartet."},
    {"unknown kind", "x.json", Doc("picture-set", "B01", ""), "kind", "Unbekannte Listenart"},
    {"wrong kind for the path", "TZUL.json", Doc("standard-texts", "XTEX", R"(, "texts": [])"), "kind",
     "gehört zur Liste TZUL"},
    {"DW out of range", "TNEU.json", Group(List("ABC", Text(1, 0) + "," + Text(256, 0))), "lists[0].texts[1].dw",
     "zwischen 0 und 255"},
    {"DB out of range", "TNEU.json", Group(Sub(List("ABC", "", R"(, "db": 0)"), R"("db": 5, )", "")), "lists[0].db",
     "zwischen 1 und 255"},
    {"no integer", "TNEU.json", Group(List("ABC", Text(1, 0, "T", R"(, "protocolMode": "2")"))),
     "lists[0].texts[0].protocolMode", "Geben Sie bitte eine ganze Zahl ein."},
    {"logging without a number", "TNEU.json", Group(List("ABC", Text(1, 0, "T", R"(, "protocolMode": 2)"))),
     "lists[0].texts[0].protocolNumber", "zwischen 1 und 30"},
    {"number 30 without a logging mode", "TNEU.json",
     Group(List("ABC", Text(1, 0, "T", R"(, "protocolMode": 0, "protocolNumber": 30)"))),
     "lists[0].texts[0].protocolNumber", "oder 31"},
    {"name too long", "TNEU.json", Sub(Group("", "NEU"), R"("name": "Neu")", R"("name": ")" + std::string(33, 'n') + "\""),
     "name", "nicht mehr als 32 Zeichen"},
    {"text too long", "TNEU.json", Group(List("ABC", Text(1, 0, std::string(81, 't')))), "lists[0].texts[0].text",
     "nicht mehr als 80 Zeichen"},
    {"character the device cannot hold", "TNEU.json", Group(List("ABC", Text(1, 0, "Pumpe 漢"))),
     "lists[0].texts[0].text", "nicht darstellbar"},
    {"Cyrillic without a KOI-7 code", "TNEU.json", Group(List("ABC", Text(1, 0, "ёж"))), "lists[0].texts[0].text",
     "nicht darstellbar", true},
    {"duplicate list identifier", "TNEU.json", Group(List("ABC", "") + "," + List("ABC", "")), "lists[1].identifier",
     "Fehler 8:"},
    {"identifiers differing in case", "TNEU.json", Group(List("abc", "") + "," + List("ABC", "")),
     "lists[1].identifier", "Fehler 99:"},
    {"duplicate address", "TNEU.json", Group(List("ABC", Text(5, 3) + "," + Text(5, 3, "U"))), "lists[0].texts[1].bit",
     "Fehler 94:"},
    {"forbidden character", "TNEU.json", Group("", "A.B"), "identifier", "Fehler 92:"},
    {"identifier of two characters", "x.json", Group("", "AB"), "identifier", "Fehler 9:"},
    {"list without identifier", "TNEU.json", Group(R"({"db": 3})"), "lists[0].identifier", "Fehler 9:"},
    {"unknown field", "TNEU.json", Group(List("ABC", Text(1, 0, "T", R"(, "colour": 3)"))),
     "lists[0].texts[0].colour", "Unbekanntes Feld"},
    {"existing list", "TZUL.json", Group("", "ZUL"), "identifier", "Fehler 8:"},
    {"standard text with @", "XTEX.json", Doc("standard-texts", "XTEX", R"(, "texts": [{"number": 1, "text": "a@b"}])"),
     "texts[0].text", "Fehler 91:"},
    {"standard texts out of order", "XTEX.json",
     Doc("standard-texts", "XTEX", R"(, "texts": [{"number": 1, "text": "a"}, {"number": 1, "text": "b"}])"),
     "texts[1].number", "Nummer 2 erwartet"},
    {"control sequence with a zero byte", "SDAT.json",
     Doc("system-data", "SDAT", R"(, "printer": {"controlSequences": {"reset": "1B 00"}})"),
     "printer.controlSequences.reset", "Fehler 160:"},
    {"transfer DW without DB", "SDAT.json", Doc("system-data", "SDAT", R"(, "transferDb": 0, "transferDw": 50)"),
     "transferDw", "transferDb 0"},
    {"item the page does not offer", "SDAT.json", Doc("system-data", "SDAT", R"(, "printer": {"baudRate": 19200})"),
     "printer.baudRate", "9600"},
    {"body not base64", "CNEU.json", Doc("option-list", "CNEU", R"(, "code": 9, "body": "A=B=")"), "body", "Base64"},
    {"member not in the project", "LDAT2.json", Doc("composite-list", "LDAT2", R"(, "members": ["TZUL", "TXYZ"])"),
     "members[1]", "Fehler 100:"},
    {"member named twice", "LDAT2.json", Doc("composite-list", "LDAT2", R"(, "members": ["TZUL", "tzul"])"),
     "members[1]", "Fehler 101:"},
};

// Lets gtest name each parameter by its description instead of dumping the structure's bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.what; }

class ImportChecks : public ExchangeFixture, public ::testing::WithParamInterface<BadCase> {};
}  // namespace

TEST_P(ImportChecks, RefusedWithPathAndMessage)
{
    // The Cyrillic setting is reset by the fixture's TearDown.
    const BadCase& c = GetParam();
    App().Settings().cyrillic = c.cyrillic;
    TempDir dir;
    BuildDemo(dir);
    auto before = Files(dir);
    CProjekt root(dir.path());
    root.Load();
    ImportContext ctx;
    ctx.root = &root;
    ctx.cyrillic = c.cyrillic;
    // Fixed lists always exist: replacing is allowed except where refusing it is the case.
    ctx.replace = std::string(c.what) != "existing list";
    std::string failed;
    // PrepareAll is expected to throw, so reaching the line after it means the document was
    // accepted.
    try {
        std::vector<ExchangeSource> sources = {{c.fileName, exchange::ParseDocumentText(c.text)}};
        CListExchange::PrepareAll(sources, ctx, failed);
        ADD_FAILURE() << c.what << ": accepted";
    } catch (const CExchangeError& e) {
        // The path must match exactly. The message is converted from Cp1252 to UTF-8 because the
        // expected parts are written in UTF-8.
        EXPECT_EQ(e.Path(), c.path) << c.what << ": " << e.Format();
        EXPECT_NE(Cp1252ToUtf8(e.Message()).find(c.message), std::string::npos) << c.what << ": " << e.Format();
    }
    // Only PrepareAll ran and nothing was committed, so the project's files must be byte for byte
    // unchanged.
    EXPECT_EQ(Files(dir), before) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, ImportChecks, ::testing::ValuesIn(kCases));

// What the checks let through: missing optional fields take the values of
// a new entry, and the texts are sorted as the program sorts them.
TEST_F(ImportChecks, MissingFieldsTakeTheDefaultsOfANewEntry)
{
    TempDir dir;
    BuildDemo(dir);
    std::vector<ExchangeSource> sources = {
        {"x.json", exchange::ParseDocumentText(Group(Sub(List("ABC", R"({"bit": 4}, {"dw": 0})"), R"("db": 5, )", "")))}};
    // The import goes into the existing demo project, so no project name is needed.
    Import(dir.path(), {}, sources, false);
    CProjekt root(dir.path());
    root.Load();
    auto* g = static_cast<CTextgruppe*>(root.GetCategory(NT_CAT_TEXTGRUPPEN)->FindByBaseName("TNEU"));
    ASSERT_TRUE(g && g->Load());
    auto* l = static_cast<CTextliste*>(g->m_children.at(0));
    // A missing db takes the value 1 of a new list.
    EXPECT_EQ(l->m_db, 1);
    ASSERT_EQ(l->GetChildCount(), 2);
    auto* first = static_cast<CMeldetext*>(l->m_children[0]);
    auto* second = static_cast<CMeldetext*>(l->m_children[1]);
    // The text given only dw 0 comes first. The one given only bit 4 took dw 1 and so sorts after
    // it.
    EXPECT_EQ(first->m_dw, 0);
    EXPECT_EQ(second->m_dw, 1);
    EXPECT_EQ(second->m_bit, 4);
    EXPECT_EQ(second->m_protocolNumber, 0);
    EXPECT_EQ(second->m_text, "");
}

TEST_F(ImportChecks, HugeDocumentIsRefusedBeforeReading)
{
    TempDir dir;
    std::string path = dir / "TBIG.json";
    {
        // fseek past the end and one fputc give a file of 100 MiB plus one byte, without the data
        // being written. Its size alone has to cause the refusal.
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(f);
        // A sparse file of 100 MB: its size alone must refuse it.
        std::fseek(f, 100L * 1024 * 1024, SEEK_SET);
        std::fputc('}', f);
        std::fclose(f);
    }
    try {
        exchange::ReadDocumentFile(path);
        FAIL() << "accepted";
    } catch (const CExchangeError& e) {
        // Only the start of the word is matched, so the check does not depend on how the following
        // umlaut is encoded.
        EXPECT_NE(e.Message().find("Datei zu gro"), std::string::npos) << e.Format();
    }
}

TEST_F(ImportChecks, DeeplyNestedDocumentIsRefused)
{
    // 100000 nested arrays must be refused as a CExchangeError.
    EXPECT_THROW(exchange::ParseDocumentText(std::string(100000, '[') + std::string(100000, ']')), CExchangeError);
}

TEST_F(ImportChecks, AFileThatIsNotPartOfTheProjectCountsAsExisting)
{
    // TNEU.920 is on disk, but its header states a wrong length, so the
    // project does not show it: an import must still not write over it.
    TempDir dir;
    BuildDemo(dir);
    // The length stored in the second byte does not match the file, so the project does not list
    // it. The lower-case name still collides with TNEU.920.
    const std::vector<uint8_t> stray = {9, 99, 0, 1, 'N', 'E', 'U'};
    dir.Write("tneu.920", stray);
    CProjekt root(dir.path());
    root.Load();
    ASSERT_EQ(root.GetCategory(NT_CAT_TEXTGRUPPEN)->FindByBaseName("TNEU"), nullptr);
    // replace keeps its default, so an existing file may not be written over.
    ImportContext ctx;
    ctx.root = &root;
    std::string failed;
    try {
        std::vector<ExchangeSource> sources = {{"TNEU.json", exchange::ParseDocumentText(Group(List("ABC", Text(1, 0))))}};
        CListExchange::PrepareAll(sources, ctx, failed);
        ADD_FAILURE() << "accepted";
    } catch (const CExchangeError& e) {
        // The refusal points at the identifier and mentions the --replace option.
        EXPECT_EQ(e.Path(), "identifier") << e.Format();
        EXPECT_NE(e.Message().find("--replace"), std::string::npos) << e.Format();
    }
    // The stray file keeps its bytes.
    EXPECT_EQ(dir.Read("tneu.920"), stray);
}
