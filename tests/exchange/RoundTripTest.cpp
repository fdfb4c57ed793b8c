// Export then import into a fresh project with the same project name gives
// back every list file byte for byte.
#include <cstdio>
#include <random>

#include "ExchangeFixture.h"
#include "project/VerbundListe.h"
#include "sysdata/SystemdatenListe.h"
#include "texts/Meldetext.h"
#include "texts/StandardTextListe.h"
#include "texts/Textgruppe.h"

namespace {
class RoundTrip : public ExchangeFixture {
protected:
    // Exports every list of src, imports into a fresh directory and compares all files.
    void ExpectRoundTrip(const TempDir& src, bool cyrillic = false)
    {
        std::string name;
        auto sources = ExportAll(src.path(), cyrillic, &name);
        TempDir fresh;
        Import(fresh.path(), name, sources, cyrillic);
        auto expected = Files(src);
        auto actual = Files(fresh);
        ASSERT_EQ(actual.size(), expected.size());
        for (const auto& [file, bytes] : expected) EXPECT_EQ(actual[file], bytes) << file;
    }
};

CTextgruppe* NewGroup(CProjekt& root, const std::string& id, const std::string& name)
{
    CCategory* cat = root.GetCategory(NT_CAT_TEXTGRUPPEN);
    CTextgruppe* g = CTextgruppe::CreateNew(cat, root.GetExtension());
    g->m_identifier = id;
    g->m_name = PadRight(name, 32);
    g->m_fileName = root.MakeFileName("T" + ToUpper(id));
    cat->AddChild(g);
    return g;
}

CTextliste* AddList(CTextgruppe& g, const std::string& id, uint8_t db, const std::string& name)
{
    auto* l = new CTextliste(&g);
    l->m_identifier = id;
    l->m_db = db;
    l->m_name = PadRight(name, 32);
    g.m_children.push_back(l);
    return l;
}

void AddText(CTextliste& l, uint16_t dw, uint8_t bit, uint8_t number, uint8_t mode, const std::string& text)
{
    auto* t = new CMeldetext(&l);
    t->m_dw = dw;
    t->m_bit = bit;
    t->m_protocolNumber = number;
    t->m_protocolMode = mode;
    t->m_text = text;
    l.m_children.push_back(t);
}

void SaveGroup(CTextgruppe& g)
{
    for (CNode* c : g.m_children) {
        static_cast<CTextliste*>(c)->Sort();
        static_cast<CTextliste*>(c)->UpdateRecordLength();
    }
    g.Sort();
    ASSERT_TRUE(g.Save());
}
}  // namespace

TEST_F(RoundTrip, DemoProject)
{
    TempDir src;
    BuildDemo(src);
    ExpectRoundTrip(src);
}

// System data lists with every field away from its default, with and
// without the firmware V4.0 blocks, and each handshake.
TEST_F(RoundTrip, SystemDataVariants)
{
    for (int variant = 0; variant < 4; ++variant) {
        TempDir src;
        NewProject(src);
        {
            CProjekt root(src.path(), "920");
            root.Load();
            auto* s = static_cast<CSystemdatenListe*>(root.FindFixedList(NT_SYSDATA));
            ASSERT_TRUE(s->Load());
            s->m_pictureFormat = 2;
            s->m_dprLength = 32;
            s->m_colours = CSystemdatenListe::ColourPreset(false);
            s->m_blinkColour8 = 1;
            s->m_transferDb = variant == 0 ? 0 : 255;
            s->m_transferDw = variant == 0 ? 0 : 199;
            s->m_language = "DEFK"[variant];
            s->m_baudIndex = static_cast<uint8_t>(variant);
            s->m_parityIndex = static_cast<uint8_t>(variant % 3);
            s->m_stopBitsIndex = static_cast<uint8_t>(2 - variant % 3);
            s->m_coupling = 1;
            s->m_dataBitsIndex = 1;
            s->m_handshakeIndex = static_cast<uint8_t>(variant);
            s->m_linesPerPage = 99;
            s->m_charsPerLine = 132;
            s->m_controls[3] = "";
            s->m_controls[10] = std::string("\x01\xFF\x1B", 3);
            s->m_firmwareV40 = variant % 2;
            s->m_hardcopyType = 3;
            s->m_hardcopyFormat = 3;
            s->m_hardcopyInverse = 1;
            s->m_fieldCursorNew = 0;
            s->m_windowCursorBlink = 0;
            ASSERT_TRUE(s->Save());
        }
        SCOPED_TRACE(variant);
        ExpectRoundTrip(src);
    }
}

