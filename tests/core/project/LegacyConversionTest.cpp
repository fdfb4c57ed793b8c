/*
 * Tests how legacy container files (LISA.SYS, PROP.SYS, PINHV.SYS) are split into single list
 * files in the project directory. Container builds a container image in memory, and RecordingUi
 * scripts and records the message boxes shown while a project opens. OpenWith sets the global UI
 * and the replace policy, opens the project the way the desktop does, then restores both globals.
 * The tests cover a conversion under either project extension, containers refused without any
 * partial writes, a replacement that needs the user's assent, damaged directories, and the PINHV
 * tables that fill the composite lists.
 */
#include <gtest/gtest.h>

#include "TestLists.h"
#include "app/Application.h"
#include "project/VerbundListe.h"
#include "project/ContainerConversion.h"
#include "util/ErrorInfo.h"
#include "util/UserInteraction.h"

namespace {
// A container: 64 directory entries of 6 bytes, then 128-byte blocks.
std::vector<uint8_t> Container(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& lists)
{
    // The directory is 64 entries of 6 bytes, which is 384 bytes or three 128-byte blocks, so the
    // first list starts at block 3. Entries after the given lists stay zero.
    std::vector<uint8_t> dir(384, 0), blocks;
    int block = 3;
    for (size_t i = 0; i < lists.size(); ++i) {
        const auto& [id, bytes] = lists[i];
        // Rounds up to whole blocks: 130 bytes gives (130 + 127) / 128 = 2 blocks, and an empty
        // list gives 0 blocks.
        int n = static_cast<int>((bytes.size() + 127) / 128);
        // The identifier's three characters are copied unchanged, so tests can put lower case or
        // "../" in it. An id needs at least three characters.
        for (int k = 0; k < 3; ++k) dir[i * 6 + k] = static_cast<uint8_t>(id[k]);
        // The start block is stored low byte first, then high byte.
        dir[i * 6 + 3] = static_cast<uint8_t>(block & 0xFF);
        dir[i * 6 + 4] = static_cast<uint8_t>(block >> 8);
        // The block count has a single byte, so it only holds lists of up to 255 blocks.
        dir[i * 6 + 5] = static_cast<uint8_t>(n);
        std::vector<uint8_t> padded = bytes;
        // Zero padding fills the last block. The conversion itself writes only as many bytes as
        // the list's own length field gives.
        padded.resize(n * 128, 0);
        blocks.insert(blocks.end(), padded.begin(), padded.end());
        // Lists follow each other without gaps, so the next list starts right after this one's
        // blocks.
        block += n;
    }
    dir.resize(3 * 128, 0);
    // Block 3 begins at byte offset 384, which is why the tests patch c[384 + 1] to change the
    // first list's own bytes.
    dir.insert(dir.end(), blocks.begin(), blocks.end());
    return dir;
}

// Records the text and style of each message box and always returns one scripted answer, IDOK
// unless another is given.
struct RecordingUi : IUserInteraction {
    explicit RecordingUi(int answer = IDOK) : answer(answer) {}
    std::vector<std::string> texts;
    std::vector<unsigned> styles;
    int answer;
    int MessageBox(const std::string& t, unsigned style) override
    {
        texts.push_back(t);
        styles.push_back(style);
        return answer;
    }
};

// The project opened with the scripted answers of ui, as the desktop opens it.
std::unique_ptr<CProjekt> OpenWith(const TempDir& dir, RecordingUi& ui,
                                   ConversionReplace policy = ConversionReplace::Ask)
{
    // Both the UI and the policy are global, and the conversion runs while the project loads, so
    // both must be in place before Load.
    App().SetUi(&ui);
    SetConversionReplace(policy);
    auto root = std::make_unique<CProjekt>(dir.path());
    root->Load();
    // The globals go back to Ask and no UI, so a later test does not inherit this test's answers
    // or policy.
    SetConversionReplace(ConversionReplace::Ask);
    App().SetUi(nullptr);
    return root;
}
}  // namespace

// The lists take the project's extension: under another one the project
// would not show them once the container is gone.
TEST_F(ProjectTreeFixture, LisaConversionWritesEachStepSequenceGroupWithTheProjectsExtension)
{
    // The first group carries entries {1, 2} and the second none, so the two written files differ
    // in length.
    auto g1 = TestListBytes("S01", "Kette 1", {1, 2}, LTC_STEPSEQUENCE);
    auto g2 = TestListBytes("S02", "Kette 2", {}, LTC_STEPSEQUENCE);
    // The same container is converted once under a project with SDAT.920 and once under one with
    // SDAT.SYS. The list files must follow that extension.
    for (const char* extension : {"920", "SYS"}) {
        TempDir project;
        project.Write(std::string("SDAT.") + extension, SdatHeaderBytes("Demo"));
        // The second identifier is lower case, and it is still written as GS02: the letter 'G' is
        // put in front and the name is upper-cased.
        project.Write("LISA.SYS", Container({{"S01", g1}, {"s02", g2}}));
        CErrorInfo err;
        CProjekt root(project.path());
        ASSERT_EQ(root.GetExtension(), extension);
        ASSERT_TRUE(root.ConvertContainer("LISA.SYS", LTC_STEPSEQUENCE, 'G', err)) << extension;
        EXPECT_EQ(project.Read(std::string("GS01.") + extension), g1) << extension;  // exactly the length field's bytes
        EXPECT_EQ(project.Read(std::string("GS02.") + extension), g2) << extension;
        // The container is removed only after every list has been written.
        EXPECT_FALSE(project.Exists("LISA.SYS")) << extension;
    }
    // Opened in the desktop's way, the converted groups are part of the project.
    dir.Write("LISA.SYS", Container({{"S01", g1}, {"S02", g2}}));
    RecordingUi ui;
    auto root = OpenWith(dir, ui);
    // No conflicts and no bad entries means no message box at all.
    EXPECT_TRUE(ui.texts.empty());
    EXPECT_EQ(dir.Read("GS01.920"), g1);
    EXPECT_FALSE(dir.Exists("GS01.SYS"));
    EXPECT_FALSE(dir.Exists("LISA.SYS"));
}

