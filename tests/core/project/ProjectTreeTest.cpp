/*
 * Tests the project root and its tree. The extension and name come from the SDAT file. The root
 * lists five categories, then the composite lists, then the fixed lists. Categories keep only list
 * files whose name, identifier and extension match, keep a running total length and find lists by
 * base name. Composites, renames and deletes keep the files on disk in step with the tree. Further
 * tests cover outside writes, which command is enabled where, lookups in any letter case, and
 * clearing stale temporary files at open. ProjectTreeFixture provides dir and OpenRoot.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>

#include "TestLists.h"
#include "app/Application.h"
#include "eprom/OptionsListe.h"
#include "project/VerbundListe.h"
#include "model/DocumentLink.h"
#include "util/ErrorInfo.h"
#include "util/StringTable.h"
#include "util/UserInteraction.h"
#include "pictures/whereused/PictureReferences.h"

namespace {
// Collects one column's text from each child, in the order of the children.
std::vector<std::string> ColumnOf(const CListNode& list, int column)
{
    std::vector<std::string> out;
    for (CNode* c : list.m_children) out.push_back(c->GetColumnText(column));
    return out;
}

std::string Str(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

// Sets the last-write time of a directory entry (not of what a link points to).
void SetAge(const std::string& path, std::time_t secondsAgo)
{
    struct timespec times[2];
    times[0].tv_sec = times[1].tv_sec = std::time(nullptr) - secondsAgo;
    times[0].tv_nsec = times[1].tv_nsec = 0;
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}
}  // namespace

TEST(ProjectRoot, ExtensionFollowsTheSystemDataFile)
{
    struct Case {
        std::vector<std::string> files;
        bool valid;
        std::string ext;
    } cases[] = {
        {{"SDAT.920", "SDAT.SYS"}, true, "920"},
        {{"SDAT.SYS"}, true, "SYS"},
        {{"sdat.920"}, true, "920"},
        {{}, false, "SYS"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        for (const std::string& f : c.files) dir.Write(f, SdatHeaderBytes("Anlage  "));
        CProjekt root(dir.path());
        EXPECT_EQ(root.m_valid != 0, c.valid) << c.files.size();
        EXPECT_EQ(root.GetExtension(), c.ext);
        if (c.valid) {
            // The name keeps its trailing spaces as stored.
            EXPECT_EQ(root.m_name, "Anlage  ");
            EXPECT_FALSE(root.GetDate().empty());
        }
    }
}

TEST(ProjectRoot, DamagedSystemDataHeaderIsNoProject)
{
    TempDir dir;
    // The first byte is the type, and 2 is refused.
    dir.Write("SDAT.920", {2, 5, 0, 1});  // wrong type
    EXPECT_FALSE(CProjekt(dir.path()).m_valid);
    dir.Write("SDAT.920", {1, 5, 0, 90, 'x'});  // name length byte out of range
    EXPECT_FALSE(CProjekt(dir.path()).m_valid);
    dir.Write("SDAT.920", {1, 5});  // cut
    EXPECT_FALSE(CProjekt(dir.path()).m_valid);
    std::string name;
    // TestProject fails on the cut header and leaves the name empty.
    EXPECT_FALSE(TestProject(dir.path(), name));
    EXPECT_EQ(name, "");
}

TEST_F(ProjectTreeFixture, RootShowsCategoriesCompositesAndFixedLists)
{
    // An empty LDAT2 still counts as composite index 1 and is shown right after the five
    // categories.
    dir.Write("LDAT2.920", {});
    auto root = OpenRoot();
    std::vector<std::string> names = ColumnOf(*root, 0);
    ASSERT_GE(names.size(), 6u);
    EXPECT_EQ(names[0], "Bilder");
    EXPECT_EQ(names[1], "Textgruppen");
    EXPECT_EQ(names[2], "Schrittketten-Gruppen");
    EXPECT_EQ(names[3], "Protokolle");
    EXPECT_EQ(names[4], "Optionen");
    EXPECT_EQ(names[5], "Lade-Verbund-Datei 2");
    EXPECT_EQ(ColumnOf(*root, 1)[3], "P@??");
    EXPECT_EQ(root->GetComposite(1), root->GetChild(5));
    EXPECT_EQ(root->GetComposite(0), nullptr);
    EXPECT_EQ(root->GetColumnHeaders(), LoadString(64007));
}

TEST_F(ProjectTreeFixture, CategoryScanKeepsOnlyMatchingAcceptedFiles)
{
    // Kept are B002 and b001. The 9-character name, the identifier that differs from the name, the
    // other extension and P@02 (whose identifier is @03) are dropped.
    dir.Write("B002.920", TestListBytes("002", "Zwei"));
    dir.Write("b001.920", TestListBytes("001", "Eins"));  // lower case: shown upper-cased
    dir.Write("B0001.920", TestListBytes("000", "lang"));  // 9-character name
    dir.Write("B003.920", TestListBytes("00X", "falsch"));  // identifier differs from the name
    dir.Write("B004.SYS", TestListBytes("004", "andere Erweiterung"));
    dir.Write("P@01.920", TestListBytes("@01", "Prot", {}, LTC_PROTOCOL));
    dir.Write("P@02.920", TestListBytes("@03", "Prot", {}, LTC_PROTOCOL));
    auto root = OpenRoot();
    CCategory* pics = root->GetCategory(NT_CAT_BILDER);
    // Lists are sorted by base name, and lower-case file names are shown upper-cased.
    EXPECT_EQ(ColumnOf(*pics, 1), (std::vector<std::string> {"B001", "B002"}));
    EXPECT_EQ(ColumnOf(*pics, 0), (std::vector<std::string> {"Eins", "Zwei"}));
    // The category's total is the sum of the lengths of its lists.
    EXPECT_EQ(pics->m_totalLength, static_cast<CFileList*>(pics->GetChild(0))->m_fileLength +
                                       static_cast<CFileList*>(pics->GetChild(1))->m_fileLength);
    EXPECT_EQ(pics->GetColumnText(4), std::to_string(pics->m_totalLength));
    EXPECT_EQ(ColumnOf(*root->GetCategory(NT_CAT_PROTOKOLLE), 1), (std::vector<std::string> {"P@01"}));
    // An identifier that matches ignoring case is accepted.
    dir.Write("B005.920", TestListBytes("005", "klein"));
    // The identifier "abc" matches BABC when case is ignored.
    dir.Write("BABC.920", TestListBytes("abc", "klein"));
    // Load rescans the directory, so the two new files appear.
    pics->Load();
    EXPECT_EQ(ColumnOf(*pics, 1), (std::vector<std::string> {"B001", "B002", "B005", "BABC"}));
}

TEST_F(ProjectTreeFixture, OptionsCategoryShowsOptionListsAndErst)
{
    // An option file: code byte, 16-bit length 20, version byte, four zero bytes, text, all
    // zero-padded to 20 bytes.
    auto option = [](uint8_t code, uint8_t version, const char* text) {
        std::vector<uint8_t> v = {code};
        AppendU16(v, 20);
        Append(v, {version, 0, 0, 0, 0});
        AppendText(v, text);
        v.resize(20, 0);
        return v;
    };
    dir.Write("ERST.920", option(3, 0x22, "3.60"));
    dir.Write("CPRO.920", option(5, 0x31, "xxxx"));
    dir.Write("CSKA.920", option(4, 0x40, "4.0\0"));
    dir.Write("CXYZ.920", option(99, 0x40, "9.99"));
    auto root = OpenRoot();
    CCategory* opts = root->GetCategory(NT_CAT_OPTIONEN);
    EXPECT_EQ(ColumnOf(*opts, 1), (std::vector<std::string> {"CPRO", "CSKA", "CXYZ", "ERST"}));
    // For CPRO and CSKA the version byte is shown as two digits, for example 0x31 as 3.1. CXYZ's
    // name carries no option code, so its text is empty.
    EXPECT_EQ(ColumnOf(*opts, 0), (std::vector<std::string> {"Protokollierung V 3.1", "Schrittk.-Diagnose V 4.0", "",
                                                              "Erstellbetrieb V <2.3"}));
    EXPECT_EQ(ColumnOf(*opts, 4)[0], "20");
    EXPECT_FALSE(opts->IsCommandEnabled(CMD_NEW, 0, -1));
    EXPECT_TRUE(opts->IsCommandEnabled(CMD_DEVICE_DIRECTORY, 0, -1));
    // Option lists cannot be deleted from here.
    EXPECT_FALSE(opts->IsCommandEnabled(CMD_DELETE, 1, 0));
}

TEST_F(ProjectTreeFixture, CompositeLoadSortsDropsAndRewrites)
{
    dir.Write("B001.920", TestListBytes("001", "Eins", {1, 2}));
    // Bytes 1 and 2 give the length 40, so the file is made exactly that long.
    std::vector<uint8_t> erst = {3, 40, 0, 0x36, 0, 0, 0, 0, '3', '.', '6', '0'};
    erst.resize(40);  // as long as its header says
    dir.Write("ERST.920", erst);
    // 10 bytes: two names, the rest ignored; nothing dropped so no rewrite.
    dir.Write("LDAT1.920", {'E', 'R', 'S', 'T', 'B', '0', '0', '1', 'A', 'S'});
    // A member without a file is dropped and the file rewritten.
    dir.Write("ROMGEN2.920", {'B', '0', '0', '1', 'B', '9', '9', '9', 'E', 'R', 'S', 'T'});
    auto root = OpenRoot();
    auto* l1 = static_cast<CVerbundListe*>(root->GetComposite(0));
    ASSERT_NE(l1, nullptr);
    EXPECT_EQ(ColumnOf(*l1, 0), (std::vector<std::string> {"B001", "ERST"}));
    EXPECT_EQ(dir.Read("LDAT1.920").size(), 10u);
    // A composite's length is the sum of its members' file lengths: 40 for ERST plus B001's bytes.
    EXPECT_EQ(l1->m_fileLength, 40 + static_cast<int>(TestListBytes("001", "Eins", {1, 2}).size()));
    EXPECT_EQ(l1->GetColumnText(4), std::to_string(l1->m_fileLength));
    EXPECT_EQ(l1->GetStatusText(3), "Gesamtl\xE4nge: " + std::to_string(l1->m_fileLength) + " Byte");
    EXPECT_EQ(Str(dir.Read("ROMGEN2.920")), "B001ERST");
    // Adding a present name changes nothing; removing never deletes the list file.
    EXPECT_TRUE(l1->Add("b001"));
    EXPECT_FALSE(l1->m_modified);
    EXPECT_TRUE(root->RemoveFromComposite(0, "B001"));
    EXPECT_EQ(Str(dir.Read("LDAT1.920")), "ERST");
    EXPECT_TRUE(dir.Exists("B001.920"));
    // Adding to a missing composite creates it and places it by index.
    EXPECT_TRUE(root->AddToComposite(2, "B001"));
    EXPECT_EQ(Str(dir.Read("LDAT3.920")), "B001");
    EXPECT_EQ(root->GetChild(6), root->GetComposite(2));
    // A list without a file cannot be added.
    EXPECT_FALSE(root->AddToComposite(2, "B777"));
}

TEST_F(ProjectTreeFixture, RenameRewritesExactlyTheCompositesThatNameTheList)
{
    dir.Write("B001.920", TestListBytes("001", "Eins", {5}));
    dir.Write("B002.920", TestListBytes("002", "Zwei"));
    dir.Write("LDAT1.920", {'B', '0', '0', '2'});
    dir.Write("LDAT2.920", {'B', '0', '0', '1'});
    dir.Write("ROMGEN2.920", {'B', '0', '0', '1', 'B', '0', '0', '2'});
    auto root = OpenRoot();
    CCategory* pics = root->GetCategory(NT_CAT_BILDER);
    auto* list = static_cast<CFileList*>(pics->GetChild(0));
    // The lower-case name is stored as B010. Only the composites that name B001 are rewritten.
    ASSERT_TRUE(list->SetProperties("b010", "Neu"));
    EXPECT_FALSE(dir.Exists("B001.920"));
    EXPECT_TRUE(dir.Exists("B010.920"));
    EXPECT_EQ(Str(dir.Read("LDAT1.920")), "B002");
    EXPECT_EQ(Str(dir.Read("LDAT2.920")), "B010");
    // After the rename, ROMGEN2 holds B002 and B010 in sorted order.
    EXPECT_EQ(Str(dir.Read("ROMGEN2.920")), "B002B010");
    EXPECT_EQ(ColumnOf(*pics, 1), (std::vector<std::string> {"B002", "B010"}));
    // The renamed list is unloaded, so its entries are read again from the new file.
    EXPECT_FALSE(list->m_loaded);
    // The renamed file keeps its entries and carries the new identifier and name.
    CTestList reread(pics, "B010.920");
    EXPECT_TRUE(reread.m_valid);
    EXPECT_EQ(reread.m_name, "Neu");
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.GetChildCount(), 1);
    // A name with a path character is refused before anything is written.
    for (const char* bad : {"../X", "B/01", "B.01", ""}) {
        EXPECT_FALSE(list->SetProperties(bad, "Boese")) << bad;
        EXPECT_EQ(list->GetBaseName(), "B010");
    }
    // Same base name: saved, nothing deleted.
    ASSERT_TRUE(list->SetProperties("B010", "Wieder"));
    EXPECT_TRUE(dir.Exists("B010.920"));
}

TEST_F(ProjectTreeFixture, DeletingAListRemovesFileAndCompositeEntries)
{
    dir.Write("B001.920", TestListBytes("001", "Eins"));
    dir.Write("LDAT1.920", {'B', '0', '0', '1'});
    auto root = OpenRoot();
    CCategory* pics = root->GetCategory(NT_CAT_BILDER);
    int before = pics->m_totalLength;
    // DeleteChild returns 1 after deleting the file. Every composite entry for the list goes with
    // it, which leaves LDAT1 at zero bytes, and the total drops by the list's length.
    EXPECT_EQ(pics->DeleteChild(pics->GetChild(0)), 1);
    EXPECT_FALSE(dir.Exists("B001.920"));
    EXPECT_EQ(Str(dir.Read("LDAT1.920")), "");
    EXPECT_EQ(pics->m_totalLength, before - static_cast<int>(TestListBytes("001", "Eins").size()));
}

namespace {
// Records the title and the number of usages shown, and returns the scripted answer.
struct ScriptedProjectUi : IProjectUi {
    bool answer = false;
    std::string title;
    size_t usages = 0;
    bool ConfirmDeleteWithUsages(const std::string& t, const std::vector<CKennungVerwendung>& u) override
    {
        title = t;
        usages = u.size();
        return answer;
    }
};
}  // namespace

TEST_F(ProjectTreeFixture, DeletingAReferencedTextGroupAsksFirst)
{
    dir.Write("TABC.920", TestListBytes("ABC", "Meldungen", {}, LTC_TEXTGROUP));
    dir.Write("LDAT1.920", {'T', 'A', 'B', 'C'});
    // The finder reports one usage of TABC, so deleting it needs the user's confirmation.
    SetTextGroupReferenceFinder([](CCategory&, const std::string& g, const std::string&, std::vector<CKennungVerwendung>& r) {
        if (g == "TABC") r.push_back({"B001", "Kessel", NT_FENSTER, 1, 2});
    });
    ScriptedProjectUi ui;
    App().SetProjectUi(&ui);
    auto root = OpenRoot();
    CCategory* groups = root->GetCategory(NT_CAT_TEXTGRUPPEN);
    ASSERT_EQ(groups->GetChildCount(), 1);
    // The user declines: DeleteChild returns 0, and neither the file nor LDAT1 changes.
    EXPECT_EQ(groups->DeleteChild(groups->GetChild(0)), 0);
    EXPECT_EQ(ui.title, "L\xF6schen Textgruppe TABC");
    EXPECT_EQ(ui.usages, 1u);
    EXPECT_TRUE(dir.Exists("TABC.920"));
    EXPECT_EQ(Str(dir.Read("LDAT1.920")), "TABC");
    ui.answer = true;
    EXPECT_EQ(groups->DeleteChild(groups->GetChild(0)), 1);
    EXPECT_FALSE(dir.Exists("TABC.920"));
    App().SetProjectUi(nullptr);
    // Restores the global hooks for the tests that follow.
    RegisterPictureReferenceHooks();  // back to the real search
}

TEST_F(ProjectTreeFixture, OutsideWriteRescansOnlyLoadedCategoriesAndKeepsLoadedLists)
{
    auto root = OpenRoot();
    CCategory* pics = root->GetCategory(NT_CAT_BILDER);
    dir.Write("B007.920", TestListBytes("007", "Neu"));
    // The picture category was scanned at open, so a refresh for a new name adds the list.
    root->RefreshAfterOutsideWrite("B007");
    EXPECT_EQ(ColumnOf(*pics, 1), (std::vector<std::string> {"B007"}));
    // A loaded list is left alone, an unloaded one is replaced.
    auto* node = static_cast<CFileList*>(pics->GetChild(0));
    ASSERT_TRUE(node->Load());
    dir.Write("B007.920", TestListBytes("007", "Anders"));
    // A loaded list is kept, together with its old name "Neu".
    root->RefreshAfterOutsideWrite("B007");
    EXPECT_EQ(pics->GetChild(0), node);
    EXPECT_EQ(node->m_name, "Neu");
    node->Unload();
    // The base name is matched ignoring case. The unloaded node is replaced by one read from the
    // new file.
    root->RefreshAfterOutsideWrite("b007");
    EXPECT_EQ(pics->GetChild(0)->m_name, "Anders");
    // An unloaded category is not rescanned, so B008 does not appear.
    pics->Unload();
    dir.Write("B008.920", TestListBytes("008", "Acht"));
    root->RefreshAfterOutsideWrite("B008");
    EXPECT_EQ(pics->GetChildCount(), 0);
}

TEST_F(ProjectTreeFixture, CommandRulesOfRootAndCategories)
{
    auto root = OpenRoot();
    CCategory* pics = root->GetCategory(NT_CAT_BILDER);
    // Separator ids are never enabled, on the root or in a category.
    for (int sep : {CMD_SEP_6, CMD_SEP_12, CMD_SEP_17, CMD_SEP_22, CMD_SEP_33}) {
        EXPECT_FALSE(root->IsCommandEnabled(sep, 1, 0)) << sep;
        EXPECT_FALSE(pics->IsCommandEnabled(sep, 1, 0)) << sep;
    }
    EXPECT_FALSE(root->IsCommandEnabled(CMD_PASTE, 1, 0));
    EXPECT_FALSE(root->IsCommandEnabled(CMD_DELETE, 1, 0));   // a category
    EXPECT_TRUE(root->IsCommandEnabled(CMD_CLOSE_PROJECT, 0, -1));
    EXPECT_TRUE(pics->IsCommandEnabled(CMD_NEW, 0, -1));
    EXPECT_TRUE(pics->IsCommandEnabled(CMD_DELETE, 2, 0));
    EXPECT_FALSE(pics->IsCommandEnabled(CMD_OPEN, 2, 0));
    // Loading to the device needs the online setting and a selected row. The setting is global and
    // is left on.
    App().Settings().online = false;
    EXPECT_FALSE(pics->IsCommandEnabled(CMD_DEVICE_LOAD, 1, 0));
    App().Settings().online = true;
    EXPECT_TRUE(pics->IsCommandEnabled(CMD_DEVICE_LOAD, 1, 0));
    EXPECT_FALSE(pics->IsCommandEnabled(CMD_DEVICE_LOAD, 0, -1));
    EXPECT_FALSE(pics->IsCommandEnabled(CMD_ONLINE_PICTURE, 0, -1));
}

TEST_F(ProjectTreeFixture, OpenFindsListsOfAnyLetterCaseWhenFixedListsAndCompositesAreMissing)
{
    // One reading of the directory answers every name: present ones in
    // whatever case they are stored, missing ones as missing.
    dir.Write("b001.920", TestListBytes("001", "Eins"));
    dir.Write("Ldat2.920", {'B', '0', '0', '1'});
    dir.Write("xtex.920", {128, 10, 0, 5, 'D', 'e', 'm', 'o', 0, 0});
    dir.Write("erst.920", {3, 12, 0, 0x36, 0, 0, 0, 0, '3', '.', '6', '0'});
    auto root = OpenRoot();
    EXPECT_EQ(ColumnOf(*root->GetCategory(NT_CAT_BILDER), 1), (std::vector<std::string> {"B001"}));
    EXPECT_EQ(ColumnOf(*root->GetCategory(NT_CAT_OPTIONEN), 1), (std::vector<std::string> {"ERST"}));
    // Only LDAT2 exists, and it is found as Ldat2.920.
    for (int i : {0, 2, 3, 4, 5}) EXPECT_EQ(root->GetComposite(i), nullptr) << i;
    auto* composite = static_cast<CVerbundListe*>(root->GetComposite(1));
    ASSERT_NE(composite, nullptr);
    EXPECT_EQ(ColumnOf(*composite, 0), (std::vector<std::string> {"B001"}));
    EXPECT_NE(root->FindFixedList(NT_SYSDATA), nullptr);
    EXPECT_EQ(root->FindFixedList(NT_FIXED_SYMBOLS), nullptr);
    EXPECT_EQ(root->FindFixedList(NT_USER_SYMBOLS), nullptr);
    CFileList* xtex = root->FindFixedList(NT_STANDARD_TEXTS);
    ASSERT_NE(xtex, nullptr);
    EXPECT_EQ(fsx::FileName(xtex->GetPath()), "xtex.920");
    // Five categories, one composite and two fixed lists (SDAT and xtex).
    EXPECT_EQ(root->GetChildCount(), 5 + 1 + 2);
    // After the open the look-ups go to the disk again and see new files.
    dir.Write("ldat1.920", {'B', '0', '0', '1'});
    // FindFile returns the spelling stored on disk.
    EXPECT_EQ(root->FindFile("LDAT1.920"), "ldat1.920");
}

TEST_F(ProjectTreeFixture, CategoryFindsListsByBaseNameIgnoringCaseThroughChanges)
{
    dir.Write("b001.920", TestListBytes("001", "Eins"));
    dir.Write("B002.920", TestListBytes("002", "Zwei"));
    dir.Write("B003.920", TestListBytes("003", "Drei"));
    auto root = OpenRoot();
    CCategory* pics = root->GetCategory(NT_CAT_BILDER);
    auto* one = static_cast<CFileList*>(pics->GetChild(0));
    auto* two = static_cast<CFileList*>(pics->GetChild(1));
    auto* three = static_cast<CFileList*>(pics->GetChild(2));
    struct Case {
        const char* name;
        CFileList* expected;
    };
    auto check = [&](std::initializer_list<Case> cases) {
        for (const Case& c : cases) EXPECT_EQ(pics->FindByBaseName(c.name), c.expected) << c.name;
    };
    // Prefixes, longer names and the empty name are never found.
    check({{"B001", one}, {"b001", one}, {"b002", two}, {"B003", three}, {"B00", nullptr}, {"B0011", nullptr}, {"B004", nullptr}, {"", nullptr}});

    // Renamed: found by the new name only.
    ASSERT_TRUE(two->SetProperties("b009", "Neun"));
    check({{"B002", nullptr}, {"B009", two}, {"b009", two}});
    // Deleted: gone.
    EXPECT_EQ(pics->DeleteChild(three), 1);
    check({{"B003", nullptr}, {"B001", one}, {"B009", two}});
    // Changes to the children array that bypass the category are seen as well.
    std::reverse(pics->m_children.begin(), pics->m_children.end());
    check({{"B001", one}, {"B009", two}});
    CNode* detached = pics->DetachChild(one);
    check({{"B001", nullptr}, {"B009", two}});
    // The detached node is put back directly into the array and is found again.
    pics->m_children.push_back(detached);
    check({{"B001", one}, {"B009", two}});
    // Two spellings on a case-sensitive disk: the first in the array counts, as before.
    dir.Write("b009.920", TestListBytes("009", "klein"));
    dir.Write("B009.920", TestListBytes("009", "gross"));
    pics->Load();
    ASSERT_NE(pics->FindByBaseName("B009"), nullptr);
    EXPECT_EQ(pics->FindByBaseName("b009")->m_name, "gross");
}

TEST_F(ProjectTreeFixture, CategoryTotalAndNameIndexFollowEveryChange)
{
    dir.Write("B001.920", TestListBytes("001", "Eins"));
    dir.Write("B003.920", TestListBytes("003", "Drei", {1, 2}));
    dir.Write("B005.920", TestListBytes("005", "Fuenf"));
    auto root = OpenRoot();
    CCategory* pics = root->GetCategory(NT_CAT_BILDER);
    // After every step: the total is the sum of the lists' lengths, every
    // list is found under its name, and the lists stand in name order.
    auto inStep = [&](const char* step) {
        SCOPED_TRACE(step);
        int sum = 0;
        for (CNode* c : pics->m_children) {
            auto* list = static_cast<CFileList*>(c);
            sum += list->m_fileLength;
            EXPECT_EQ(pics->FindByBaseName(list->GetBaseName()), list) << list->GetBaseName();
        }
        EXPECT_EQ(pics->m_totalLength, sum);
        EXPECT_TRUE(std::is_sorted(pics->m_children.begin(), pics->m_children.end(),
                                   [](const CNode* a, const CNode* b) { return a->Compare(*b) < 0; }));
    };
    inStep("open");
    auto* three = static_cast<CFileList*>(pics->FindByBaseName("B003"));
    ASSERT_TRUE(three->Load());
    // A new entry makes B003 longer, so after the save the total must grow by the same amount.
    three->AddChild(new CTestEntry(three, 7));
    ASSERT_TRUE(three->Save());
    inStep("a save that makes a list longer");
    // A new list that sorts between the others.
    dir.Write("B002.920", TestListBytes("002", "Zwei", {1, 2, 3}));
    root->RefreshAfterOutsideWrite("B002");
    ASSERT_NE(pics->FindByBaseName("B002"), nullptr);
    inStep("a new list from outside");
    // A list not in memory written from outside takes the old node's place.
    dir.Write("B005.920", TestListBytes("005", "Fuenf", {1, 2, 3, 4, 5}));
    root->RefreshAfterOutsideWrite("B005");
    EXPECT_EQ(pics->FindByBaseName("B005")->m_name, "Fuenf");
    inStep("a list replaced from outside");
    auto* replacement = new CTestList(pics, "B001.920");
    // ReplaceChild swaps the node in place, and the index then points to the replacement.
    ASSERT_TRUE(pics->ReplaceChild(static_cast<CFileList*>(pics->FindByBaseName("B001")), replacement));
    EXPECT_EQ(pics->FindByBaseName("b001"), replacement);
    inStep("a list replaced in place");
    // B003 becomes B009 and moves to the end. The old name is no longer found.
    ASSERT_TRUE(three->SetProperties("B009", "Neun"));
    EXPECT_EQ(pics->FindByBaseName("B003"), nullptr);
    inStep("a renamed list");
    EXPECT_EQ(pics->DeleteChild(pics->FindByBaseName("B002")), 1);
    inStep("a deleted list");
    // The file is removed, so the refresh drops the node and its length.
    ASSERT_TRUE(fsx::RemoveFile(dir.path() + "B005.920"));
    root->RefreshAfterOutsideWrite("B005");
    EXPECT_EQ(pics->FindByBaseName("B005"), nullptr);
    inStep("a list removed from outside");
    // Children moved behind the category's back: the next change sums again.
    CNode* detached = pics->DetachChild(pics->m_children.front());
    // ChildChanged(nullptr) makes the category recompute its total and index after the detach it
    // did not see.
    pics->ChildChanged(nullptr);
    inStep("a list detached");
    pics->AddChild(detached);
    pics->ChildChanged(detached);
    inStep("the list back");
}

TEST_F(ProjectTreeFixture, OpenRemovesOnlyStaleTemporaryFilesOfTheProject)
{
    const std::time_t twoHours = 2 * 60 * 60, minute = 60;
    // Only names that start with .px920- and are older than some limit are removed. Two hours
    // qualifies, one minute does not.
    dir.Write(".px920-Stale1", {1, 2, 3});
    dir.Write(".px920-Fresh1", {1, 2, 3});
    dir.Write("B001.920", TestListBytes("001", "Eins"));
    // The prefix must start the name, so these two files stay.
    dir.Write("px920-Stale2", {1});   // not the temporary prefix
    dir.Write("x.px920-Stale3", {1});
    // A directory with the prefix is kept.
    ASSERT_EQ(::mkdir((dir / ".px920-Folder").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((dir / "sub").c_str(), 0755), 0);
    // Files in subdirectories are not touched.
    dir.Write("sub/.px920-Inner1", {1});
    TempDir outside;
    outside.Write("target", {7});
    // A stale link with the prefix: the link is kept, and its target outside the project is never
    // followed or removed.
    ASSERT_EQ(::symlink((outside / "target").c_str(), (dir / ".px920-Link01").c_str()), 0);
    for (const char* name : {".px920-Stale1", "B001.920", "px920-Stale2", "x.px920-Stale3", ".px920-Folder",
                             "sub/.px920-Inner1", ".px920-Link01"})
        SetAge(dir / name, twoHours);
    SetAge(outside / "target", twoHours);
    SetAge(dir / ".px920-Fresh1", minute);

    auto root = OpenRoot();
    struct Case {
        const char* name;
        bool kept;
    } cases[] = {
        {".px920-Stale1", false}, {".px920-Fresh1", true}, {"B001.920", true},          {"px920-Stale2", true},
        {"x.px920-Stale3", true}, {"sub/.px920-Inner1", true},
    };
    for (const Case& c : cases) EXPECT_EQ(dir.Exists(c.name), c.kept) << c.name;
    EXPECT_TRUE(fsx::IsDirectory(dir / ".px920-Folder"));
    struct stat st {};
    // lstat still finds the link itself.
    EXPECT_EQ(::lstat((dir / ".px920-Link01").c_str(), &st), 0);
    EXPECT_TRUE(outside.Exists("target"));
    EXPECT_EQ(root->GetCategory(NT_CAT_BILDER)->GetChildCount(), 1);
}
