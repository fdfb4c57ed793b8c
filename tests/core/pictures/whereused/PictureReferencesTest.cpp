// Text groups and text lists named by pictures: the search over every
// picture of a project, the two replacements, and the release of the
// pictures the search loaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/pictures/PictureFixture.h"
#include "model/DocumentLink.h"
#include "pictures/whereused/PictureReferences.h"
#include "project/PictureRelease.h"
#include "texts/TextDialogRules.h"
#include "util/StringTable.h"

namespace {
// A document link that does nothing; pointing a picture's or window list's m_document at it makes
// that picture count as shown.
struct ShownDocument : IDocumentLink {
    void RefreshViews(int) override {}
    void SetTitle(const std::string&) override {}
};

// A row as the where-used dialog shows it.
std::string Row(const CKennungVerwendung& u)
{
    // Holder type and entry position are kept as numbers, so whole usage lists compare as plain
    // strings. The entry position counts from 1 within its holder, so the third link of a window
    // gives 3.
    return u.pictureBaseName + "|" + u.pictureName + "|" + std::to_string(u.holderType) + "|" +
           KennungVerwendungElementText(u) + "|" + std::to_string(u.entryPosition);
}

std::vector<std::string> Rows(const std::vector<CKennungVerwendung>& usages)
{
    std::vector<std::string> rows;
    for (const auto& u : usages) rows.push_back(Row(u));
    return rows;
}

class PictureReferences : public PictureFixture {
protected:
    void SetUp() override
    {
        PictureFixture::SetUp();
        // Registering the hooks here makes them active in every test of this fixture and of the
        // flow fixture derived from it.
        RegisterPictureReferenceHooks();
    }

    static CSymbol* AddSymbol(CBild& b, std::vector<std::pair<std::string, std::string>> functions)
    {
        // One work function is created per group/list pair, and ChildChanged is called once, after
        // all of them have been added.
        auto* s = new CSymbol(b.Symbole());
        b.Symbole()->AddChild(s);
        for (auto& [group, list] : functions) {
            auto* f = new CBearbeitungsfunktion(s, true);
            f->m_textGroup = group;
            f->m_textList = list;
            s->AddChild(f);
        }
        s->ChildChanged(nullptr);
        return s;
    }
    static CGSymbol* AddGSymbol(CBild& b, std::vector<std::pair<std::string, std::string>> functions)
    {
        auto* g = new CGSymbol(b.GSymbole());
        b.GSymbole()->AddChild(g);
        // Each G-symbol gets one single symbol before its work functions are added.
        g->Singles()->AddChild(new CEinzelSymbol(g->Singles()));
        for (auto& [group, list] : functions) {
            auto* f = new CBearbeitungsfunktion(g, false);
            f->m_textGroup = group;
            f->m_textList = list;
            g->AddChild(f);
        }
        g->ChildChanged(nullptr);
        return g;
    }
    static CFenster* AddWindow(CBild& b, std::vector<std::pair<std::string, std::string>> links)
    {
        auto* w = new CFenster(b.Fenster());
        b.Fenster()->AddChild(w);
        for (auto& [group, list] : links) {
            auto* l = new CTextgruppenLink(w);
            l->m_textGroup = group;
            l->m_textList = list;
            w->AddChild(l);
        }
        w->ChildChanged(nullptr);
        return w;
    }