// A bad entry anywhere converts nothing; the container stays and is
// reported at every open, and never writes its first lists again over the
// user's.
TEST_F(ProjectTreeFixture, ContainerWithABadEntryConvertsNothingAndStays)
{
    auto g1 = TestListBytes("S01", "Kette 1", {}, LTC_STEPSEQUENCE);
    auto g2 = TestListBytes("S02", "Kette 2", {}, LTC_STEPSEQUENCE);
    auto p3 = TestListBytes("S03", "Protokoll", {}, LTC_PROTOCOL);
    // Each case is a container that must be refused as a whole, even though its first entry is
    // valid.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"second entry of type 11", Container({{"S01", g1}, {"S03", p3}})},
        {"third entry of type 11", Container({{"S01", g1}, {"S02", g2}, {"S03", p3}})},
        {"one identifier twice", Container({{"S01", g1}, {"s01", g2}})},
        {"last entry beyond the end", [&] { auto c = Container({{"S01", g1}, {"S02", g2}}); c[6 + 3] = 200; return c; }()},
    };
    for (const Case& c : cases) {
        dir.Write("LISA.SYS", c.bytes);
        // The project is opened twice, which shows that a refused container is neither consumed
        // nor half converted, and that it is reported again at every open.
        for (int open = 0; open < 2; ++open) {
            RecordingUi ui;
            auto root = OpenWith(dir, ui);
            EXPECT_FALSE(dir.Exists("GS01.920")) << c.what;
            EXPECT_FALSE(dir.Exists("GS02.920")) << c.what;
            EXPECT_FALSE(dir.Exists("GS01.SYS")) << c.what;
            // The container's bytes are untouched.
            EXPECT_EQ(dir.Read("LISA.SYS"), c.bytes) << c.what;
            // Each open shows exactly one message.
            ASSERT_EQ(ui.texts.size(), 1u) << c.what;
            EXPECT_EQ(ui.texts[0], "Fehler 12: Ung\xFCltige Daten in Datei  \"LISA.SYS\".") << c.what;
        }
    }
}

// A list of the project is replaced by the container's copy only when the
// user says yes; the command line never replaces it and names it.
TEST_F(ProjectTreeFixture, ContainerNeverReplacesAnExistingListSilently)
{
    auto old1 = TestListBytes("S01", "Alt", {}, LTC_STEPSEQUENCE);
    auto old2 = TestListBytes("S02", "Alt", {}, LTC_STEPSEQUENCE);
    auto edited1 = TestListBytes("S01", "Bearbeitet", {1, 2, 3}, LTC_STEPSEQUENCE);
    // Both lists in the container differ from the edited S01 that the loop writes into the project
    // before each case.
    const auto container = Container({{"S01", old1}, {"S02", old2}});
    const std::string named = "Die Datei LISA.SYS enth\xE4lt Listen, die im Projekt schon vorhanden sind: GS01.920";
    struct Case {
        const char* what;
        ConversionReplace policy;
        int answer;
        bool replaced;
        std::string message;
    } cases[] = {
        {"desktop, no", ConversionReplace::Ask, IDNO, false,
         named + ".\nLISA.SYS wurde nicht umgesetzt und bleibt im Projektverzeichnis."},
        {"desktop, yes", ConversionReplace::Ask, IDYES, true, ""},
        // The command line would answer every question with yes: it is not asked.
        {"command line", ConversionReplace::Refuse, IDYES, false,
         named + ".\nLISA.SYS wurde nicht umgesetzt und bleibt im Projektverzeichnis."},
    };
    for (const Case& c : cases) {
        // Only GS01 exists beforehand, so the message names that file alone. GS02 comes from the
        // container only.
        dir.Write("GS01.920", edited1);
        // Removes the GS02 written by an earlier case, so every case starts from the same state.
        fsx::RemoveFile(dir / "GS02.920");
        dir.Write("LISA.SYS", container);
        RecordingUi ui(c.answer);
        auto root = OpenWith(dir, ui, c.policy);
        std::vector<std::string> expected;
        // Under Ask, the yes/no question comes first. Under Refuse it is never shown, and only the
        // refusal message appears.
        if (c.policy == ConversionReplace::Ask)
            expected.push_back(named + ".\nSollen sie durch die Listen aus LISA.SYS ersetzt werden?");
        // The "desktop, yes" case has no message after the question.
        if (!c.message.empty()) expected.push_back(c.message);
        EXPECT_EQ(ui.texts, expected) << c.what;
        if (c.policy == ConversionReplace::Ask) {
            ASSERT_FALSE(ui.styles.empty()) << c.what;
            EXPECT_EQ(ui.styles[0], mb::YESNO | mb::ICONQUESTION) << c.what;
        }
        EXPECT_EQ(dir.Read("GS01.920"), c.replaced ? old1 : edited1) << c.what;
        // Replacement is all or nothing: after a no or a refusal, even the GS02 that had no
        // conflict is not written.
        EXPECT_EQ(dir.Exists("GS02.920"), c.replaced) << c.what;
        EXPECT_EQ(dir.Exists("LISA.SYS"), !c.replaced) << c.what;
    }
}

