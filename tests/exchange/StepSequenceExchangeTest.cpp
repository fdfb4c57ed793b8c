// Step-sequence groups as documents: the round trip gives back the file byte
// for byte, bad documents are refused with the field's path, and the diff
// names a changed step text by its address.
#include "ExchangeFixture.h"
#include "ProjectDiff.h"
#include "stepseq/SchrittkettenGruppe.h"
#include "stepseq/SchrittkettenText.h"
#include "stepseq/StepSeqDemo.h"
#include "stepseq/StepSeqRegistration.h"

namespace {
// Base SetUp runs first, then the step-sequence list kinds are registered. Export, import and
// FindByBaseName rely on that registration for the "step-sequence-group" kind.
class StepSequenceExchange : public ExchangeFixture {
protected:
    void SetUp() override
    {
        ExchangeFixture::SetUp();
        RegisterStepSequenceListKinds();
    }
    // A group with a list of every type: runs in the E list, BA0 and BA4
    // texts, embedded values, an empty list, identifiers in lower case.
    static void WriteGroup(const TempDir& dir)
    {
        // Builds the group in memory and saves it directly, producing the on-disk file that the
        // round trip must reproduce.
        CProjekt root(dir.path(), "920");
        root.Load();
        CCategory* cat = root.GetCategory(NT_CAT_SCHRITTKETTEN);
        CSchrittkettenGruppe* g = CSchrittkettenGruppe::CreateNew(cat, root.GetExtension());
        g->m_identifier = "p1x";
        g->m_name = PadRight("Pumpen", 32);
        // The identifier "p1x" is stored in lower case, while the file base name is G plus the
        // upper-case identifier. That is why the exported document is looked for as "GP1X.json".
        g->m_fileName = root.MakeFileName("GP1X");
        struct T {
            int address, bit, number, mode;
            std::string text;
        };
        struct L {
            const char* id;
            int type;
            std::vector<T> texts;
        } lists[] = {
            {"ab1", SKT_E, {{1, 0, 0, 0, "Aus"}, {1, 3, 1, 1, "Ein @005"}, {2, 7, 0, 0, ""}}},
            {"AB2", SKT_F, {{1, 0, 31, 0, "Schritt 1"}, {255, 0, 30, 4, "Letzter @999"}}},
            {"AB3", SKT_A, {{0, 0, 0, 0, "Ventil"}}},
            {"AB4", SKT_M, {}},
            {"AB5", SKT_T, {{0, 0, 2, 2, "Zeit"}, {12, 0, 0, 0, std::string(50, 'z')}}},
            {"AB6", SKT_Z, {{99, 0, 3, 3, "Z\xE4hler"}}},
        };
        for (const L& dl : lists) {
            auto* l = new CSchrittkettenListe(g);
            l->m_identifier = dl.id;
            l->m_type = static_cast<uint8_t>(dl.type);
            l->m_name = PadRight(std::string("Liste ") + dl.id, 32);
            // Each table entry is narrowed to uint8_t. Address 255 and the 50-character text sit
            // at the top of the ranges that the refusal test enforces.
            for (const T& dt : dl.texts) {
                auto* t = new CSchrittkettenText(l);
                t->m_address = static_cast<uint8_t>(dt.address);
                t->m_bit = static_cast<uint8_t>(dt.bit);
                t->m_protocolNumber = static_cast<uint8_t>(dt.number);
                t->m_protocolMode = static_cast<uint8_t>(dt.mode);
                t->m_text = dt.text;
                l->m_children.push_back(t);
            }
            // Texts are sorted before the record length is updated, and both happen before the
            // group is saved.
            l->Sort();
            l->UpdateRecordLength();
            g->m_children.push_back(l);
        }
        g->Sort();
        ASSERT_TRUE(g->Save());
        // If Save fails, ASSERT_TRUE returns from WriteGroup before this line, so the category
        // never holds a group that was not written.
        cat->AddChild(g);
    }
    // Builds a minimal group document. id and lists are pasted in raw, so they must not contain
    // quotes.
    static std::string Doc(const std::string& lists, const std::string& id = "NEU")
    {
        return R"({"format": "px920-list", "version": 1, "kind": "step-sequence-group", "identifier": ")" + id +
               R"(", "name": "Neu", "lists": [)" + lists + "]}";
    }
    static std::string List(const std::string& id, const std::string& type, const std::string& texts)
    {
        return R"({"identifier": ")" + id + R"(", "type": ")" + type + R"(", "name": "L", "texts": [)" + texts + "]}";
    }
};
}  // namespace

TEST_F(StepSequenceExchange, RoundTripGivesBackEveryByte)
{
    TempDir src;
    NewProject(src);
    WriteGroup(src);
    {
        CProjekt root(src.path(), "920");
        root.Load();
        std::string failed;
        // The demo step sequences add further groups, so the byte comparison covers them as well
        // as GP1X.
        ASSERT_TRUE(AddDemoStepSequences(root, failed)) << failed;
    }
    std::string name;
    auto sources = ExportAll(src.path(), false, &name);
    const ExchangeSource* group = nullptr;
    for (const ExchangeSource& s : sources)
        if (s.fileName == "GP1X.json") group = &s;
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->doc["kind"], "step-sequence-group");
    // lists[0] is the E list. This shows that the lower-case "ab1" sorts ahead of "AB2" to "AB6".
    EXPECT_EQ(group->doc["lists"][0]["type"], "E");
    // Texts are ordered by address, then bit: (1,0), (1,3), (2,7). So texts[1] is the one with the
    // embedded "@005".
    EXPECT_EQ(group->doc["lists"][0]["texts"][1]["text"], "Ein @005");
    // The second list is the F list. Its first text has bit 0 in the file but carries no "bit" key
    // in the document.
    EXPECT_FALSE(group->doc["lists"][1]["texts"][0].contains("bit"));

    TempDir fresh;
    // The fresh project gets the source's project name, so the file names and extensions match for
    // the byte comparison.
    Import(fresh.path(), name, sources, false);
    auto expected = Files(src);
    auto actual = Files(fresh);
    ASSERT_EQ(actual.size(), expected.size());
    for (const auto& [file, bytes] : expected) EXPECT_EQ(actual[file], bytes) << file;
}