    // BAB1 "Kesselhaus": symbol 1 with G01/L02; window 1 linking X01;
    // window 2 linking G02, G03/L01 and g01/L01.
    // BAB2 "Pumpen": symbol 1 without work functions, G-symbol 1 with X01
    // and G01 (all lists), window 1 linking G01/L01.
    // BAB3: a damaged file.
    void WriteProject()
    {
        // The fixed project that every search, replacement and flow below is checked against; an
        // empty list in a pair means all lists of the group.
        auto root = OpenRoot();
        CBild* b1 = NewPicture(*root, "AB1", "Kesselhaus");
        AddSymbol(*b1, {{"G01", "L02"}});
        AddWindow(*b1, {{"X01", ""}});
        AddWindow(*b1, {{"G02", ""}, {"G03", "L01"}, {"g01", "L01"}});
        ASSERT_TRUE(b1->Save());
        CBild* b2 = NewPicture(*root, "AB2", "Pumpen");
        AddSymbol(*b2, {});
        AddGSymbol(*b2, {{"X01", "L01"}, {"G01", ""}});
        AddWindow(*b2, {{"G01", "L01"}});
        ASSERT_TRUE(b2->Save());
        // The damaged bytes are kept so that tests can prove the file is never rewritten.
        damaged = PictureFile("AB3", {{99, 4, 0, 0}});
        dir.Write("BAB3.920", damaged);
    }
    // Group and list identifiers of every entry of a picture, in search order.
    static std::vector<std::string> Entries(CBild& b)
    {
        // Symbols first, then G-symbols, then windows, in child order: the same order in which the
        // search reports rows.
        std::vector<std::string> out;
        for (int i = 0; i < b.Symbole()->GetChildCount(); ++i)
            for (int j = 0; j < b.Symbole()->At(i)->GetChildCount(); ++j)
                out.push_back(b.Symbole()->At(i)->Bearbeitungsfunktion(j)->m_textGroup + "/" + b.Symbole()->At(i)->Bearbeitungsfunktion(j)->m_textList);
        for (int i = 0; i < b.GSymbole()->GetChildCount(); ++i)
            for (int j = 0; j < b.GSymbole()->At(i)->GetChildCount(); ++j)
                out.push_back(b.GSymbole()->At(i)->Bearbeitungsfunktion(j)->m_textGroup + "/" + b.GSymbole()->At(i)->Bearbeitungsfunktion(j)->m_textList);
        for (int i = 0; i < b.Fenster()->GetChildCount(); ++i)
            for (int j = 0; j < b.Fenster()->At(i)->GetChildCount(); ++j)
                out.push_back(b.Fenster()->At(i)->Link(j)->m_textGroup + "/" + b.Fenster()->At(i)->Link(j)->m_textList);
        return out;
    }
    std::vector<std::string> EntriesOnDisk(const std::string& baseName)
    {
        // A fresh root is opened, so the entries come from the file on disk and not from a picture
        // still held in memory.
        auto root = OpenRoot();
        CBild* b = Picture(*root, baseName);
        EXPECT_TRUE(b && b->Load()) << baseName;
        return b ? Entries(*b) : std::vector<std::string>();
    }
    size_t Reports42() const
    {
        size_t n = 0;
        // rfind at position 0 is a prefix test: only messages that begin with "Fehler 42" are
        // counted.
        for (const std::string& t : ui.texts) n += t.rfind("Fehler 42", 0) == 0;
        return n;
    }
    Bytes damaged;
};
}  // namespace

