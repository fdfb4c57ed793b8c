/*
 * Tests the transfer walk, the collection of lists for a module delete, the module directory read
 * over a simulated link, the enabling of directory commands, and the local list that a read would
 * replace. CTransferSequence hands out one list per Next call and expects Completed before the
 * next one. A container in the selection is loaded when the walk reaches it, and its children
 * follow in order. A failed load ends the walk and sets LoadFailed, and Cancel ends it after the
 * running list. The directory tests run against LinkFixture's simulated module, and the silent UI
 * records the last message in m_lastText.
 */
#include "LinkFixture.h"
#include "transfer/ModuleDirectory.h"
#include "transfer/Transfer.h"
#include "util/Charset.h"

namespace {

// A plain list file node of a given type (enough for the transfer walk).
class FakeList : public CFileList {
public:
    // The type is stored only so that GetType can return it, which lets one class stand for any
    // list kind the walk or the delete collection looks at.
    FakeList(CNode* parent, int type, std::string file) : CFileList(parent, std::move(file)), m_type(type) {}
    int GetType() const override { return m_type; }
    // The assignment gives 1, so Load marks the node loaded and always reports success.
    bool Load() override { return (m_loaded = 1) != 0; }
    // The fixed column answers only satisfy the abstract list interface, and no test reads them.
    int GetColumnCount() const override { return 5; }
    int GetColumnWidth(int) const override { return 8; }
    std::string GetColumnHeaders() const override { return {}; }
    int m_type;
};

// A container whose Load fills it (or fails).
class FakeFolder : public CListNode {
public:
    // The children, given as type and file name pairs, are created only when Load runs. With
    // loadable set to false, Load fails and adds no children, which is how the failing walk is set
    // up.
    FakeFolder(int type, std::vector<std::pair<int, std::string>> children, bool loadable = true)
        : CListNode(nullptr, 0, "folder"), m_type(type), m_pending(std::move(children)), m_loadable(loadable)
    {
    }
    int GetType() const override { return m_type; }
    std::string GetColumnText(int) const override { return {}; }
    bool Load() override
    {
        // The counter also counts failed calls, so a test can check that the walk loaded a
        // container exactly once.
        ++loads;
        if (!m_loadable) return false;
        // Each pending pair becomes a FakeList whose parent is this folder. m_pending is kept
        // after the call, so the children exist only after a Load.
        for (auto& [t, f] : m_pending) AddChild(new FakeList(this, t, f));
        m_loaded = 1;
        return true;
    }
    int GetColumnCount() const override { return 5; }
    int GetColumnWidth(int) const override { return 8; }
    std::string GetColumnHeaders() const override { return {}; }
    int loads = 0;

private:
    int m_type;
    std::vector<std::pair<int, std::string>> m_pending;
    bool m_loadable;
};

// Drives the sequence the way a transfer does: Next gives the next list, and Completed reports it
// done before Next is called again. The loop stops at the first null, which comes at the end of
// the selection, after a failed load or after a cancel.
std::vector<std::string> Walk(CTransferSequence& seq)
{
    std::vector<std::string> names;
    while (CFileList* l = seq.Next()) {
        names.push_back(l->GetFileName());
        seq.Completed();
    }
    return names;
}

}  // namespace