TEST_F(StepSequenceExchange, BadDocumentsAreRefusedWithThePath)
{
    // Builds 256 empty F lists with identifiers "000" to "255", one more than a group may hold.
    std::string full;
    for (int i = 0; i < 256; ++i) {
        char id[16];
        std::snprintf(id, sizeof id, "%03d", i);
        full += (i ? "," : "") + List(id, "F", "");
    }
    struct Case {
        const char* what;
        std::string text;
        const char* path;
        const char* message;
    } cases[] = {
        {"F address 0", Doc(List("ABC", "F", R"({"address": 0})")), "lists[0].texts[0].address", "zwischen 1 und 255"},
        {"bit 8", Doc(List("ABC", "E", R"({"address": 1, "bit": 8})")), "lists[0].texts[0].bit", "zwischen 0 und 7"},
        {"bit in a timer list", Doc(List("ABC", "T", R"({"address": 1, "bit": 2})")), "lists[0].texts[0].bit",
         "Unbekanntes Feld"},
        {"unknown type", Doc(List("ABC", "X", "")), "lists[0].type", "Listentyp"},
        {"taken address", Doc(List("ABC", "M", R"({"address": 4, "bit": 1}, {"address": 4, "bit": 1})")),
         "lists[0].texts[1].address", "Fehler 85:"},
        {"logging without a number", Doc(List("ABC", "Z", R"({"address": 4, "protocolMode": 1})")),
         "lists[0].texts[0].protocolNumber", "zwischen 1 und 30"},
        // The dialog offers number 0 (no logging) or 31 (direct output) without a mode.
        {"number 5 without a logging mode",
         Doc(List("ABC", "Z", R"({"address": 4, "protocolMode": 0, "protocolNumber": 5})")),
         "lists[0].texts[0].protocolNumber", "oder 31"},
        {"text too long", Doc(List("ABC", "Z", R"({"text": ")" + std::string(51, 't') + "\"}")),
         "lists[0].texts[0].text", "nicht mehr als 50 Zeichen"},
        {"list identifier twice", Doc(List("ABC", "E", "") + "," + List("abc", "A", "")), "lists[1].identifier",
         "Fehler 8:"},
        {"256 lists", Doc(full), "lists", "Fehler 86: Maximal 255"},
        {"group identifier", Doc("", "A:B"), "identifier", "Fehler 92:"},
    };
    TempDir dir;
    NewProject(dir);
    CProjekt root(dir.path());
    root.Load();
    // Each case runs PrepareAll against the same project and must throw. Reaching ADD_FAILURE
    // means the document was accepted.
    for (const Case& c : cases) {
        ImportContext ctx;
        ctx.root = &root;
        std::string failed;
        try {
            // The source file name "GNEU.json" matches the default identifier NEU built by Doc.
            std::vector<ExchangeSource> sources = {{"GNEU.json", exchange::ParseDocumentText(c.text)}};
            CListExchange::PrepareAll(sources, ctx, failed);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const CExchangeError& e) {
            EXPECT_EQ(e.Path(), c.path) << c.what << ": " << e.Format();
            // Error messages are converted from CP1252 to UTF-8 before the expected fragment is
            // searched for.
            EXPECT_NE(Cp1252ToUtf8(e.Message()).find(c.message), std::string::npos) << c.what << ": " << e.Format();
        }
    }
    // PrepareAll writes nothing, so after every refusal no GNEU.920 exists.
    EXPECT_FALSE(dir.Exists("GNEU.920"));
}

TEST_F(StepSequenceExchange, DiffNamesTheChangedTextByItsAddress)
{
    TempDir src;
    NewProject(src);
    WriteGroup(src);
    CProjekt root(src.path());
    root.Load();
    auto* g = static_cast<CSchrittkettenGruppe*>(root.GetCategory(NT_CAT_SCHRITTKETTEN)->FindByBaseName("GP1X"));
    ASSERT_NE(g, nullptr);
    Json before = CListExchange::Export(*g, false);
    // Child 0 is list "ab1" and its child 1 is the text at address 1, bit 3 ("Ein @005"),
    // following the sort order checked above.
    auto* e = static_cast<CSchrittkettenListe*>(g->GetChild(0));
    static_cast<CSchrittkettenText*>(e->GetChild(1))->m_text = "Ein";
    Json after = CListExchange::Export(*g, false);
    // Only that one text changed, so the diff must yield exactly one line naming it by address and
    // bit and showing the old and new text.
    auto lines = CProjectDiff::DiffDocuments(before, after);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Adresse 1 Bit 3"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("\"Ein @005\" -> \"Ein\""), std::string::npos) << lines[0];
}