TEST_F(PictureReferences, SearchFindsEveryEntryInListOrderAndSkipsADamagedPicture)
{
    WriteProject();
    // Holder types are turned into text once, so the expected rows can be built the way Row builds
    // them.
    const std::string wb1 = std::to_string(NT_FENSTER), sy = std::to_string(NT_SYMBOL), gs = std::to_string(NT_GSYMBOL);
    struct Case {
        std::string group, filter;
        bool none;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"TG01", "", false,
         {"BAB1|Kesselhaus|" + sy + "|Symbol 1|1", "BAB1|Kesselhaus|" + wb1 + "|Fenster 2|3",
          "BAB2|Pumpen|" + gs + "|G-Symbol 1|2", "BAB2|Pumpen|" + wb1 + "|Fenster 1|1"}},
        {"tg01", "l01", false, {"BAB1|Kesselhaus|" + wb1 + "|Fenster 2|3", "BAB2|Pumpen|" + wb1 + "|Fenster 1|1"}},
        {"TG01", "L02", false, {"BAB1|Kesselhaus|" + sy + "|Symbol 1|1"}},
        {"TX01", "L01", false, {"BAB2|Pumpen|" + gs + "|G-Symbol 1|1"}},
        {"TG03", "L02", true, {}},
        {"TZZZ", "", true, {}},
        {"", "", false, {}},  // an empty name searches nothing
    };
    // The first pass searches with every picture on disk; the second pass has BAB2 already loaded,
    // and both must give the same rows.
    for (bool loaded : {false, true}) {
        auto root = OpenRoot();
        if (loaded) {
            ASSERT_TRUE(Picture(*root, "BAB2")->Load());
        }
        // Searched names carry the T prefix while entries hold the bare group, compared without
        // regard to letter case: TG01 also finds g01/L01. A list filter matches only that list, so
        // tg01/l01 skips the all-lists entry G01/. The return value is true when a name is given
        // but nothing is found; an empty name searches nothing and returns false.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.group + "/" + c.filter + (loaded ? " loaded" : " from files"));
            ui.texts.clear();
            std::vector<CKennungVerwendung> usages;
            EXPECT_EQ(SearchTextReferences(*Pictures(*root), c.group, c.filter, usages, ui), c.none);
            EXPECT_EQ(Rows(usages), c.rows);
            // The damaged picture is reported and skipped, every time it is met.
            EXPECT_EQ(Reports42(), c.group.empty() ? 0u : 1u);
        }
        // Searching never marks a picture modified, and the damaged picture never stays loaded.
        for (const char* name : {"BAB1", "BAB2"}) EXPECT_FALSE(Picture(*root, name)->m_modified) << name;
        EXPECT_FALSE(Picture(*root, "BAB3")->m_loaded);
    }
    EXPECT_EQ(dir.Read("BAB3.920"), damaged);
}

TEST_F(PictureReferences, SearchSeesUnsavedChangesOfALoadedPicture)
{
    WriteProject();
    auto root = OpenRoot();
    CBild* b2 = Picture(*root, "BAB2");
    ASSERT_TRUE(b2->Load());
    // The new symbol 2 carries G07, and window 1's only link is changed from G01 to G08; neither
    // change is saved.
    AddSymbol(*b2, {{"G07", "L01"}});            // added, not saved
    b2->Fenster()->At(0)->Link(0)->m_textGroup = "G08";  // changed, not saved
    std::vector<CKennungVerwendung> usages;
    EXPECT_FALSE(SearchTextReferences(*Pictures(*root), "TG07", "", usages, ui));
    EXPECT_EQ(Rows(usages), (std::vector<std::string> {"BAB2|Pumpen|30|Symbol 2|1"}));
    usages.clear();
    // With BAB2's link now G08, only BAB1's g01/L01 entry remains for G01/L01.
    SearchTextReferences(*Pictures(*root), "TG01", "L01", usages, ui);
    EXPECT_EQ(Rows(usages), (std::vector<std::string> {"BAB1|Kesselhaus|29|Fenster 2|3"}));
}