TEST(TransferWalk, ContainersExpandChildByChildInSelectionOrder)
{
    FakeFolder texts(NT_CAT_TEXTGRUPPEN, {{NT_TEXTGRUPPE, "TA.920"}, {NT_TEXTGRUPPE, "TB.920"}});
    FakeFolder empty(NT_CAT_BILDER, {});
    FakeFolder composite(NT_COMPOSITE_LIST, {{NT_COMPOSITE_ENTRY, "B1.920"}});
    FakeList sdat(nullptr, NT_SYSDATA, "SDAT.920");
    CTransferSequence seq({&sdat, &texts, &empty, &composite});
    // Traced: SDAT.920 comes first as a plain list, then texts loads and gives TA and TB, then
    // empty loads and gives nothing, then composite gives B1.920.
    EXPECT_EQ(Walk(seq), (std::vector<std::string> {"SDAT.920", "TA.920", "TB.920", "B1.920"}));
    EXPECT_EQ(texts.loads, 1);
    EXPECT_EQ(empty.loads, 1);
    EXPECT_FALSE(seq.LoadFailed());

    // An empty selection ends at once.
    CTransferSequence none({});
    EXPECT_EQ(none.Next(), nullptr);

    // broken refuses to load, so the walk stops after SDAT.920 and texts is never reached.
    // LoadFailed tells this end apart from a normal one.
    FakeFolder broken(NT_CAT_PROTOKOLLE, {}, false);
    CTransferSequence failing({&sdat, &broken, &texts});
    EXPECT_EQ(Walk(failing), (std::vector<std::string> {"SDAT.920"}));
    EXPECT_TRUE(failing.LoadFailed());

    // Cancel comes while TA.920 is running. The Completed for it is still accepted, but TB.920 is
    // no longer handed out.
    CTransferSequence cancelled({&texts});
    ASSERT_NE(cancelled.Next(), nullptr);
    cancelled.Cancel();
    cancelled.Completed();  // the running list finishes
    EXPECT_EQ(cancelled.Next(), nullptr);
}

TEST(TransferWalk, DeleteCollectsListsAndTheListsOfContainers)
{
    FakeFolder options(NT_CAT_OPTIONEN, {{NT_OPTION_LIST, "ERST.920"}, {NT_OPTION_LIST, "CSKA.920"}});
    FakeFolder composite(NT_COMPOSITE_LIST, {{NT_COMPOSITE_ENTRY, "B1.920"}});  // entries are not lists to delete
    FakeList picture(nullptr, NT_BILD, "B001.920");
    FakeList element(nullptr, NT_VFELD, "x");  // not a list file
    CModulListe moduleEntry(nullptr, "T001", "920");
    auto got = CollectForModuleDelete({&picture, &element, &options, &composite, &moduleEntry});
    // expected is built after the call because options has children only once the collect has
    // loaded it. Folders give their list children in place, picture and moduleEntry stay, and
    // element and the composite entries are left out.
    std::vector<CNode*> expected {&picture, options.GetChild(0), options.GetChild(1), &moduleEntry};
    EXPECT_EQ(got, expected);
    // With nothing deletable in the selection, the result is empty.
    EXPECT_TRUE(CollectForModuleDelete({&element, &composite}).empty());
}

// The silent UI is installed before each test. It is removed only after LinkFixture::TearDown, so
// it is still installed while that teardown runs.
class ModuleDirectory : public LinkFixture {
protected:
    void SetUp() override { App().SetUi(&ui); }
    void TearDown() override
    {
        LinkFixture::TearDown();
        App().SetUi(nullptr);
    }
    CSilentUserInteraction ui;
};