TEST_F(RoundTrip, TextGroupsAtTheLimits)
{
    TempDir src;
    NewProject(src);
    {
        CProjekt root(src.path(), "920");
        root.Load();
        // 255 lists, the most a group holds; an empty one among them.
        CTextgruppe* full = NewGroup(root, "ful", "Voll bis zum Rand");
        for (int i = 0; i < 255; ++i) {
            char id[4];
            std::snprintf(id, sizeof id, "%03d", i);
            CTextliste* l = AddList(*full, id, static_cast<uint8_t>(1 + i), i % 2 ? "Liste" : "");
            if (i == 7) continue;
            AddText(*l, static_cast<uint16_t>(i), static_cast<uint8_t>(i % 16), 0, 0, "T");
        }
        SaveGroup(*full);
        // Escapes at both ends of their range, every logging the text dialog
        // makes (none, direct output 31, a mode with its number), maximal
        // lengths, umlauts. (Mode 0 with another number is refused by the import.)
        CTextgruppe* odd = NewGroup(root, "Odd", std::string(32, 'N'));
        CTextliste* l = AddList(*odd, "aBc", 255, "Übergabe Öl");
        AddText(*l, 255, 15, 30, 4, "@000 und @999");
        AddText(*l, 0, 0, 0, 0, std::string(80, 'x'));
        AddText(*l, 7, 3, 31, 0, "Pumpe @042 aus ");
        AddText(*l, 7, 2, 1, 1, "");
        SaveGroup(*odd);
    }
    ExpectRoundTrip(src);
}

TEST_F(RoundTrip, StandardTextsEmptyAndFull)
{
    for (int count : {0, 3, 255}) {
        TempDir src;
        NewProject(src);
        {
            CProjekt root(src.path(), "920");
            root.Load();
            auto* x = new CStandardTextListe(&root, root.MakeFileName("XTEX"));
            x->m_valid = 1;
            x->m_loaded = 1;
            for (int i = 0; i < count; ++i) {
                auto* t = new CStandardText(x, i + 1);
                // Empty texts have equal consecutive end offsets.
                t->SetText(i % 3 == 1 ? std::string() : std::string(static_cast<size_t>(i % 76), 'a' + i % 26));
                x->m_children.push_back(t);
            }
            root.AddChild(x);
            ASSERT_TRUE(x->Save());
        }
        SCOPED_TRACE(count);
        ExpectRoundTrip(src);
    }
}

TEST_F(RoundTrip, OptionListsKeepEveryHeaderByte)
{
    TempDir src;
    NewProject(src);
    src.Write("ERST.920", OptionImage(3, 0x22, "2.20", 0));
    // An option code the program does not know, reserved bytes set and a
    // version text with a zero inside. (A length field that is not the file
    // size marks the file damaged: the project does not take it.)
    std::vector<uint8_t> odd = OptionImage(9, 0xFF, "A\0B\xE4", 40, {1, 0x80, 0, 0xFF});
    src.Write("C123.920", odd);
    ExpectRoundTrip(src);
}

TEST_F(RoundTrip, CompositeListsOfEveryIndex)
{
    TempDir src;
    BuildDemo(src);
    {
        CProjekt root(src.path(), "920");
        root.Load();
        root.AddAllToComposite(1, {"TBEL"});
        root.AddAllToComposite(2, {});
        root.AddAllToComposite(4, {"XTEX", "SDAT"});
        root.AddAllToComposite(5, {"ERST"});
        ASSERT_TRUE(root.GetComposite(2)->Save());
    }
    ExpectRoundTrip(src);
}

TEST_F(RoundTrip, CyrillicTextsThroughTheDisplayCharset)
{
    App().Settings().cyrillic = true;
    TempDir src;
    NewProject(src);
    {
        CProjekt root(src.path(), "920");
        root.Load();
        CTextgruppe* g = NewGroup(root, "KYR", "`abcdefghijklmnopqrstuvwxyz{|}~");
        CTextliste* l = AddList(*g, "abc", 3, "pqr");
        AddText(*l, 1, 0, 0, 0, "`a~ @012 ABC 123");
        SaveGroup(*g);
    }
    auto sources = ExportAll(src.path(), true);
    bool sawCyrillic = false;
    for (const ExchangeSource& s : sources)
        if (s.fileName == "TKYR.json") sawCyrillic = s.doc["name"].get<std::string>().rfind("ЮАБЦ", 0) == 0;
    EXPECT_TRUE(sawCyrillic);
    ExpectRoundTrip(src, true);
}

