/*
 * Checks the comparison of a project's lists with a simulated module's lists. Each test builds a
 * project directory with three text groups and a system data list, fills a module with a matching
 * but not identical set, and runs a CModuleComparison over the link, with a whole-project or
 * chosen selection. The state text of each result is joined into one string and compared against
 * the expected line. Snapshots of the project directory and the telegrams the module received show
 * that comparing writes nothing on either side. Restart swaps in a module that injects faults at
 * given telegram numbers.
 */
#include "LinkFixture.h"
#include "project/Category.h"
#include "transfer/ModuleComparison.h"

namespace {

// Name and contents of each file; the defaulted == compares both, in order.
struct Snapshot {
    std::vector<std::pair<std::string, Bytes>> files;
    bool operator==(const Snapshot&) const = default;
};

// Every file of the directory with its bytes: what "nothing changes" means.
Snapshot Take(const std::string& dir)
{
    Snapshot s;
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // The directory iterator's order is unspecified, so names are sorted to make two snapshots of
    // the same directory compare equal.
    std::sort(names.begin(), names.end());
    for (const std::string& n : names) s.files.push_back({n, ReadFile(dir + n)});
    return s;
}

// Gives "identifier state; " per result in result order, so no results give the empty string.
std::string Describe(const std::vector<ListComparison>& results)
{
    std::string text;
    for (const ListComparison& r : results) text += r.identifier + " " + ComparisonStateText(r.state) + "; ";
    return text;
}

// A project of three text groups and its system data list, and a module
// that holds one of the groups unchanged, one changed, one the project
// lacks, and the same system data list.
class ModuleComparisonTest : public LinkFixture {
protected:
    void SetUp() override
    {
        App().SetUi(&ui);
        CErrorInfo err;
        // Writes SDAT.920 into the project directory; FillModule later reads it back so the module
        // holds an identical system data list.
        ASSERT_TRUE(CreateNewSystemDataList(dir.path, "920", PadRight("Muster", 32), err));
        abc = RealTextGroup("ABC");
        def = RealTextGroup("DEF");
        changedDef = RealTextGroup("DEF", "Pumpe läuft");
        // Guards the expectations below: "gleich" and "verschieden" only mean something if the
        // groups are real and the changed DEF really differs.
        ASSERT_FALSE(abc.empty());
        ASSERT_NE(def, changedDef);
        WriteFile(dir + "TABC.920", abc);
        WriteFile(dir + "TDEF.920", def);
        WriteFile(dir + "TGHI.920", RealTextGroup("GHI"));
        // The group files are written before Load so the project picks them up as its lists.
        root = std::make_unique<CProjekt>(dir.path, "920");
        root->Load();
        StartModule();
        FillModule();
    }
    void TearDown() override
    {
        // The fixture's teardown runs while the UI is still set; it is cleared only afterwards.
        LinkFixture::TearDown();
        App().SetUi(nullptr);
    }
    void FillModule()
    {
        sim->PutList("TABC", abc);
        sim->PutList("TDEF", changedDef);
        sim->PutList("TXYZ", RealTextGroup("XYZ"));
        sim->PutList("SDAT", ReadFile(dir + "SDAT.920"));
    }
    // A fresh module with the same lists, making the given faults.
    void Restart(std::vector<SimFaultSpec> faults)
    {
        // The old module's thread must be stopped and joined before a new one starts on the line,
        // and the stop event reset, or the new thread would see it already set and end at once.
        link.Close();
        simStop.Set();
        simThread.join();
        simStop.Reset();
        opt.faults = std::move(faults);
        StartModule();
        FillModule();
    }
    // Looks a list up among the comparable lists by base name; nullptr when the project has none
    // of that name.
    CNode* Node(const std::string& baseName)
    {
        for (CFileList* l : CModuleComparison::ComparableLists(*root))
            if (l->GetBaseName() == baseName) return l;
        return nullptr;
    }
    bool Compare(CModuleComparison& comparison, const std::vector<CNode*>& selection)
    {
        // EXPECT rather than ASSERT, as gtest's fatal assertions only work in functions returning
        // void.
        EXPECT_TRUE(OpenLink());
        bool ok = comparison.Run(*root, selection);
        link.Close();
        return ok;
    }

    CSilentUserInteraction ui;
    Bytes abc, def, changedDef;
    std::unique_ptr<CProjekt> root;
};

}  // namespace

TEST_F(ModuleComparisonTest, EqualChangedMissingAndExtraListsWithoutChangingTheProject)
{
    Snapshot before = Take(dir.path);
    CModuleComparison comparison(link, services);
    ASSERT_TRUE(Compare(comparison, {}));
    // An empty selection compares everything: project lists in project order, then the system data
    // list, then lists only the module has.
    const auto& r = comparison.Results();
    ASSERT_EQ(Describe(r), "TABC gleich; TDEF verschieden; TGHI nur im Projekt; SDAT gleich; TXYZ nur in PX920; ");
    EXPECT_FALSE(comparison.AllEqual());
    EXPECT_EQ(r[1].projectImage, def);
    EXPECT_EQ(r[1].moduleImage, changedDef);
    EXPECT_EQ(r[1].projectList, Node("TDEF"));
    // TXYZ exists only in the module, so its result carries no project list.
    EXPECT_EQ(r[4].projectList, nullptr);
    // The directory holds the same files with the same bytes, so the comparison wrote nothing into
    // the project.
    EXPECT_EQ(Take(dir.path), before);
    // Nothing was loaded into or deleted in the module either: only
    // directory and read telegrams went out.
    for (const Bytes& t : sim->Received()) {
        SCOPED_TRACE(DescribeTelegram(t, true));
        ASSERT_FALSE(t.empty());
        // Every telegram must begin with one of the codes admitted here, which the comment above
        // takes as directory and read requests.
        EXPECT_TRUE(t[0] == 0x60 || t[0] == 'b' || t[0] == 'P' || t[0] == 'S' || t[0] == 0x00);
    }
    EXPECT_EQ(sim->ListImage("TDEF"), changedDef);
}