TEST_F(ModuleDirectory, LoadReadsSectionsThenTheFixedLists)
{
    StartModule();
    sim->PutList("TABC", LongHeaderList(9, "ABC", "Kessel"));
    sim->PutList("PPRT", LongHeaderList(11, "PRT", "Protokoll"));
    sim->PutList("XTEX", ShortHeaderList(128, 50));
    // The extension passed here becomes the suffix of the file names found (TABC.SYS below).
    CInhaltsverzeichnis directory(comm, "SYS");
    ASSERT_TRUE(directory.Load());
    EXPECT_EQ(comm.State(), LinkState::Closed);
    // Five sections come first, then the fixed lists. Only XTEX is stored, so it is the only fixed
    // list and sits at index 5.
    ASSERT_EQ(directory.GetChildCount(), 6);  // five sections and XTEX (no SDAT, no ASYM)
    const char* titles[] = {"Bilder", "Textgruppen", "Schrittketten-Gruppen", "Protokolle", "Optionen"};
    for (int i = 0; i < 5; ++i) {
        auto* s = static_cast<CVerzeichnisAbschnitt*>(directory.GetChild(i));
        EXPECT_EQ(s->GetType(), NT_DEVICE_FOLDER);
        EXPECT_EQ(s->CategoryText(), titles[i]);
        // The section's pattern is its own letter from "BTGPC" plus "*". For example, i = 1 gives
        // "T*".
        EXPECT_EQ(s->GetColumnText(1), std::string(1, "BTGPC"[i]) + "*");
        EXPECT_EQ(s->m_title, std::string("Inhaltsverzeichnis PX920 ") + titles[i]);
        EXPECT_TRUE(s->m_loaded);
    }
    auto* texts = static_cast<CVerzeichnisAbschnitt*>(directory.GetChild(1));
    ASSERT_EQ(texts->GetChildCount(), 1);
    EXPECT_EQ(static_cast<CFileList*>(texts->GetChild(0))->GetFileName(), "TABC.SYS");
    auto* xtex = static_cast<CModulListe*>(directory.GetChild(5));
    EXPECT_EQ(xtex->GetColumnText(0), "Standard-Textliste");
    // The total is the sum of the image sizes of the three stored lists.
    int total = static_cast<int>(sim->ListImage("TABC").size() + sim->ListImage("PPRT").size() +
                                 sim->ListImage("XTEX").size());
    EXPECT_EQ(directory.TotalLength(), total);
    EXPECT_EQ(Cp1252ToUtf8(directory.GetSummaryText()), "Gesamtlänge: " + std::to_string(total) + " Byte");
    EXPECT_EQ(directory.GetStatusText(3), directory.GetSummaryText());
    // The last telegram the simulator received is the single zero byte that closes the link.
    EXPECT_EQ(sim->Received().back(), Bytes {0x00});  // closed with the closing telegram
    // The total follows entries that leave the directory (a delete in the module).
    texts->DeleteChild(texts->GetChild(0));
    // The total is not cached: removing TABC from the texts section lowers it by TABC's image
    // size.
    EXPECT_EQ(directory.TotalLength(), total - static_cast<int>(sim->ListImage("TABC").size()));
}

TEST_F(ModuleDirectory, FailureKeepsWhatWasReadAndReportsTheFirstError)
{
    // Frame 3 is the directory request of the second section.
    opt.faults.push_back({SimFault::badAnswer, 3});
    StartModule();
    sim->PutList("B001", LongHeaderList(2, "001", "Bild"));
    CInhaltsverzeichnis directory(comm);
    // Load fails, but the first section keeps the B001 it read, and the second section is left
    // unloaded. The link is closed again after the error.
    EXPECT_FALSE(directory.Load());
    EXPECT_FALSE(directory.m_loaded);
    EXPECT_EQ(ui.m_lastText, "Fehler 68: Unerwartetes Telegramm von PX920, Fkt.-Nr. = 7Eh");
    ASSERT_EQ(directory.GetChildCount(), 5);  // the sections created; nothing read after the failure
    EXPECT_EQ(static_cast<CListNode*>(directory.GetChild(0))->GetChildCount(), 1);
    EXPECT_FALSE(static_cast<CListNode*>(directory.GetChild(1))->m_loaded);
    EXPECT_EQ(comm.State(), LinkState::Closed);
}

TEST_F(ModuleDirectory, BusyLinkIsReportedWithoutOpening)
{
    StartModule();
    // The link is already open, so Load reports error 61 and creates no sections at all.
    ASSERT_TRUE(OpenLink());
    CInhaltsverzeichnis directory(comm);
    EXPECT_FALSE(directory.Load());
    EXPECT_EQ(ui.m_lastText, "Fehler 61: Eine andere Online-Verbindung ist bereits aktiv");
    EXPECT_EQ(directory.GetChildCount(), 0);
}