// Damaged files that still load: the document holds what the program reads
// from them, and importing it writes what the program itself writes when it
// saves that list, or, where damage left a value no dialog can enter, the
// import refuses naming that value. Never a silently different file.
TEST_F(RoundTrip, DamagedFilesThatStillLoad)
{
    TempDir src;
    BuildDemo(src);
    auto originals = Files(src);
    std::mt19937 rng(920);
    int loaded = 0, identical = 0, reproduced = 0, refused = 0;
    for (const auto& [file, bytes] : originals) {
        for (int round = 0; round < 10; ++round) {
            std::vector<uint8_t> damaged = bytes;
            size_t pos = rng() % damaged.size();
            if (round % 5 == 4) damaged.resize(pos);
            else damaged[pos] = static_cast<uint8_t>(rng());
            TempDir work;
            for (const auto& [f, b] : originals) work.Write(f, f == file ? damaged : b);

            std::vector<ExchangeSource> sources;
            std::string name;
            {
                CProjekt root(work.path());
                if (!root.m_valid) continue;
                root.Load();
                name = root.m_name;
                CFileList* list = CListExchange::FindList(root, fsx::FileName(file).substr(0, file.find('.')));
                if (!list || (list->GetType() != NT_OPTION_LIST && !list->Load())) continue;
                try {
                    Json doc = CListExchange::Export(*list, false);
                    sources.push_back({list->GetBaseName() + ".json", doc});
                } catch (const CExchangeError&) {
                    continue;  // an option list too short to have a header
                }
                // What the program writes for this list (option lists are never rewritten).
                if (list->GetType() != NT_OPTION_LIST) {
                    list->m_modified = 1;
                    if (!list->Save()) continue;
                }
            }
            ++loaded;
            if (work.Read(file) == damaged) ++identical;
            TempDir fresh;
            for (const auto& [f, b] : originals)
                if (f != file && f.rfind("LDAT", 0) != 0 && f.rfind("ROMGEN", 0) != 0) fresh.Write(f, b);
            if (file != "SDAT.920") fresh.Write("SDAT.920", work.Read("SDAT.920"));
            CProjekt root(fresh.path(), "920");
            if (!root.m_valid) root.m_name = name;
            root.Load();
            ImportContext ctx;
            ctx.root = &root;
            ctx.replace = true;
            std::string failed, message;
            try {
                auto prepared = CListExchange::PrepareAll(sources, ctx, failed);
                ASSERT_TRUE(CListExchange::CommitAll(root, prepared, message)) << message;
            } catch (const CExchangeError& e) {
                EXPECT_FALSE(e.Path().empty()) << e.Format();
                EXPECT_FALSE(fresh.Exists(file));
                ++refused;
                continue;
            }
            ++reproduced;
            { auto x = fresh.Read(file), y = work.Read(file); size_t i = 0; while (i < x.size() && i < y.size() && x[i] == y[i]) ++i; if (x != y) ADD_FAILURE() << file << " at " << i << " " << (i < x.size() ? int(x[i]) : -1) << " vs " << (i < y.size() ? int(y[i]) : -1) << " sizes " << x.size() << " " << y.size() << " damaged at " << pos; }
        }
    }
    EXPECT_GT(loaded, 20);
    EXPECT_GT(identical, 0);
    EXPECT_GT(reproduced, refused);
}

// An import into a project that has lists already: a list is replaced under
// the spelling its file has on disk, a new one joins in name order, and the
// category finds every list and sums their lengths as a fresh open would.
TEST_F(RoundTrip, ReplaceKeepsTheSpellingOnDiskAndTheCategoryInStep)
{
    TempDir src;
    BuildDemo(src);
    std::string name;
    auto sources = ExportAll(src.path(), false, &name);

    TempDir target;
    BuildDemo(target);
    {
        // The target's TZUL differs and is spelt in lower case; TBEL is missing.
        CProjekt root(target.path(), "920");
        root.Load();
        auto* zul = static_cast<CFileList*>(root.GetCategory(NT_CAT_TEXTGRUPPEN)->FindByBaseName("TZUL"));
        ASSERT_TRUE(zul && zul->Load());
        zul->m_name = PadRight("Anders", 32);
        zul->m_modified = 1;
        ASSERT_TRUE(zul->Save());
    }
    ASSERT_EQ(::rename((target.path() + "TZUL.920").c_str(), (target.path() + "tzul.920").c_str()), 0);
    ASSERT_TRUE(fsx::RemoveFile(target.path() + "TBEL.920"));

    CProjekt root(target.path(), "920");
    root.Load();
    ImportContext ctx;
    ctx.root = &root;
    ctx.replace = true;
    std::string failed, message;
    auto prepared = CListExchange::PrepareAll(sources, ctx, failed);
    ASSERT_TRUE(CListExchange::CommitAll(root, prepared, message)) << message;

    auto files = Files(target);
    EXPECT_EQ(files.count("TZUL.920"), 0u);
    EXPECT_EQ(files["tzul.920"], src.Read("TZUL.920"));
    EXPECT_EQ(files["TBEL.920"], src.Read("TBEL.920"));

    CCategory* groups = root.GetCategory(NT_CAT_TEXTGRUPPEN);
    CProjekt fresh(target.path(), "920");
    fresh.Load();
    CCategory* freshGroups = fresh.GetCategory(NT_CAT_TEXTGRUPPEN);
    std::vector<std::string> names, freshNames;
    for (CNode* c : groups->m_children) {
        auto* list = static_cast<CFileList*>(c);
        names.push_back(ToUpper(list->GetBaseName()));
        EXPECT_EQ(groups->FindByBaseName(list->GetBaseName()), list);
    }
    for (CNode* c : freshGroups->m_children) freshNames.push_back(ToUpper(static_cast<CFileList*>(c)->GetBaseName()));
    EXPECT_EQ(names, freshNames);
    EXPECT_EQ(groups->m_totalLength, freshGroups->m_totalLength);
}
