// Renaming a text group through its properties: whatever state the group is
// in, the file, its header, the composite lists and the window follow the new
// identifier, and a failed save leaves everything as it was.
#include <gtest/gtest.h>

#include "TextsFixture.h"
#include "project/VerbundListe.h"
#include "listfile/ListHeader.h"
#include "model/DocumentLink.h"
#include "texts/TextDialogRules.h"
#include "util/StringTable.h"
#include "pictures/whereused/PictureReferences.h"

namespace {
struct TitleDocument : IDocumentLink {
    void RefreshViews(int) override { ++refreshes; }
    void SetTitle(const std::string& t) override { title = t; }
    int refreshes = 0;
    std::string title;
};

std::string HeaderIdentifier(const std::vector<uint8_t>& bytes)
{
    CByteReader in(bytes);
    ListHeaderEx h;
    h.Read(in);
    return h.identifier;
}

std::string Text(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

class TextgruppeRename : public TextsFixture {
protected:
    // Groups TAB1..TAB<n>, each with one list, all members of LDAT1.
    void WriteGroups(int n)
    {
        auto root = OpenRoot();
        std::string members;
        for (int i = 1; i <= n; ++i) {
            std::string id = "AB" + std::to_string(i);
            CTextgruppe* g = NewGroup(*root, id, "Alt");
            AddText(*AddList(*g, "L01"), 1, 0, "Text");
            ASSERT_TRUE(g->Save());
            members += "T" + id;
        }
        dir.Write("LDAT1.920", std::vector<uint8_t>(members.begin(), members.end()));
    }
    static bool Rename(CTextgruppe& g, const std::string& identifier, const std::string& name, CRecordingUi& ui)
    {
        TextgruppeForm f = TextgruppeFormFrom(g);
        f.identifier = identifier;
        f.name = name;
        // As the dialog does: the form's check first, its message shown on refusal.
        DialogCheck check = CheckTextgruppeForm(f, g, static_cast<const CCategory*>(g.m_parent));
        if (!check.ok) {
            ui.MessageBox(check.message, check.style);
            return false;
        }
        return ApplyTextgruppeForm(g, f, false, ui);
    }
};
}  // namespace

TEST_F(TextgruppeRename, EveryStateEndsUnderTheNewIdentifier)
{
    RegisterPictureReferenceHooks();  // the real search: no picture names these groups
    struct Case {
        bool loaded, open, modified;
    };
    const Case cases[] = {
        {false, false, false}, {true, false, false}, {true, true, false}, {true, true, true}, {true, false, true},
    };
    const int n = static_cast<int>(std::size(cases));
    WriteGroups(n);
    for (int i = 1; i <= n; ++i) {
        const Case& c = cases[i - 1];
        SCOPED_TRACE(testing::Message() << "loaded " << c.loaded << " open " << c.open << " modified " << c.modified);
        std::string oldBase = "TAB" + std::to_string(i), newId = "zy" + std::to_string(i);
        std::string newBase = "TZY" + std::to_string(i);
        auto root = OpenRoot();
        CTextgruppe* g = Group(*root, oldBase);
        ASSERT_NE(g, nullptr);
        TitleDocument doc;
        if (c.loaded) {
            ASSERT_TRUE(g->Load());
        }
        if (c.open) g->m_document = &doc;
        if (c.modified) AddList(*g, "L02");
        g->m_modified = c.modified;

        ASSERT_TRUE(Rename(*g, newId, "Neu", ui));
        EXPECT_EQ(g->GetFileName(), newBase + ".920");
        EXPECT_EQ(g->GetIdentifier(), newId);
        EXPECT_EQ(g->m_loaded != 0, c.loaded);
        EXPECT_FALSE(g->m_modified);
        if (c.open) {
            EXPECT_EQ(doc.title, PadRight("Neu", 32));
        }
        g->m_document = nullptr;
        EXPECT_EQ(HeaderIdentifier(dir.Read(newBase + ".920")), newId);
        EXPECT_FALSE(dir.Exists(oldBase + ".920"));
        auto* ldat = static_cast<CVerbundListe*>(root->GetComposite(0));
        EXPECT_NE(ldat->Find(newBase), nullptr);
        EXPECT_EQ(ldat->Find(oldBase), nullptr);
        EXPECT_NE(Text(dir.Read("LDAT1.920")).find(newBase), std::string::npos);

        // The next open finds the group under its new name with everything it held.
        auto again = OpenRoot();
        CTextgruppe* shown = Group(*again, newBase);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(Group(*again, oldBase), nullptr);
        EXPECT_EQ(shown->GetColumnText(1), "T" + newId);
        ASSERT_TRUE(shown->Load());
        EXPECT_EQ(shown->GetChildCount(), c.modified ? 2 : 1);
        EXPECT_NE(static_cast<CVerbundListe*>(again->GetComposite(0))->Find(newBase), nullptr);
    }
}

TEST_F(TextgruppeRename, FailedSaveKeepsTheOldFileNameAndComposites)
{
    RegisterPictureReferenceHooks();  // the real search: no picture names these groups
    WriteGroups(2);
    for (bool loaded : {false, true}) {
        SCOPED_TRACE(loaded);
        auto root = OpenRoot();
        CTextgruppe* g = Group(*root, "TAB1");
        ASSERT_NE(g, nullptr);
        if (loaded) {
            ASSERT_TRUE(g->Load());
        }
        std::vector<uint8_t> before = dir.Read("TAB1.920"), ldatBefore = dir.Read("LDAT1.920");
        std::string nameBefore = g->m_name;
        // A project name the header cannot hold makes every save fail.
        root->m_name = std::string(90, 'P');
        ui.texts.clear();
        EXPECT_FALSE(Rename(*g, "ZY1", "Neu", ui));
        EXPECT_EQ(ui.texts.size(), 1u);
        EXPECT_EQ(g->GetFileName(), "TAB1.920");
        EXPECT_EQ(g->GetIdentifier(), "AB1");
        EXPECT_EQ(g->m_name, nameBefore);
        EXPECT_EQ(g->m_loaded != 0, loaded);
        EXPECT_FALSE(g->m_modified);
        EXPECT_EQ(dir.Read("TAB1.920"), before);
        EXPECT_EQ(dir.Read("LDAT1.920"), ldatBefore);
        EXPECT_FALSE(dir.Exists("TZY1.920"));
        EXPECT_NE(static_cast<CVerbundListe*>(root->GetComposite(0))->Find("TAB1"), nullptr);
    }
}

TEST_F(TextgruppeRename, AFileOutsideTheProjectUnderTheNewNameIsNeverOverwritten)
{
    // TZY1.920 is on disk but not part of the project (its header is damaged):
    // the dialog's check of the tree does not see it, the rename must.
    RegisterPictureReferenceHooks();  // the real search: no picture names these groups
    WriteGroups(1);
    const std::vector<uint8_t> stray = {9, 99, 0, 1, 'Z', 'Y', '1'};
    dir.Write("tzy1.920", stray);
    for (bool loaded : {false, true}) {
        SCOPED_TRACE(loaded);
        auto root = OpenRoot();
        CTextgruppe* g = Group(*root, "TAB1");
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(Group(*root, "TZY1"), nullptr);
        if (loaded) {
            ASSERT_TRUE(g->Load());
        }
        std::vector<uint8_t> before = dir.Read("TAB1.920");
        ui.texts.clear();
        EXPECT_FALSE(Rename(*g, "ZY1", "Neu", ui));
        ASSERT_EQ(ui.texts.size(), 1u);
        EXPECT_EQ(ui.texts[0], LoadString(62008));
        EXPECT_EQ(dir.Read("tzy1.920"), stray);
        EXPECT_EQ(dir.Read("TAB1.920"), before);
        EXPECT_EQ(g->GetFileName(), "TAB1.920");
        EXPECT_EQ(g->GetIdentifier(), "AB1");
        // The shared rename path refuses it for any caller, too.
        EXPECT_FALSE(g->SetProperties("TZY1", g->m_name, "ZY1"));
        EXPECT_EQ(dir.Read("tzy1.920"), stray);
        EXPECT_EQ(g->m_loaded != 0, loaded);
    }
}
