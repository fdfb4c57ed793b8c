/*
 * Checks CVerbundAuswahl, which shows one box per composite for the names of the selected rows and
 * writes the chosen box states back to the composite files. The constructor gathers the names,
 * looking into folder rows for their lists. It sets each box's first state from how many of those
 * names the composite holds: all, some or none. Apply adds the names to composites whose box is
 * Checked, removes them where it is Unchecked and leaves Indeterminate ones alone. A composite
 * file holds four-character base names back to back, which FileText reads as one string.
 */
#include "EpromFixture.h"
#include "eprom/VerbundAuswahl.h"

namespace {
using Box = CVerbundAuswahl::BoxState;

std::string FileText(const TempDir& dir, const std::string& name)
{
    auto b = dir.Read(name);
    return std::string(b.begin(), b.end());
}
}  // namespace

class VerbundAuswahlTest : public EpromFixture {
protected:
    void SetUp() override
    {
        EpromFixture::SetUp();
        // Writes three picture lists, B001 to B003, and the 20-byte option ERST.
        for (const char* id : {"001", "002", "003"}) dir.Write(std::string("B") + id + ".920", TestListBytes(id, "Bild"));
        dir.Write("ERST.920", OptionBytes(3, 20));
        // LDAT2 holds B001 and ROMGEN1 holds B002 and B003; LDAT1 and LDAT3 do not exist.
        dir.Write("LDAT2.920", {'B', '0', '0', '1'});
        dir.Write("ROMGEN1.920", {'B', '0', '0', '2', 'B', '0', '0', '3'});
        root = OpenRoot();
        pictures = root->GetCategory(NT_CAT_BILDER);
    }
    // Returns -1 when no list of the node has that base name.
    int RowOf(CListNode& list, const std::string& base)
    {
        for (int i = 0; i < list.GetChildCount(); ++i)
            if (static_cast<CFileList*>(list.GetChild(i))->GetBaseName() == base) return i;
        return -1;
    }
    CListNode* pictures = nullptr;
};

TEST_F(VerbundAuswahlTest, BoxesShowHowManyOfTheNamesACompositeHolds)
{
    pictures->Load();
    CVerbundAuswahl load(*root, *pictures, {RowOf(*pictures, "B001"), RowOf(*pictures, "B002")},
                         CVerbundAuswahl::LoadComposites);
    EXPECT_EQ(load.Names(), (std::vector<std::string> {"B001", "B002"}));
    EXPECT_EQ(load.InitialState(0), Box::Unchecked);      // LDAT1 does not exist
    EXPECT_EQ(load.InitialState(1), Box::Indeterminate);  // LDAT2 holds B001 only
    EXPECT_EQ(load.InitialState(2), Box::Unchecked);

    CVerbundAuswahl eprom(*root, *pictures, {RowOf(*pictures, "B002"), RowOf(*pictures, "B003")},
                          CVerbundAuswahl::EpromComposites);
    // Box 0 of the card kind stands for composite 3.
    EXPECT_EQ(eprom.CompositeIndexOfBox(0), 3);
    EXPECT_EQ(eprom.InitialState(0), Box::Checked);  // ROMGEN1 holds both
    EXPECT_EQ(eprom.InitialState(1), Box::Unchecked);

    // With no names selected, box 0 still starts unchecked.
    CVerbundAuswahl nothing(*root, *pictures, {}, CVerbundAuswahl::EpromComposites);
    EXPECT_EQ(nothing.InitialState(0), Box::Unchecked);
}

TEST_F(VerbundAuswahlTest, OkAddsRemovesOrKeepsPerBox)
{
    pictures->Load();
    CVerbundAuswahl editor(*root, *pictures, {RowOf(*pictures, "B001"), RowOf(*pictures, "B002")},
                           CVerbundAuswahl::LoadComposites);
    // The list behind B002 vanished after the selection: it is left out.
    dir.Write("B003.920", TestListBytes("003", "Bild"));
    // B002.920 is removed after the editor was built, so Apply meets a name whose list is gone.
    ASSERT_TRUE(fsx::RemoveFile(dir.path() + "B002.920"));
    editor.Apply({Box::Checked, Box::Indeterminate, Box::Unchecked});
    EXPECT_EQ(FileText(dir, "LDAT1.920"), "B001");
    // Box 2 left indeterminate: LDAT2 keeps what it had, file untouched.
    EXPECT_EQ(FileText(dir, "LDAT2.920"), "B001");
    // An indeterminate box leaves its composite unmodified; an unchecked box does not create the
    // missing LDAT3.
    EXPECT_FALSE(root->GetComposite(1)->m_modified);
    EXPECT_EQ(root->GetComposite(2), nullptr);

    // Unchecked removes the names; the list files stay.
    CVerbundAuswahl again(*root, *pictures, {RowOf(*pictures, "B001")}, CVerbundAuswahl::LoadComposites);
    // Only box 2 is Checked, so LDAT3 is created with B001, while boxes 0 and 1 empty LDAT1 and
    // LDAT2.
    again.Apply({Box::Unchecked, Box::Unchecked, Box::Checked});
    EXPECT_EQ(FileText(dir, "LDAT1.920"), "");
    EXPECT_EQ(FileText(dir, "LDAT2.920"), "");
    EXPECT_EQ(FileText(dir, "LDAT3.920"), "B001");
    EXPECT_TRUE(fsx::IsRegularFile(dir.path() + "B001.920"));
}

TEST_F(VerbundAuswahlTest, FoldersGiveTheirListsCompositeRowsAreDeselected)
{
    int picturesRow = root->IndexOf(pictures);
    int optionsRow = root->IndexOf(root->GetCategory(NT_CAT_OPTIONEN));
    int ldat2Row = root->IndexOf(root->GetComposite(1));
    int romgenRow = root->IndexOf(root->GetComposite(3));
    int sdatRow = root->IndexOf(root->FindFixedList(NT_SYSDATA));
    // The folder is unloaded first, so the editor has to load it to find its lists.
    pictures->Unload();
    CVerbundAuswahl editor(*root, *root, {picturesRow, optionsRow, ldat2Row, sdatRow, romgenRow},
                           CVerbundAuswahl::EpromComposites);
    // The folder rows give B001 to B003 and ERST, the fixed list row gives SDAT, and the two
    // composite rows give no names.
    EXPECT_EQ(editor.Names(), (std::vector<std::string> {"B001", "B002", "B003", "ERST", "SDAT"}));
    EXPECT_EQ(editor.RowsToDeselect(), (std::vector<int> {ldat2Row, romgenRow}));
    // The folder was looked into and put back as it was.
    EXPECT_FALSE(pictures->m_loaded);
    // ROMGEN1 holds B002 and B003 but not all five names, so its box starts indeterminate.
    EXPECT_EQ(editor.InitialState(0), Box::Indeterminate);
    editor.Apply({Box::Checked, Box::Unchecked, Box::Unchecked});
    // Checking box 0 writes all five names into ROMGEN1, in the order of Names.
    EXPECT_EQ(FileText(dir, "ROMGEN1.920"), "B001B002B003ERSTSDAT");
    // The composites themselves were not touched by the membership of LDAT2.
    EXPECT_EQ(FileText(dir, "LDAT2.920"), "B001");
}
