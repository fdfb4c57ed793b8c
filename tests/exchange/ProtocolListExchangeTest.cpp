// Protocol lists as documents: the round trip gives back the file byte for
// byte, bad documents are refused with the field's path, and the diff shows
// a changed field.
#include "ExchangeFixture.h"
#include "ProjectDiff.h"
#include "protocol/Organisationszeile.h"
#include "protocol/ProtocolDemo.h"
#include "protocol/ProtocolRegistration.h"
#include "protocol/ProtokollKopfFuss.h"
#include "protocol/ProtokollListe.h"
#include "protocol/ProtokollVFeld.h"
#include "protocol/Trennzeile.h"
#include "protocol/Ueberschrift.h"
#include "protocol/VFeldZeile.h"

namespace {
// Adds the protocol list kinds to the exchange fixture. WriteList builds one list in code, and Doc
// writes documents as text for the import.
class ProtocolListExchange : public ExchangeFixture {
protected:
    void SetUp() override
    {
        ExchangeFixture::SetUp();
        RegisterProtocolListKinds();
    }
    // A V2.x list with every line kind, print attributes of each sort, a
    // Dual fixed-point field, an escaped comment and lines on two pages.
    static void WriteList(const TempDir& dir)
    {
        CProjekt root(dir.path(), "920");
        root.Load();
        CCategory* cat = root.GetCategory(NT_CAT_PROTOKOLLE);
        CProtokollListe* p = CProtokollListe::CreateNew(cat, root.GetExtension());
        p->m_fileName = root.MakeFileName("P@17");
        p->m_name = PadRight("Alles", 32);
        // Exported as "V2.x" in the round-trip test.
        p->m_compatibility = 1;
        p->m_charsPerLine = 132;
        p->m_pageLength = 60;
        auto* header = new CProtokollKopfFuss(p, NT_PROT_HEADER);
        header->m_attributes.pitch = 2;
        header->m_text = "Kopf @123";
        auto* footer = new CProtokollKopfFuss(p, NT_PROT_FOOTER);
        footer->m_firstColumn = 100;
        footer->m_attributes.underline = true;
        // A byte above 127 in the project's single-byte encoding, so the round trip must convert
        // text both ways.
        footer->m_text = "Fu\xDF";
        auto* sep = new CTrennzeile(p);
        sep->m_character = '=';
        sep->m_count = 132;
        auto* mh = new CUeberschrift(p, NT_PROT_MELDE_HEADING);
        mh->m_lineOffset = 200;
        mh->m_text = "Meldungen";
        auto* sh = new CUeberschrift(p, NT_PROT_SCHRITT_HEADING);
        sh->m_attributes.wide = true;
        sh->m_text = "Schritte";
        // Lines are appended in any order. Sort below arranges them before the save, which is why
        // the exported lines[0] is the header.
        for (CNode* n : std::initializer_list<CNode*>{header, footer, sep, mh, sh, new COrganisationszeile(p)})
            p->m_children.push_back(n);
        // Two equal V-field lines, on page 1 and on page 3. Each has a comment field at index 0
        // and an output field at index 1.
        for (auto [page, line] : {std::pair{1, 200}, std::pair{3, 2}}) {
            auto* v = new CVFeldZeile(p);
            v->m_page = static_cast<uint8_t>(page);
            v->m_line = static_cast<uint8_t>(line);
            auto* c = new CProtokollVFeld(v);
            c->m_comment = "Wert @007:";
            v->m_children.push_back(c);
            auto* f = new CProtokollVFeld(v);
            f->m_kind = PVK_OUTPUT;
            f->m_dataType = PVT_FESTPUNKT;
            f->m_column = 20;
            f->m_digits = 9;
            f->m_decimals = 3;
            f->m_attributes.dual = true;
            // Large DB and DW values. The diff test changes this DB from 255 to 21.
            f->m_db = 255;
            f->m_firstDw = 254;
            v->m_children.push_back(f);
            p->m_children.push_back(v);
        }
        p->Sort();
        // An ASSERT in this void helper ends only WriteList, not the calling test. The list joins
        // the category after its file is written.
        ASSERT_TRUE(p->Save());
        cat->AddChild(p);
    }
    // Builds document text: id is the identifier, more is spliced in after the name and must start
    // with a comma, and lines is the comma-separated body of the lines array.
    static std::string Doc(const std::string& lines, const std::string& id = "@05", const std::string& more = "")
    {
        return R"({"format": "px920-list", "version": 1, "kind": "protocol-list", "identifier": ")" + id +
               R"(", "name": "Neu")" + more + R"(, "lines": [)" + lines + "]}";
    }
};
}  // namespace