TEST_F(ModuleComparisonTest, TheSelectionDecidesWhatIsCompared)
{
    struct Case {
        const char* what;
        std::vector<std::string> nodes;  // base names; "*T" the text group category
        const char* expected;
    };
    // Each case uses a fresh comparison. The category brings in module-only text groups but not
    // SDAT, and TABC named twice is compared once.
    const Case cases[] = {
        {"one list", {"TDEF"}, "TDEF verschieden; "},
        {"a list the module lacks", {"TGHI"}, "TGHI nur im Projekt; "},
        {"the category: its module-only lists too, no fixed lists",
         {"*T"},
         "TABC gleich; TDEF verschieden; TGHI nur im Projekt; TXYZ nur in PX920; "},
        {"a fixed list and a list named twice", {"SDAT", "TABC", "TABC"}, "SDAT gleich; TABC gleich; "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CNode*> selection;
        for (const std::string& n : c.nodes)
            selection.push_back(n == "*T" ? static_cast<CNode*>(root->GetCategory(NT_CAT_TEXTGRUPPEN)) : Node(n));
        CModuleComparison comparison(link, services);
        ASSERT_TRUE(Compare(comparison, selection));
        EXPECT_EQ(Describe(comparison.Results()), c.expected);
    }
}

TEST_F(ModuleComparisonTest, AListTheModuleSendsGarbageForIsUnreadableAndTheRestCompared)
{
    Bytes wrongType = changedDef;
    // Setting the type byte to 0x7E, 126 in decimal, gives the "Listentyp 126" reason expected
    // below.
    wrongType[0] = 0x7E;
    struct Case {
        const char* what;
        Bytes image;
        const char* reason;
    };
    const Case cases[] = {
        {"another type code", wrongType, "Listentyp 126"},
        {"a sound header over a body no group has", LongHeaderList(9, "DEF", "Gruppe", 60),
         "Die Liste lässt sich nicht laden."},
    };
    // Each case overwrites TDEF in the module; the others keep their images, so every other result
    // stays as in the first test.
    Snapshot before = Take(dir.path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim->PutList("TDEF", c.image);
        CModuleComparison comparison(link, services);
        ASSERT_TRUE(Compare(comparison, {}));
        const auto& r = comparison.Results();
        ASSERT_EQ(Describe(r), "TABC gleich; TDEF nicht lesbar; TGHI nur im Projekt; SDAT gleich; TXYZ nur in PX920; ");
        EXPECT_NE(Cp1252ToUtf8(r[1].reason).find(c.reason), std::string::npos) << r[1].reason;
        EXPECT_NE(r[1].reason.find("TDEF.920"), std::string::npos) << r[1].reason;
    }
    EXPECT_EQ(Take(dir.path), before);
    // An unreadable list is reported in its result alone and leaves the link without an error.
    EXPECT_EQ(link.ErrorInfo().Id(), 0);
}

TEST_F(ModuleComparisonTest, AWrongAnswerCodeSpoilsOneListAndAFailingLinkEndsTheComparison)
{
    // Where the reading of TDEF falls among the telegrams of a clean run.
    CModuleComparison clean(link, services);
    ASSERT_TRUE(Compare(clean, {}));
    int readRequest = 0;
    auto sent = sim->Received();
    // A read request for TDEF is a 7-byte telegram starting with 'P' followed by the name;
    // readRequest is its 1-based position, which is how the fault numbers count telegrams, so case
    // 1 hits the first (directory) answer.
    for (size_t i = 0; i < sent.size(); ++i)
        if (sent[i].size() == 7 && sent[i][0] == 'P' && std::string(sent[i].begin() + 1, sent[i].begin() + 5) == "TDEF")
            readRequest = static_cast<int>(i) + 1;
    ASSERT_GT(readRequest, 0);

    struct Case {
        const char* what;
        SimFaultSpec fault;
        bool linkOk;
        const char* expected;
    };
    // A bad answer to TDEF's read or data request spoils TDEF only and Run still succeeds; a bad
    // directory answer ends the run before any result, and a stall inside TDEF leaves only TABC,
    // which was compared before it.
    const Case cases[] = {
        {"wrong code answering the read request", {SimFault::badAnswer, readRequest}, true,
         "TABC gleich; TDEF nicht lesbar; TGHI nur im Projekt; SDAT gleich; TXYZ nur in PX920; "},
        {"wrong code answering the data request", {SimFault::badAnswer, readRequest + 1}, true,
         "TABC gleich; TDEF nicht lesbar; TGHI nur im Projekt; SDAT gleich; TXYZ nur in PX920; "},
        {"a wrong directory answer", {SimFault::badAnswer, 1}, false, ""},
        {"the module stops inside the list", {SimFault::stall, readRequest + 1}, false, "TABC gleich; "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart({c.fault});
        CModuleComparison comparison(link, services);
        ASSERT_TRUE(OpenLink());
        EXPECT_EQ(comparison.Run(*root, {}), c.linkOk);
        EXPECT_EQ(Describe(comparison.Results()), c.expected);
        // The link holds an error exactly when Run returned false.
        EXPECT_EQ(link.ErrorInfo().Id() == 0, c.linkOk) << link.ErrorInfo().Format();
        // Cleared so the next case's error check starts from zero.
        link.ErrorInfo().Clear();
        link.Close();
    }
}