TEST(ModuleDirectoryCommands, EnablingOfTheDirectoryAndItsSections)
{
    App().Settings().online = true;
    CComm comm;
    CInhaltsverzeichnis directory(comm);
    // The section is a child of the directory, so each command is checked for both node kinds with
    // the same selection count.
    CVerzeichnisAbschnitt section(&directory, "B*", 63349, "920");
    struct Case {
        int command, selected;
        bool directoryAnswer, sectionAnswer;
    };
    const Case cases[] = {
        {CMD_OPEN, 1, true, false},       {CMD_PROPERTIES, 1, true, true}, {CMD_PROPERTIES, 2, false, false},
        {CMD_CLOSE, 0, true, true},       {CMD_EPROM, 0, true, true},      {CMD_PAKDAT, 1, true, true},
        {CMD_PAKDAT, 0, false, false},    {CMD_NEW, 1, false, false},      {CMD_DELETE, 1, false, false},
        {CMD_PRINT, 1, false, false},     {CMD_COPY, 1, false, false},     {CMD_DEVICE_DELETE, 1, true, true},
        {CMD_DEVICE_DELETE, 0, false, false}, {CMD_DEVICE_READ, 1, true, true},
    };
    // Each command is checked against the expected answer for the directory and for the section,
    // using the selection count from the same row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(directory.IsCommandEnabled(c.command, c.selected, 0), c.directoryAnswer);
        EXPECT_EQ(section.IsCommandEnabled(c.command, c.selected, 0), c.sectionAnswer);
    }
    EXPECT_EQ(directory.GetColumnWidth(0), 40);
    EXPECT_EQ(directory.GetColumnWidth(4), 7);
    // An index beyond the directory's columns gives width 1.
    EXPECT_EQ(directory.GetColumnWidth(9), 1);
}

TEST_F(ModuleDirectory, ABadEntryIsLeftOutTheRestListedAndTheUserTold)
{
    StartModule();
    // This identifier contains a path separator. The entry is dropped, the valid entry TABC is
    // still listed, and SkippedEntries counts the drop.
    sim->PutList("T/..", LongHeaderList(9, "/..", "boese"));
    sim->PutList("TABC", LongHeaderList(9, "ABC", "Kessel"));
    CInhaltsverzeichnis directory(comm, "920");
    ASSERT_TRUE(directory.Load());
    auto* texts = static_cast<CVerzeichnisAbschnitt*>(directory.GetChild(1));
    ASSERT_EQ(texts->GetChildCount(), 1);
    EXPECT_EQ(static_cast<CFileList*>(texts->GetChild(0))->GetFileName(), "TABC.920");
    EXPECT_EQ(directory.SkippedEntries(), 1);
    EXPECT_EQ(Cp1252ToUtf8(ui.m_lastText),
              "Meldung: 1 ungültige Einträge im Inhaltsverzeichnis PX920 wurden übergangen.");
}

TEST(TransferLists, TheListAReadWouldReplaceAndTheIdentifierTheModuleKnows)
{
    TempDir dir;
    CErrorInfo err;
    ASSERT_TRUE(CreateNewSystemDataList(dir.path, "920", PadRight("Muster", 32), err));
    WriteFile(dir + "TNEU.920", RealTextGroup("neu"));
    CProjekt root(dir.path, "920");
    root.Load();
    // The file name is matched without regard to case, so "tneu.920" finds the list stored as
    // TNEU.920.
    CFileList* group = ListReplacedByRead(root, "tneu.920");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetType(), NT_TEXTGRUPPE);
    // The module identifier, "Tneu", differs from the all upper-case file name.
    EXPECT_EQ(ModuleIdentifierOf(*group), "Tneu");
    CFileList* sdat = ListReplacedByRead(root, "SDAT.920");
    ASSERT_NE(sdat, nullptr);
    EXPECT_EQ(ModuleIdentifierOf(*sdat), "SDAT");
    // No list of that name exists, so the result is null.
    EXPECT_EQ(ListReplacedByRead(root, "TALT.920"), nullptr);
}