TEST_F(ProtocolListExchange, RoundTripGivesBackEveryByte)
{
    TempDir src;
    NewProject(src);
    WriteList(src);
    {
        CProjekt root(src.path(), "920");
        root.Load();
        std::string failed;
        ASSERT_TRUE(AddDemoProtocolList(root, failed)) << failed;
    }
    std::string name;
    auto sources = ExportAll(src.path(), false, &name);
    const ExchangeSource* all = nullptr;
    for (const ExchangeSource& s : sources)
        if (s.fileName == "P@17.json") all = &s;
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->doc["kind"], "protocol-list");
    EXPECT_EQ(all->doc["identifier"], "@17");
    EXPECT_EQ(all->doc["compatibility"], "V2.x");
    EXPECT_EQ(all->doc["lines"][0]["type"], "PH");
    EXPECT_EQ(all->doc["lines"][0]["text"], "Kopf @123");
    // fields[1] is the Dual fixed-point field; fields[0] is the comment.
    EXPECT_EQ(all->doc["lines"][2]["fields"][1]["format"], "Dual");

    TempDir fresh;
    // Importing every exported document into an empty directory must rebuild the same set of files
    // with the same bytes.
    Import(fresh.path(), name, sources, false);
    auto expected = Files(src);
    auto actual = Files(fresh);
    ASSERT_EQ(actual.size(), expected.size());
    for (const auto& [file, bytes] : expected) EXPECT_EQ(actual[file], bytes) << file;
}

TEST_F(ProtocolListExchange, BadDocumentsAreRefusedWithThePath)
{
    struct Case {
        const char* what;
        std::string text;
        const char* path;
        // Compared exactly. An empty path means the error names no field, as for the page checks
        // 164 and 165.
        const char* message;
    } cases[] = {
        {"number 32", Doc("", "@32"), "identifier", "zwischen 1 und 31"},
        {"identifier without at sign", Doc("", "P05"), "identifier", "@01 bis @31"},
        {"two headers", Doc(R"({"type": "PH"}, {"type": "PH"})"), "lines[1].type", "höchstens eine Zeile"},
        {"unknown line type", Doc(R"({"type": "XX"})"), "lines[0].type", "Zeilentyp"},
        {"line outside the page", Doc(R"({"type": "VZ", "page": 1, "line": 70})"), "", "Fehler 165:"},
        {"same page and line", Doc(R"({"type": "VZ", "page": 1, "line": 6}, {"type": "VZ", "page": 1, "line": 6})"), "",
         "Fehler 164:"},
        {"Dual digits", Doc(R"({"type": "VZ", "line": 6, "fields": [{"kind": "output", "dataType": "Betragszahl", "format": "Dual", "digits": 10}]})"),
         "lines[0].fields[0].digits", "zwischen 1 und 9"},
        {"separator character", Doc(R"({"type": "TZ", "character": "\u00e4"})"), "lines[0].character", "Fehler 90:"},
        {"page length", Doc("", "@05", R"(, "pageLength": 0)"), "pageLength", "zwischen 1 und 255"},
        {"misspelt field", Doc(R"({"type": "OZ", "text": "x"})"), "lines[0].text", "Unbekanntes Feld"},
    };
    TempDir dir;
    NewProject(dir);
    // One project serves every case. Each document is refused before anything is written, which
    // the check after the loop confirms.
    CProjekt root(dir.path());
    root.Load();
    for (const Case& c : cases) {
        ImportContext ctx;
        ctx.root = &root;
        std::string failed;
        try {
            std::vector<ExchangeSource> sources = {{"P@05.json", exchange::ParseDocumentText(c.text)}};
            CListExchange::PrepareAll(sources, ctx, failed);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const CExchangeError& e) {
            EXPECT_EQ(e.Path(), c.path) << c.what << ": " << e.Format();
            // Format gives single-byte text. It is converted to UTF-8 to match messages such as
            // "höchstens".
            EXPECT_NE(Cp1252ToUtf8(e.Format()).find(c.message), std::string::npos) << c.what << ": " << e.Format();
        }
    }
    EXPECT_FALSE(dir.Exists("P@05.920"));
}

TEST_F(ProtocolListExchange, DiffShowsAChangedField)
{
    TempDir src;
    NewProject(src);
    WriteList(src);
    CProjekt root(src.path());
    root.Load();
    auto* p = static_cast<CProtokollListe*>(root.GetCategory(NT_CAT_PROTOKOLLE)->FindByBaseName("P@17"));
    ASSERT_NE(p, nullptr);
    Json before = CListExchange::Export(*p, false);
    // FindLine returns a V-field line whose child 1 is the output field with DB 255. The change
    // stays in memory and is seen by the second export.
    auto* line = static_cast<CVFeldZeile*>(p->FindLine(NT_PROT_VFELD_LINE));
    static_cast<CProtokollVFeld*>(line->GetChild(1))->m_db = 21;
    Json after = CListExchange::Export(*p, false);
    auto lines = CProjectDiff::DiffDocuments(before, after);
    // Only the DB differs, so the diff has exactly one line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("db: 255 -> 21"), std::string::npos) << lines[0];
}