TEST_F(PictureReferences, ReplacementsRewriteOnlyTheMatchingEntries)
{
    struct Case {
        const char* what;
        std::function<void(CCategory&, IUserInteraction&)> replace;
        std::vector<std::string> bab1, bab2;
    };
    const std::vector<std::string> old1 = {"G01/L02", "X01/", "G02/", "G03/L01", "g01/L01"};
    const std::vector<std::string> old2 = {"X01/L01", "G01/", "G01/L01"};
    const Case cases[] = {
        {"group G01 -> G09", [](CCategory& p, IUserInteraction& u) { ReplaceTextGroupIdentifier(p, "G01", "G09", u); },
         {"G09/L02", "X01/", "G02/", "G03/L01", "G09/L01"}, {"X01/L01", "G09/", "G09/L01"}},
        {"group g01 -> G01 (letter case is a change)",
         [](CCategory& p, IUserInteraction& u) { ReplaceTextGroupIdentifier(p, "g01", "G01", u); },
         {"G01/L02", "X01/", "G02/", "G03/L01", "G01/L01"}, old2},
        {"list G01/L01 -> L05", [](CCategory& p, IUserInteraction& u) { ReplaceTextListIdentifier(p, "g01", "l01", "L05", u); },
         {"G01/L02", "X01/", "G02/", "G03/L01", "g01/L05"}, {"X01/L01", "G01/", "G01/L05"}},
        {"list X01/L01 -> L02", [](CCategory& p, IUserInteraction& u) { ReplaceTextListIdentifier(p, "X01", "L01", "L02", u); },
         old1, {"X01/L02", "G01/", "G01/L01"}},
        {"same group", [](CCategory& p, IUserInteraction& u) { ReplaceTextGroupIdentifier(p, "G01", "G01", u); }, old1, old2},
        {"empty group", [](CCategory& p, IUserInteraction& u) { ReplaceTextGroupIdentifier(p, "", "G05", u); }, old1, old2},
        {"same list", [](CCategory& p, IUserInteraction& u) { ReplaceTextListIdentifier(p, "G01", "L01", "L01", u); }, old1, old2},
        // An empty old list would otherwise give every "all lists" link a list.
        {"empty list", [](CCategory& p, IUserInteraction& u) { ReplaceTextListIdentifier(p, "G01", "", "L05", u); }, old1, old2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteProject();
        const Bytes file1 = dir.Read("BAB1.920"), file2 = dir.Read("BAB2.920");
        auto root = OpenRoot();
        ui.texts.clear();
        // A case whose expected entries equal the old ones in both pictures must do nothing at
        // all.
        const bool noop = c.bab1 == old1 && c.bab2 == old2;
        // In the g01 -> G01 case, G01/L02 and BAB2's G01 entries already read G01, so only BAB1's
        // g01/L01 entry changes and BAB2 stays unmarked. A list replacement keeps the group as
        // written: g01/L01 becomes g01/L05, while G03/L01 and G01/ stay as they are.
        c.replace(*Pictures(*root), ui);
        CBild* b1 = Picture(*root, "BAB1");
        CBild* b2 = Picture(*root, "BAB2");
        // A replacement that has nothing to do loads nothing.
        EXPECT_EQ(b1->m_loaded != 0, !noop);
        ASSERT_TRUE(b1->Load() && b2->Load());
        EXPECT_EQ(Entries(*b1), c.bab1);
        EXPECT_EQ(Entries(*b2), c.bab2);
        // Only a changed picture is marked; nothing is written yet.
        EXPECT_EQ(b1->m_modified != 0, c.bab1 != old1);
        EXPECT_EQ(b2->m_modified != 0, c.bab2 != old2);
        // The replacement only changes pictures in memory; the files keep their old bytes until
        // the release.
        EXPECT_EQ(dir.Read("BAB1.920"), file1);
        EXPECT_EQ(dir.Read("BAB2.920"), file2);
        // A replacement loads every picture: the damaged one is reported once.
        EXPECT_EQ(Reports42(), noop ? 0u : 1u);

        // Saving on release writes the changed pictures and unloads both, which the fresh reads
        // from disk then confirm.
        ReleaseUnshownPictures(*Pictures(*root), PictureRelease::saveModified, ui);
        EXPECT_FALSE(b1->m_loaded);
        EXPECT_FALSE(b2->m_loaded);
        EXPECT_EQ(EntriesOnDisk("BAB1"), c.bab1);
        EXPECT_EQ(EntriesOnDisk("BAB2"), c.bab2);
        EXPECT_EQ(dir.Read("BAB3.920"), damaged);
    }
}

TEST_F(PictureReferences, ReleaseKeepsShownPicturesAndThoseItCannotSave)
{
    WriteProject();
    const Bytes file1 = dir.Read("BAB1.920"), file2 = dir.Read("BAB2.920");
    ShownDocument view;
    for (PictureRelease mode : {PictureRelease::saveModified, PictureRelease::keepModified}) {
        SCOPED_TRACE(mode == PictureRelease::saveModified ? "save modified" : "keep modified");
        auto root = OpenRoot();
        CBild* b1 = Picture(*root, "BAB1");
        CBild* b2 = Picture(*root, "BAB2");
        // X01 occurs in both pictures, as window 1 in BAB1 and G-symbol 1 in BAB2, so both end up
        // modified.
        ReplaceTextGroupIdentifier(*Pictures(*root), "X01", "X09", ui);
        ASSERT_TRUE(b1->m_modified && b2->m_modified);
        // BAB1's window list is open in a window of its own.
        b1->Fenster()->m_document = &view;
        ReleaseUnshownPictures(*Pictures(*root), mode, ui);
        EXPECT_TRUE(b1->m_loaded);
        EXPECT_TRUE(b1->m_modified);
        EXPECT_EQ(dir.Read("BAB1.920"), file1);
        b1->Fenster()->m_document = nullptr;
        if (mode == PictureRelease::saveModified) {
            EXPECT_FALSE(b2->m_loaded);
            EXPECT_NE(dir.Read("BAB2.920"), file2);
            // The original BAB2 file is put back so that the next mode starts from the same bytes.
            dir.Write("BAB2.920", file2);
        } else {
            // Keeping modified pictures leaves BAB2 loaded with its change and its file untouched.
            EXPECT_TRUE(b2->m_loaded && b2->m_modified);
            EXPECT_EQ(dir.Read("BAB2.920"), file2);
        }
    }

    // A save that fails is reported; the picture keeps its changes in memory
    // and its file stays as it was.
    auto root = OpenRoot();
    ReplaceTextGroupIdentifier(*Pictures(*root), "X01", "X09", ui);
    // The 90-character project name does not fit the file header, so saving either picture fails.
    root->m_name = std::string(90, 'P');  // the header cannot hold it: every save fails
    // Clearing here drops the report about BAB3 made during the replacement; the two reports left
    // are the two failed saves.
    ui.texts.clear();
    ReleaseUnshownPictures(*Pictures(*root), PictureRelease::saveModified, ui);
    EXPECT_EQ(Reports42(), 2u);
    for (const char* name : {"BAB1", "BAB2"}) {
        CBild* b = Picture(*root, name);
        EXPECT_TRUE(b->m_loaded && b->m_modified) << name;
        std::vector<std::string> entries = Entries(*b);
        // Each picture still holds exactly one X09 entry in memory after its save failed.
        EXPECT_EQ(std::count_if(entries.begin(), entries.end(), [](const std::string& e) { return e.rfind("X09", 0) == 0; }), 1)
            << name;
    }
    EXPECT_EQ(dir.Read("BAB1.920"), file1);
    EXPECT_EQ(dir.Read("BAB2.920"), file2);
}

// ---------------------------------------------------------------- the flows

namespace {
struct ScriptedWhereUsed : IProjectUi {
    // Records the title and rows of each where-used question and returns the scripted answer,
    // where true stands for OK.
    bool ConfirmDeleteWithUsages(const std::string& title, const std::vector<CKennungVerwendung>& usages) override
    {
        titles.push_back(title);
        rows = Rows(usages);
        return answer;
    }
    std::vector<std::string> titles;
    std::vector<std::string> rows;
    bool answer = false;
};

class PictureReferenceFlows : public PictureReferences {
protected:
    void SetUp() override
    {
        PictureReferences::SetUp();
        // The where-used UI is installed before the project and the text groups are written;
        // TearDown removes it again before the base teardown, so the application keeps no pointer
        // to this member.
        App().SetProjectUi(&whereUsed);
        WriteProject();
        auto root = OpenRoot();
        // G01 is named by both pictures, while ZZZ is named by none; each group gets the lists L01
        // and L02 and is saved.
        for (const char* id : {"G01", "ZZZ"}) {
            CTextgruppe* g = NewGroup(*root, id, "Gruppe");
            AddList(*g, "L01");
            AddList(*g, "L02");
            ASSERT_TRUE(g->Save());
        }
        file1 = dir.Read("BAB1.920");
        file2 = dir.Read("BAB2.920");
    }
    void TearDown() override
    {
        App().SetProjectUi(nullptr);
        PictureReferences::TearDown();
    }
    bool RenameGroup(CTextgruppe& g, const std::string& identifier)
    {
        TextgruppeForm f = TextgruppeFormFrom(g);
        f.identifier = identifier;
        // The rename goes through the dialog's own check before applying, as OK would; a failed
        // check returns false and applies nothing.
        if (!CheckTextgruppeForm(f, g, static_cast<const CCategory*>(g.m_parent)).ok) return false;
        return ApplyTextgruppeForm(g, f, false, ui);
    }
    bool RenameList(CTextgruppe& g, CTextliste& l, const std::string& identifier)
    {
        TextlisteForm f = TextlisteFormFrom(l);
        f.identifier = identifier;
        long db = 0;
        // The check supplies the DB value that the apply then uses.
        if (!CheckTextlisteForm(f, l, &g, db).ok) return false;
        return ApplyTextlisteForm(l, &g, f, db, false, ui);
    }
    ScriptedWhereUsed whereUsed;
    Bytes file1, file2;
};
}  // namespace

TEST_F(PictureReferenceFlows, DeletingATextGroupShowsItsUsesAndDeletesOnlyOnOk)
{
    ShownDocument view;
    // The same deletion is run once cancelled and once confirmed; DeleteChild returns 1 only when
    // the group was deleted.
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Abbrechen");
        whereUsed.answer = ok;
        auto root = OpenRoot();
        CBild* shown = Picture(*root, "BAB1");
        ASSERT_TRUE(shown->Load());
        shown->m_document = &view;
        CCategory* groups = Groups(*root);
        EXPECT_EQ(groups->DeleteChild(Group(*root, "TG01")), ok ? 1 : 0);
        // The title is expected with the byte \xF6 for "ö".
        EXPECT_EQ(whereUsed.titles.back(), "L\xF6schen Textgruppe TG01");
        // The rows are every G01 entry from both pictures, the all-lists entry and the g01 entry
        // included.
        EXPECT_EQ(whereUsed.rows, (std::vector<std::string> {"BAB1|Kesselhaus|30|Symbol 1|1", "BAB1|Kesselhaus|29|Fenster 2|3",
                                                              "BAB2|Pumpen|31|G-Symbol 1|2", "BAB2|Pumpen|29|Fenster 1|1"}));
        EXPECT_EQ(dir.Exists("TG01.920"), !ok);
        // The picture loaded for the search goes back to disk, the shown one stays.
        EXPECT_FALSE(Picture(*root, "BAB2")->m_loaded);
        EXPECT_TRUE(shown->m_loaded);
        shown->m_document = nullptr;
        EXPECT_EQ(dir.Read("BAB1.920"), file1);
        EXPECT_EQ(dir.Read("BAB2.920"), file2);
        EXPECT_EQ(dir.Read("BAB3.920"), damaged);
    }
    // Without references nothing is asked.
    whereUsed.titles.clear();
    auto root = OpenRoot();
    // ZZZ is named by no picture, so it is deleted without any question.
    EXPECT_EQ(Groups(*root)->DeleteChild(Group(*root, "TZZZ")), 1);
    EXPECT_TRUE(whereUsed.titles.empty());
}