// Each damaged directory is refused with error 62012 and the container stays in place.
TEST_F(ProjectTreeFixture, ContainerRefusesDamagedDirectories)
{
    auto g1 = TestListBytes("S01", "Kette", {}, LTC_STEPSEQUENCE);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"short directory", std::vector<uint8_t>(100, 0)},
        {"path in identifier", Container({{"../", g1}})},
        {"block beyond the end", [&] { auto c = Container({{"S01", g1}}); c[3] = 200; return c; }()},
        {"length beyond the blocks", [&] { auto c = Container({{"S01", g1}}); c[384 + 1] = 0xFF; c[384 + 2] = 0x7F; return c; }()},
    };
    for (const Case& c : cases) {
        dir.Write("PROP.SYS", c.bytes);
        CErrorInfo err;
        CProjekt root(dir.path());
        EXPECT_FALSE(root.ConvertContainer("PROP.SYS", LTC_STEPSEQUENCE, 'P', err)) << c.what;
        EXPECT_EQ(err.Id(), 62012) << c.what;
        EXPECT_TRUE(dir.Exists("PROP.SYS"));
    }
    EXPECT_FALSE(fsx::IsRegularFile(dir.path() + "../P...SYS"));
}

TEST_F(ProjectTreeFixture, PinhvFillsTheCompositeLists)
{
    dir.Write("B001.920", TestListBytes("001", "Eins"));
    dir.Write("B002.920", TestListBytes("002", "Zwei"));
    // A fixed block of 847 bytes, with 810 stored little-endian at offsets 35 and 36. The all-zero
    // copy below is refused, so this value is part of what the check accepts.
    std::vector<uint8_t> v(847, 0);
    v[35] = 810 & 0xFF;
    v[36] = 810 >> 8;
    // Appends one table: a 16-bit length of 81 bytes per record, then two header records and one
    // record per name. A record is a length byte followed by text, padded with spaces to 81 bytes,
    // and a name stands after four spaces.
    auto table = [&](std::vector<std::string> names) {
        // Two header records plus one name gives 81 * 3 = 243.
        AppendU16(v, static_cast<unsigned>(81 * (names.size() + 2)));
        for (int i = 0; i < 2 + static_cast<int>(names.size()); ++i) {
            std::string text = i < 2 ? "Kopf" : "    " + names[i - 2] + "  Bild";
            std::vector<uint8_t> rec(81, ' ');
            rec[0] = static_cast<uint8_t>(text.size());
            std::copy(text.begin(), text.end(), rec.begin() + 1);
            v.insert(v.end(), rec.begin(), rec.end());
        }
    };
    // Eight tables follow in a fixed order. The trailing comments name the composite each one
    // fills.
    table({"XXXX"});
    table({"YYYY"});
    table({"B001"});        // ROMGEN1
    table({});              // ROMGEN2
    table({});              // ROMGEN3
    // The names arrive as B002, B001, but LDAT1 is read back as "B001B002", so the composite is
    // stored sorted.
    table({"B002", "B001"});  // LDAT1
    table({});
    table({});
    dir.Write("PINHV.SYS", v);
    auto root = OpenRoot();
    // PINHV.SYS is removed after a successful conversion.
    EXPECT_FALSE(dir.Exists("PINHV.SYS"));
    auto l1 = dir.Read("LDAT1.920");
    EXPECT_EQ(std::string(l1.begin(), l1.end()), "B001B002");
    auto r1 = dir.Read("ROMGEN1.920");
    EXPECT_EQ(std::string(r1.begin(), r1.end()), "B001");
    EXPECT_NE(root->GetComposite(0), nullptr);
    EXPECT_EQ(root->GetComposite(4), nullptr);

    // A damaged fixed block is refused and the file stays.
    std::vector<uint8_t> bad(847, 0);
    dir.Write("PINHV.SYS", bad);
    CErrorInfo err;
    // ConvertPinhv is called directly on the open project, not through an open.
    EXPECT_FALSE(root->ConvertPinhv(err));
    EXPECT_EQ(err.Id(), 62012);
    EXPECT_TRUE(dir.Exists("PINHV.SYS"));
}