TEST_F(PictureReferenceFlows, DeletingATextListUnloadsOnlyUnmodifiedPictures)
{
    auto root = OpenRoot();
    CTextgruppe* g = Group(*root, "TG01");
    ASSERT_TRUE(g->Load());
    // BAB2 holds an unsaved change and is shown nowhere: it stays in memory.
    CBild* b2 = Picture(*root, "BAB2");
    // The added symbol has no work functions and changes no rows, but it leaves BAB2 modified.
    ASSERT_TRUE(b2->Load());
    AddSymbol(*b2, {});
    whereUsed.answer = false;
    // Child 0 is list L01; only the entries naming L01 are listed, and BAB2's all-lists entry G01/
    // is not among them.
    EXPECT_EQ(g->DeleteChild(g->GetChild(0)), 0);
    EXPECT_EQ(whereUsed.titles.back(), "L\xF6schen Textliste NL01");
    EXPECT_EQ(whereUsed.rows, (std::vector<std::string> {"BAB1|Kesselhaus|29|Fenster 2|3", "BAB2|Pumpen|29|Fenster 1|1"}));
    EXPECT_EQ(g->GetChildCount(), 2);
    // BAB1 was loaded only for the search and is unloaded; the modified BAB2 is neither unloaded
    // nor saved.
    EXPECT_FALSE(Picture(*root, "BAB1")->m_loaded);
    EXPECT_TRUE(b2->m_loaded && b2->m_modified);
    EXPECT_EQ(dir.Read("BAB2.920"), file2);
    whereUsed.answer = true;
    EXPECT_EQ(g->DeleteChild(g->GetChild(0)), 1);
    EXPECT_EQ(g->GetChildCount(), 1);
}

TEST_F(PictureReferenceFlows, RenamingAGroupReplacesItInThePicturesOnYes)
{
    struct Case {
        const char* what;
        bool ok;
        int answer;
        std::string newId;
        bool renamed;
        std::vector<std::string> bab1, bab2;
    };
    const std::vector<std::string> old1 = {"G01/L02", "X01/", "G02/", "G03/L01", "g01/L01"};
    const std::vector<std::string> old2 = {"X01/L01", "G01/", "G01/L01"};
    // The where-used answer ok decides whether the rename goes ahead at all; ui.answer then
    // decides whether the pictures are rewritten. On No the group is renamed but the pictures keep
    // G01.
    const Case cases[] = {
        {"Yes", true, IDYES, "G05", true, {"G05/L02", "X01/", "G02/", "G03/L01", "G05/L01"}, {"X01/L01", "G05/", "G05/L01"}},
        {"No", true, IDNO, "G05", true, old1, old2},
        {"Abbrechen", false, IDYES, "G05", false, old1, old2},
        // Letter case only: a change, the file keeps its name.
        {"g01", true, IDYES, "g01", true, {"g01/L02", "X01/", "G02/", "G03/L01", "g01/L01"}, {"X01/L01", "g01/", "g01/L01"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case restores both picture files first, since an earlier Yes case rewrote them.
        dir.Write("BAB1.920", file1);
        dir.Write("BAB2.920", file2);
        whereUsed.titles.clear();
        whereUsed.answer = c.ok;
        ui.answer = c.answer;
        auto root = OpenRoot();
        CTextgruppe* g = Group(*root, "TG01");
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(RenameGroup(*g, c.newId), c.renamed);
        EXPECT_EQ(whereUsed.titles, (std::vector<std::string> {"Textgruppen TG01 umbenennen"}));
        EXPECT_EQ(g->GetIdentifier(), c.renamed ? c.newId : "G01");
        // Every picture loaded for the rename is released again afterwards.
        for (const char* name : {"BAB1", "BAB2"}) EXPECT_FALSE(Picture(*root, name)->m_loaded) << name;
        EXPECT_EQ(EntriesOnDisk("BAB1"), c.bab1);
        EXPECT_EQ(EntriesOnDisk("BAB2"), c.bab2);
        EXPECT_EQ(dir.Read("BAB3.920"), damaged);
        // Put the group back for the next case.
        if (c.renamed) {
            whereUsed.answer = true;
            ui.answer = IDNO;
            ASSERT_TRUE(RenameGroup(*g, "G01"));
        }
    }
}

TEST_F(PictureReferenceFlows, RenamingAListReplacesItWithItsGroup)
{
    auto root = OpenRoot();
    CTextgruppe* g = Group(*root, "TG01");
    ASSERT_TRUE(g->Load());
    whereUsed.answer = true;
    ui.answer = IDYES;
    // Child 0 is L01; only entries of group G01 with list L01 become L07, in whatever letter case
    // the group was written, while G03/L01 and the all-lists G01/ stay.
    ASSERT_TRUE(RenameList(*g, *static_cast<CTextliste*>(g->GetChild(0)), "L07"));
    EXPECT_EQ(whereUsed.titles, (std::vector<std::string> {"Textlisten NL01 umbenennen"}));
    EXPECT_EQ(EntriesOnDisk("BAB1"), (std::vector<std::string> {"G01/L02", "X01/", "G02/", "G03/L01", "g01/L07"}));
    EXPECT_EQ(EntriesOnDisk("BAB2"), (std::vector<std::string> {"X01/L01", "G01/", "G01/L07"}));
    // A list nobody names: no dialog, nothing written.
    const Bytes before1 = dir.Read("BAB1.920"), before2 = dir.Read("BAB2.920");
    CTextgruppe* other = Group(*root, "TZZZ");
    ASSERT_TRUE(other->Load());
    // ZZZ's lists are named by no picture, so no where-used dialog appears and both files stay
    // byte-identical.
    ASSERT_TRUE(RenameList(*other, *static_cast<CTextliste*>(other->GetChild(0)), "L08"));
    EXPECT_EQ(whereUsed.titles.size(), 1u);
    EXPECT_EQ(dir.Read("BAB1.920"), before1);
    EXPECT_EQ(dir.Read("BAB2.920"), before2);
}

TEST_F(PictureReferenceFlows, AGroupRenameThatFailsPutsTheOldIdentifierBackIntoThePictures)
{
    // A list identifier the file cannot hold: the group cannot be saved
    // under its new name, after the pictures took it.
    auto root = OpenRoot();
    CTextgruppe* g = Group(*root, "TG01");
    ASSERT_TRUE(g->Load());
    // A one-character list identifier cannot be written to the group file, so saving under the new
    // name fails after the pictures have already been rewritten.
    static_cast<CTextliste*>(g->GetChild(1))->m_identifier = "L";
    whereUsed.answer = true;
    ui.answer = IDYES;
    ui.texts.clear();
    // The failed rename leaves the group as G01, creates no TG05 file and keeps TG01.
    EXPECT_FALSE(RenameGroup(*g, "G05"));
    EXPECT_EQ(g->GetIdentifier(), "G01");
    EXPECT_FALSE(dir.Exists("TG05.920"));
    EXPECT_TRUE(dir.Exists("TG01.920"));
    // The failed save is reported (besides the damaged BAB3 met on the way).
    EXPECT_NE(std::find(ui.texts.begin(), ui.texts.end(), LoadString(IDS_FILE_ACCESS)), ui.texts.end());
    // The pictures are rewritten with the group's identifier G01, so BAB1's former g01/L01 entry
    // comes back as G01/L01.
    EXPECT_EQ(EntriesOnDisk("BAB1"), (std::vector<std::string> {"G01/L02", "X01/", "G02/", "G03/L01", "G01/L01"}));
    EXPECT_EQ(EntriesOnDisk("BAB2"), (std::vector<std::string> {"X01/L01", "G01/", "G01/L01"}));
    for (const char* name : {"BAB1", "BAB2"}) EXPECT_FALSE(Picture(*root, name)->m_loaded) << name;
}
