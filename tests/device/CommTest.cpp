/*
 * Drives the link to the module end to end. A CLink is opened over an in-memory line, a
 * pseudo-terminal or a missing device, with the module simulator or a ScriptedPeer on the far end
 * and CModuleServices on top for loading, reading, deleting and directory reads. LinkFixture
 * provides the simulator, link, services and project directory: tests set simulator options such
 * as faults, EPROM lists or line speed before StartModule, then open the link and check both the
 * ErrorInfo and the telegrams the simulator received. Transfers end through a notify callback, so
 * tests wait with AwaitCompletion, WaitForTransfer or a condition variable before checking
 * results.
 */
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>

#include "LinkFixture.h"
#include "ScriptedPeer.h"
#include "transfer/ModuleDirectory.h"
#include "transfer/Transfer.h"
#include "util/Charset.h"
#include "util/ErrorInfo.h"
#include "util/StringTable.h"

using namespace std::chrono;

// Empty subclasses of LinkFixture only group the tests under their own suite names.
class CommOpen : public LinkFixture {};

// Port 0 fails with Number 0. A factory that returns no port gives the same id 62060 but carries
// the port number, which Format prints as COM3.
TEST_F(CommOpen, PortZeroMissingPortAndSilentModuleLeaveTheLinkClosed)
{
    StartModule();
    link.SetComPort(0);
    EXPECT_FALSE(OpenLink());
    EXPECT_EQ(link.ErrorInfo().Id(), 62060);
    EXPECT_EQ(link.ErrorInfo().Number(), 0);
    EXPECT_EQ(link.State(), LinkState::Closed);

    link.SetComPort(3);
    // An empty unique_ptr is how the factory reports a port that cannot be opened.
    link.SetPortFactory([](int) { return std::unique_ptr<IPort>(); });
    EXPECT_FALSE(OpenLink());
    EXPECT_EQ(link.ErrorInfo().Id(), 62060);
    EXPECT_EQ(link.ErrorInfo().Number(), 3);
    EXPECT_EQ(link.ErrorInfo().Format(), "Fehler 60: Auf COM3 kann nicht zugegriffen werden.");
    EXPECT_EQ(link.State(), LinkState::Closed);
}

TEST_F(CommOpen, NoAnswerToEnqIsError62)
{
    // The simulator never answers the connection check's ENQ, so Open fails with 62062, and the
    // application no longer reports an open link.
    opt.faults.push_back({SimFault::noEnqAnswer, 0});
    StartModule();
    EXPECT_FALSE(OpenLink());
    EXPECT_EQ(link.ErrorInfo().Id(), 62062);
    EXPECT_EQ(link.State(), LinkState::Closed);
    EXPECT_FALSE(App().IsLinkOpen());
}

// OpenLink(2) opens in procedure mode and OpenLink(1) in raw mode, as the State and IsLink3964R
// checks below show.
TEST_F(CommOpen, StatesRawBytesAndTheLinkStateSeenByTheNodes)
{
    StartModule();
    EXPECT_EQ(App().LinkState(), &link);
    ASSERT_TRUE(OpenLink(2));
    EXPECT_TRUE(App().IsLinkOpen());
    EXPECT_TRUE(App().IsLink3964R());
    EXPECT_FALSE(link.SendRawByte(0x41));  // not in procedure mode
    EXPECT_FALSE(OpenLink(2));             // a second open is an internal error
    EXPECT_EQ(link.ErrorInfo().Id(), 62001);
    EXPECT_EQ(link.ErrorInfo().Text(), "Comm");
    link.ErrorInfo().Clear();
    link.Close();
    EXPECT_EQ(link.State(), LinkState::Closed);
    link.Close();  // harmless
    // The closing telegram went out.
    for (int i = 0; i < 400 && Telegrams() == 0; ++i) std::this_thread::sleep_for(milliseconds(5));
    // The closing telegram reaches the simulator asynchronously, so the loop above polls for up to
    // about two seconds before the count must be exactly one: a single 0x00 byte.
    ASSERT_EQ(Telegrams(), 1u);
    EXPECT_EQ(sim->Received()[0], Bytes {0x00});

    // In raw mode bytes go out one at a time without the procedure, and the simulator records them
    // as key codes, including 0x8A above the ASCII range.
    ASSERT_TRUE(OpenLink(1));
    EXPECT_EQ(link.State(), LinkState::Raw);
    EXPECT_TRUE(App().IsLinkOpen());
    EXPECT_FALSE(App().IsLink3964R());
    EXPECT_TRUE(link.SendRawByte(0x31));
    EXPECT_TRUE(link.SendRawByte(0x8A));
    link.Close();
    // The simulator may record the key codes after Close returns, so this polls for up to about
    // half a second.
    for (int i = 0; i < 100 && sim->KeyCodes().size() < 2; ++i) std::this_thread::sleep_for(milliseconds(5));
    EXPECT_EQ(sim->KeyCodes(), (Bytes {0x31, 0x8A}));
    EXPECT_EQ(Telegrams(), 1u);  // no closing telegram from a raw link
}

// OpenLinkForUser refuses the second link through the user interaction with the text of error 61,
// and leaves the open procedure link as it was.
TEST_F(CommOpen, OpeningRuleReportsBusyLink)
{
    StartModule();
    ASSERT_TRUE(OpenLink());
    CSilentUserInteraction ui;
    EXPECT_FALSE(OpenLinkForUser(link, 2, AppLinkSettings(), ui));
    EXPECT_EQ(ui.m_lastText, "Fehler 61: Eine andere Online-Verbindung ist bereits aktiv");
    EXPECT_EQ(link.State(), LinkState::Procedure);
}

class CommTransfer : public LinkFixture {};

// Round trip through the simulator. The load request carries type 9 for a T list and the length;
// the read sends 'P' plus the identifier, then an 'S' telegram follows, and the file written to
// the second directory equals the image.
TEST_F(CommTransfer, LoadThenReadBackGivesTheSameImage)
{
    StartModule();
    const Bytes image = RealTextGroup("001");
    WriteFile(dir + "T001.920", image);
    ASSERT_TRUE(OpenLink());
    // The name is passed in lower case while the file on disk is T001.920, yet the load still
    // finds it. DataLength is already known when StartLoad returns.
    ASSERT_TRUE(services.StartLoad(dir.path, "t001.920"));
    EXPECT_EQ(services.DataLength(), image.size());
    auto done = AwaitCompletion();
    // AwaitCompletion yields the notify code and the result: a load ends with 0x600, a read with
    // 0x601, and 1 means success.
    EXPECT_EQ(done, (std::pair<unsigned, int> {0x600, 1}));
    EXPECT_FALSE(services.Busy());
    EXPECT_EQ(link.ErrorInfo().Id(), 0);
    EXPECT_EQ(sim->ListImage("T001"), image);
    // The request: 02, type, the three identifier characters, the length.
    Bytes request {0x02, 9, '0', '0', '1', static_cast<uint8_t>(image.size() & 0xFF),
                   static_cast<uint8_t>(image.size() >> 8)};
    // The length goes low byte first: an image of 300 bytes would give 0x2C, then 0x01.
    EXPECT_EQ(sim->Received().at(0), request);
    EXPECT_EQ(services.Progress(), static_cast<int>(image.size()));

    TempDir other;
    ASSERT_TRUE(services.StartRead(other.path, "T001.920"));
    done = AwaitCompletion();
    EXPECT_EQ(done, (std::pair<unsigned, int> {0x601, 1}));
    EXPECT_EQ(ReadFile(other + "T001.920"), image);
    EXPECT_EQ(sim->Received().at(2), (Bytes {'P', 'T', '0', '0', '1', 0, 0}));
    EXPECT_EQ(sim->Received().at(3)[0], 'S');
}

// The header form decides bytes 1..4 of the load request. Short-header lists and FSYM send their
// type and three zeros, option lists send 3 and their option number, and long-header lists send
// their type and the three identifier characters.
TEST_F(CommTransfer, LoadRequestsOfEveryHeaderForm)
{
    StartModule();
    struct Case {
        const char* file;
        Bytes image;
        Bytes header;  // bytes 1..4 of the request
    };
    Bytes sdat = ShortHeaderList(1), xtex = ShortHeaderList(128), asym = ShortHeaderList(129);
    Bytes fsym {132, 0, 0, 1, 2, 3, 4, 5};
    // FSYM carries its own total length in bytes 1 and 2, so its stated length matches the file
    // size, which the load requires, as the error 42 cases below show.
    PutU16(&fsym[1], static_cast<uint16_t>(fsym.size()));
    const Case cases[] = {
        {"SDAT.920", sdat, {1, 0, 0, 0}},
        {"XTEX.920", xtex, {128, 0, 0, 0}},
        {"ASYM.920", asym, {129, 0, 0, 0}},
        {"FSYM.SYS", fsym, {132, 0, 0, 0}},
        {"ERST.SYS", OptionList(3), {3, 3, 0, 0}},
        {"CSKA.920", OptionList(4), {3, 4, 0, 0}},
        {"B007.920", LongHeaderList(2, "007", "Bild"), {2, '0', '0', '7'}},
        {"PABC.920", LongHeaderList(11, "ABC", "Protokoll"), {11, 'A', 'B', 'C'}},
        {"GXYZ.920", LongHeaderList(12, "XYZ", "Schritte"), {12, 'X', 'Y', 'Z'}},
    };
    ASSERT_TRUE(OpenLink());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        WriteFile(dir + c.file, c.image);
        // Counting telegrams before each load places the request and the data frame at fixed
        // offsets, even though earlier cases added telegrams.
        size_t before = Telegrams();
        ASSERT_TRUE(services.StartLoad(dir.path, c.file));
        EXPECT_EQ(AwaitCompletion().second, 1);
        Bytes request = sim->Received().at(before);
        Bytes expected {0x02};
        expected.insert(expected.end(), c.header.begin(), c.header.end());
        expected.push_back(static_cast<uint8_t>(c.image.size() & 0xFF));
        expected.push_back(static_cast<uint8_t>(c.image.size() >> 8));
        EXPECT_EQ(request, expected);
        // The frame after the request carries the file image unchanged.
        EXPECT_EQ(sim->Received().at(before + 1), c.image);
    }
}

// Each file problem is caught before anything is sent: an unknown type byte, a stated length above
// or below the file size, an option list one byte too long or without its header, and a missing
// file. Every one gives 62042 and leaves the services idle.
TEST_F(CommTransfer, FileProblemsGiveError42WithoutATelegram)
{
    StartModule();
    Bytes undefined = LongHeaderList(2, "001", "x");
    undefined[0] = 5;
    WriteFile(dir + "B001.920", undefined);
    Bytes shortFile = LongHeaderList(2, "002", "x");
    PutU16(&shortFile[1], static_cast<uint16_t>(shortFile.size() + 10));  // claims more than it has
    WriteFile(dir + "B002.920", shortFile);
    Bytes longFile = LongHeaderList(2, "003", "x");
    longFile.push_back(0);  // a byte beyond the stated length
    WriteFile(dir + "B003.920", longFile);
    Bytes longOption = OptionList(4);
    longOption.push_back(0);
    WriteFile(dir + "CTR8.920", longOption);
    WriteFile(dir + "CSKA.920", Bytes {4, 12, 0});  // an option list without its 12-byte header
    ASSERT_TRUE(OpenLink());
    for (const char* file : {"B001.920", "B002.920", "B003.920", "CTR8.920", "CSKA.920", "MISSING.920"}) {
        SCOPED_TRACE(file);
        EXPECT_FALSE(services.StartLoad(dir.path, file));
        EXPECT_EQ(link.ErrorInfo().Id(), 62042);
        EXPECT_FALSE(services.Busy());
        link.ErrorInfo().Clear();
    }
    // A name that is no plain file name is never read into.
    for (const char* file : {"../T001.920", "T0/1.920", "T\x01" "01.920"}) {
        SCOPED_TRACE(file);
        // A read writes a file under this name, so names with a parent step, a separator or a
        // control character are refused before the read starts.
        EXPECT_FALSE(services.StartRead(dir.path, file));
        EXPECT_EQ(link.ErrorInfo().Id(), 62042);
        link.ErrorInfo().Clear();
    }
    // Zero telegrams proves that none of the refused calls reached the line.
    EXPECT_EQ(Telegrams(), 0u);
}

TEST_F(CommTransfer, ModuleRefusalsAndMissingLists)
{
    opt.eprom = {"B010"};
    // B010 is held in EPROM, and the memory limit of 200 makes the module refuse the larger B011
    // with error 52; B001 is stored before the first load.
    opt.memorySize = 200;
    StartModule();
    sim->PutList("B001", LongHeaderList(2, "001", "alt"));
    struct Case {
        const char* file;
        Bytes image;
        int id;
        const char* text;
    };
    const Case cases[] = {
        {"B001.920", LongHeaderList(2, "001", "neu"), 62054, "Fehler 54: Liste B001.920 bereits in der PX920 vorhanden"},
        {"B010.920", LongHeaderList(2, "010", "rom"), 62053, "Fehler 53: Liste B010.920 bereits im EPROM vorhanden."},
        {"B011.920", LongHeaderList(2, "011", "big", 400), 62052,
         "Fehler 52: Kein Speicher in PX920 zum Laden der Liste B011.920."},
        // The simulator refuses an identifier with a blank with a reason the PC does not know.
        {"B 12.920", LongHeaderList(2, " 12", "odd"), 62067, "Fehler 67: PX920 meldet unbekannten Fehler, Fehler Code 252."},
    };
    ASSERT_TRUE(OpenLink());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        WriteFile(dir + c.file, c.image);
        ASSERT_TRUE(services.StartLoad(dir.path, c.file));
        // A refused load still completes through notify, with result 0. The reason is found only
        // in ErrorInfo, which is cleared before the next case.
        EXPECT_EQ(AwaitCompletion(), (std::pair<unsigned, int> {0x600, 0}));
        EXPECT_EQ(link.ErrorInfo().Id(), c.id);
        EXPECT_EQ(link.ErrorInfo().Format(), c.text);
        link.ErrorInfo().Clear();
    }
    ASSERT_TRUE(services.StartRead(dir.path, "T999.920"));
    EXPECT_EQ(AwaitCompletion(), (std::pair<unsigned, int> {0x601, 0}));
    EXPECT_EQ(link.ErrorInfo().Format(), "Fehler 50: Liste T999.920 nicht in PX920 vorhanden");
    // A failed read creates no file in the project directory.
    EXPECT_FALSE(fsx::Stat(dir + "T999.920"));
}

// With an error pending, every service returns false at once, sends no telegram and leaves the
// pending error's id as it was.
TEST_F(CommTransfer, PendingErrorBlocksEveryServiceWithoutTouchingTheLine)
{
    StartModule();
    ASSERT_TRUE(OpenLink());
    link.ErrorInfo().Set(62050, "X", 0);
    CVerzeichnisAbschnitt section(nullptr, "B*", 63349, "920");
    CModulListe entry(nullptr, "SDAT", "920");
    EXPECT_FALSE(services.DeleteList("B001"));
    EXPECT_FALSE(services.StartRead(dir.path, "B001.920"));
    EXPECT_FALSE(services.ReadDirectorySection("B*", section));
    EXPECT_FALSE(services.QueryEntry("SDAT", entry));
    EXPECT_FALSE(online.PositionDone());
    EXPECT_EQ(link.ErrorInfo().Id(), 62050);
    EXPECT_EQ(Telegrams(), 0u);
}

// Before the link is open, loads and directory reads are internal errors 62001. Once it is open,
// switching the display fails the same way because no picture is online.
TEST_F(CommTransfer, ServicesInTheWrongStateAreInternalErrors)
{
    StartModule();
    CVerzeichnisAbschnitt section(nullptr, "B*", 63349, "920");
    WriteFile(dir + "B001.920", LongHeaderList(2, "001", "x"));
    EXPECT_FALSE(services.StartLoad(dir.path, "B001.920"));
    EXPECT_EQ(link.ErrorInfo().Id(), 62001);
    link.ErrorInfo().Clear();
    EXPECT_FALSE(services.ReadDirectorySection("B*", section));
    EXPECT_EQ(link.ErrorInfo().Id(), 62001);
    link.ErrorInfo().Clear();
    ASSERT_TRUE(OpenLink());
    EXPECT_FALSE(online.SwitchDisplay(0));  // no picture online
    EXPECT_EQ(link.ErrorInfo().Id(), 62001);
}

TEST_F(CommTransfer, CloseEndsARunningTransferQuickly)
{
    lineByteTime = microseconds(1146);  // 60 KB take about a minute at 9600 baud
    StartModule();
    Bytes image = LongHeaderList(9, "BIG", "gross", 60000);
    WriteFile(dir + "TBIG.920", image);
    ASSERT_TRUE(OpenLink());
    ASSERT_TRUE(services.StartLoad(dir.path, "TBIG.920"));
    // Waits up to two seconds for the first progress, then 100 ms more, so that part of the
    // payload has gone out and, as the next lines check, not all of it.
    for (int i = 0; i < 200 && services.Progress() == 0; ++i) std::this_thread::sleep_for(milliseconds(10));
    std::this_thread::sleep_for(milliseconds(100));
    EXPECT_GT(services.Progress(), 0);
    EXPECT_LT(services.Progress(), static_cast<int>(image.size()));
    auto t0 = steady_clock::now();
    // Close runs on its own thread while this one waits for the transfer's completion, so the time
    // to the completion can be measured.
    std::thread closer([this] { link.Close(); });
    auto done = AwaitCompletion(false);
    auto took = steady_clock::now() - t0;
    closer.join();
    EXPECT_EQ(done, (std::pair<unsigned, int> {0x600, 0}));
    // The transfer must end within 100 ms of Close, long before its remaining payload could go
    // out, and the module keeps no partial list.
    EXPECT_LT(took, milliseconds(100));
    EXPECT_EQ(link.State(), LinkState::Closed);
    EXPECT_FALSE(sim->HasList("TBIG"));
}

// The services belong to their own owner: when they go while their
// transfer runs, the transfer stops and its thread ends before they are
// gone; the link stays open for its owner.
TEST_F(CommTransfer, ServicesThatGoStopTheirTransferFirst)
{
    lineByteTime = microseconds(1146);
    StartModule();
    WriteFile(dir + "TBIG.920", LongHeaderList(9, "BIG", "gross", 60000));
    ASSERT_TRUE(OpenLink());
    std::atomic<int> result {-1};
    auto t0 = steady_clock::now();
    {
        // Destroying these services at the end of the block stops their load and ends its thread;
        // the notify callback has delivered result 0 by then.
        CModuleServices other(link);
        other.SetNotify([&](unsigned, int r) { result = r; });
        ASSERT_TRUE(other.StartLoad(dir.path, "TBIG.920"));
        for (int i = 0; i < 200 && other.Progress() == 0; ++i) std::this_thread::sleep_for(milliseconds(10));
        EXPECT_GT(other.Progress(), 0);
        t0 = steady_clock::now();
    }
    // Leaving the block took under 500 ms, so the destructor did not wait for the load to finish.
    EXPECT_LT(steady_clock::now() - t0, milliseconds(500));
    EXPECT_EQ(result, 0);
    // The shared link stays in procedure mode; only the error the stopped transfer may have left
    // is cleared.
    EXPECT_EQ(link.State(), LinkState::Procedure);
    EXPECT_FALSE(sim->HasList("TBIG"));
    link.ErrorInfo().Clear();
}

class CommDelete : public LinkFixture {};

TEST_F(CommDelete, IdentifiersAndTheTextGroupRetry)
{
    StartModule();
    sim->PutList("T001", LongHeaderList(10, "001", "mit Protokoll"));
    sim->PutList("B001", LongHeaderList(2, "001", "Bild"));
    sim->PutList("ERST", OptionList(3));
    sim->PutList("SDAT", ShortHeaderList(1));
    ASSERT_TRUE(OpenLink());

    // A text-group delete first asks under type 9, then under type 10 when the first is not found,
    // so T001, stored as type 10, takes two telegrams.
    EXPECT_TRUE(services.DeleteList("T001"));
    auto r = sim->Received();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0], (Bytes {0x03, 9, '0', '0', '1'}));
    EXPECT_EQ(r[1], (Bytes {0x03, 10, '0', '0', '1'}));
    EXPECT_FALSE(sim->HasList("T001"));

    // Lower-case b001 is deleted as type 2. Option lists send 3 and their number, and short-header
    // lists send their type and three zeros.
    EXPECT_TRUE(services.DeleteList("b001"));
    EXPECT_EQ(sim->Received().back(), (Bytes {0x03, 2, '0', '0', '1'}));
    EXPECT_TRUE(services.DeleteList("ERST"));
    EXPECT_EQ(sim->Received().back(), (Bytes {0x03, 3, 3, 0, 0}));
    EXPECT_TRUE(services.DeleteList("SDAT"));
    EXPECT_EQ(sim->Received().back(), (Bytes {0x03, 1, 0, 0, 0}));

    // A missing text group is asked for under both codes, then reported.
    size_t before = Telegrams();
    // T002 is missing under both codes: two telegrams, then error 50 naming the identifier without
    // an extension.
    EXPECT_FALSE(services.DeleteList("T002"));
    EXPECT_EQ(Telegrams(), before + 2);
    EXPECT_EQ(link.ErrorInfo().Format(), "Fehler 50: Liste T002 nicht in PX920 vorhanden");
    link.ErrorInfo().Clear();
    // P002 costs a single telegram; only the T identifier is tried twice.
    EXPECT_FALSE(services.DeleteList("P002"));
    EXPECT_EQ(Telegrams(), before + 3);
    link.ErrorInfo().Clear();

    // Identifiers without a type code: no telegram at all.
    for (const char* id : {"X001", "CXYZ"}) {
        SCOPED_TRACE(id);
        // X001 and CXYZ map to no type code, so nothing is sent and error 55 is reported. The text
        // is Windows-1252 and is converted for the comparison.
        EXPECT_FALSE(services.DeleteList(id));
        EXPECT_EQ(link.ErrorInfo().Id(), 62055);
        EXPECT_EQ(Cp1252ToUtf8(link.ErrorInfo().Format()),
                  std::string("Fehler 55: Liste ") + id + " in PX920 kann nicht gelöscht werden");
        link.ErrorInfo().Clear();
    }
    EXPECT_EQ(Telegrams(), before + 3);
}

class CommDirectory : public LinkFixture {};

// B002's 40-character designation is listed with 31 characters, and TotalLength sums the stored
// images of the listed entries.
TEST_F(CommDirectory, SectionsAndQueries)
{
    StartModule();
    sim->PutList("B001", LongHeaderList(2, "001", "Uebersicht"));
    sim->PutList("B002", LongHeaderList(2, "002", std::string(40, 'D')));  // designation cut to 31
    sim->PutList("ERST", OptionList(3));
    sim->PutList("SDAT", ShortHeaderList(1, 30));
    ASSERT_TRUE(OpenLink());

    CVerzeichnisAbschnitt pictures(nullptr, "B*", 63349, "920");
    ASSERT_TRUE(services.ReadDirectorySection("B*", pictures));
    ASSERT_EQ(pictures.GetChildCount(), 2);
    EXPECT_EQ(pictures.GetChild(0)->GetColumnText(0), "Uebersicht");
    EXPECT_EQ(pictures.GetChild(0)->GetColumnText(1), "B001");
    EXPECT_EQ(pictures.GetChild(0)->GetColumnText(2), "920");
    EXPECT_EQ(pictures.GetChild(1)->GetColumnText(0), std::string(31, 'D'));
    EXPECT_EQ(pictures.TotalLength(),
              static_cast<int>(sim->ListImage("B001").size() + sim->ListImage("B002").size()));
    auto r = sim->Received();
    // A section read starts with 0x60 and the pattern, then asks with 'b' for each entry. For G*,
    // which matches nothing, the first 'b' already gets 'o', so two telegrams suffice.
    EXPECT_EQ(r.at(0), (Bytes {0x60, 'B', '*', 0, 0, 0, 0}));
    EXPECT_EQ(r.at(1), (Bytes {'b', 'B', '*', 0, 0, 0, 0}));

    CVerzeichnisAbschnitt steps(nullptr, "G*", 63351, "920");
    size_t before = Telegrams();
    ASSERT_TRUE(services.ReadDirectorySection("G*", steps));
    EXPECT_EQ(steps.GetChildCount(), 0);
    EXPECT_EQ(Telegrams(), before + 2);  // the first 'b' is answered with 'o'

    CVerzeichnisAbschnitt options(nullptr, "C*", 63353, "920");
    ASSERT_TRUE(services.ReadDirectorySection("C*", options));
    ASSERT_EQ(options.GetChildCount(), 1);
    EXPECT_EQ(options.GetChild(0)->GetColumnText(0), "Erstellbetrieb");

    // QueryEntry reports through m_found and returns true even when the list is absent, as XTEX
    // shows.
    CModulListe sdat(nullptr, "SDAT", "920");
    ASSERT_TRUE(services.QueryEntry("SDAT", sdat));
    EXPECT_TRUE(sdat.m_found);
    EXPECT_EQ(sdat.GetColumnText(0), "Systemdaten-Liste");
    EXPECT_EQ(sdat.m_fileLength, static_cast<int>(sim->ListImage("SDAT").size()));
    CModulListe xtex(nullptr, "XTEX", "920");
    ASSERT_TRUE(services.QueryEntry("XTEX", xtex));
    EXPECT_FALSE(xtex.m_found);
}

// The simulator stores an identifier containing a slash. The section read drops it, counts it in
// m_skipped, and still succeeds without an error.
TEST_F(CommDirectory, UnsafeIdentifiersNeverBecomeEntries)
{
    StartModule();
    sim->PutList("B001", LongHeaderList(2, "001", "gut"));
    sim->PutList("B/..", LongHeaderList(2, "/..", "boese"));
    sim->PutList("B002", LongHeaderList(2, "002", "auch gut"));
    ASSERT_TRUE(OpenLink());
    CVerzeichnisAbschnitt pictures(nullptr, "B*", 63349, "920");
    // The bad entry is left out and counted; the others are still listed.
    EXPECT_TRUE(services.ReadDirectorySection("B*", pictures));
    EXPECT_EQ(link.ErrorInfo().Id(), 0);
    EXPECT_EQ(pictures.m_skipped, 1);
    ASSERT_EQ(pictures.GetChildCount(), 2);
    EXPECT_EQ(static_cast<CFileList*>(pictures.GetChild(0))->GetBaseName(), "B001");
    EXPECT_EQ(static_cast<CFileList*>(pictures.GetChild(1))->GetBaseName(), "B002");
}

TEST(ModuleEntry, FillChecksTheAnswer)
{
    // Builds a 'b' reply: four identifier bytes, the length low byte first, a length byte counting
    // the designation plus one, then the designation.
    auto answer = [](const std::string& id, uint16_t length, const std::string& name) {
        Bytes a {'b'};
        a.insert(a.end(), id.begin(), id.end());
        a.push_back(static_cast<uint8_t>(length & 0xFF));
        a.push_back(static_cast<uint8_t>(length >> 8));
        a.push_back(static_cast<uint8_t>(name.size() + 1));
        a.insert(a.end(), name.begin(), name.end());
        return a;
    };
    struct Case {
        const char* what;
        Bytes a;
        bool ok;
    };
    // Cutting two bytes leaves the length byte promising more designation than the answer holds.
    Bytes truncated = answer("B001", 5, "abcdef");
    truncated.resize(truncated.size() - 2);
    // Byte 7 is the designation length byte; 0 is invalid, since even an empty designation is sent
    // as 1.
    Bytes zeroL = answer("B001", 5, "");
    zeroL[7] = 0;
    const Case cases[] = {
        {"40 bytes, 31 characters", answer("B001", 300, std::string(31, 'x')), true},
        {"no designation", answer("T002", 7, ""), true},
        {"slash", answer("B/01", 5, "x"), false},
        {"backslash", answer("B\\01", 5, "x"), false},
        {"full stop", answer("B.01", 5, "x"), false},
        {"control character", answer("B\n01", 5, "x"), false},
        {"designation past the end", truncated, false},
        {"length byte 0", zeroL, false},
        {"too short", Bytes {'b', 'B', '0'}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CModulListe e(nullptr, "", "920");
        // Fill returns false and leaves m_found false and the file name empty for identifiers with
        // a separator, a full stop or a control character, and for answers too short for their
        // fields.
        EXPECT_EQ(e.Fill(c.a.data(), c.a.size()), c.ok);
        EXPECT_EQ(e.m_found, c.ok);
        if (!c.ok) {
            EXPECT_EQ(e.GetFileName(), "");
        }
    }
    CModulListe e(nullptr, "", "SYS");
    // The identifier is upper-cased and joined with the entry's extension, giving T00A.SYS. The
    // length is read low byte first, and the control character in the designation is shown as a
    // blank.
    Bytes a = answer("t00a", 0x1234, "Tab\x01le");
    ASSERT_TRUE(e.Fill(a.data(), a.size()));
    EXPECT_EQ(e.GetFileName(), "T00A.SYS");
    EXPECT_EQ(e.m_fileLength, 0x1234);
    EXPECT_EQ(e.m_name, "Tab le");
}

class CommDriverFaults : public LinkFixture {};

// Each case runs its own simulator and link on a fresh line, with the fault on frame 1. The
// directory request then fails with 62063, and Number carries the driver's result code.
TEST_F(CommDriverFaults, EachFaultGivesItsDriverCode)
{
    // Frame 1 is the directory request of the section read below.
    struct Case {
        SimFault fault;
        int code;
    };
    for (Case c : {Case {SimFault::nakStx, 20}, Case {SimFault::noFinalDle, 3}, Case {SimFault::badBcc, 13},
                   Case {SimFault::stall, 5}}) {
        SCOPED_TRACE(c.code);
        CMemoryLine freshLine;
        ModuleSimOptions o;
        o.characterWait = milliseconds(400);
        o.faults.push_back({c.fault, 1});
        // The simulator runs on its own thread until stop is set; each pass closes the link before
        // setting stop and joining.
        CModuleSim module(freshLine.EndB(), o);
        CManualResetEvent stop;
        std::thread t([&] { module.Run(stop); });
        CLink link;
        CModuleServices services(link);
        link.SetComPort(1);
        link.SetTiming(C3964RTiming::Scaled(0.2));
        link.SetPortFactory([&](int) { return std::make_unique<CPortRef>(freshLine.EndA()); });
        ASSERT_TRUE(link.Open(2));
        CVerzeichnisAbschnitt section(nullptr, "B*", 63349, "920");
        EXPECT_FALSE(services.ReadDirectorySection("B*", section));
        EXPECT_EQ(link.ErrorInfo().Id(), 62063);
        EXPECT_EQ(link.ErrorInfo().Number(), c.code);
        link.ErrorInfo().Clear();
        link.Close();
        stop.Set();
        t.join();
    }
    // Sets the fixture's link back as the application's link state, which the local links may have
    // replaced.
    App().SetLinkState(&link);
}

TEST_F(CommDriverFaults, UnexpectedAnswerCode)
{
    // With badAnswer the module answers with function code 7Eh, which the read reports as error
    // 68.
    opt.faults.push_back({SimFault::badAnswer, 0});
    StartModule();
    ASSERT_TRUE(OpenLink());
    sim->PutList("T001", LongHeaderList(9, "001", "x"));
    ASSERT_TRUE(services.StartRead(dir.path, "T001.920"));
    EXPECT_EQ(AwaitCompletion().second, 0);
    EXPECT_EQ(link.ErrorInfo().Format(), "Fehler 68: Unerwartetes Telegramm von PX920, Fkt.-Nr. = 7Eh");
}

// ------------------------------------------------------------ answers that prove nothing

namespace {
// The module's side of one frame from the PC: DLE to its STX, the payload,
// DLE to its block check.
Bytes TakeFrame(ScriptedPeer& p)
{
    // Reads one PC frame as the module would. It answers STX with DLE, collects the payload, skips
    // the block check and acknowledges with DLE; on a broken line it returns what it has so far.
    if (p.Next() != 0x02) return {};
    p.Put({0x10});
    Bytes payload;
    for (;;) {
        int c = p.Next();
        if (c < 0) return payload;
        if (c == 0x10) {
            // A DLE followed by DLE is one data byte; any other follower, normally ETX, ends the
            // payload.
            if (p.Next() == 0x10) {
                payload.push_back(0x10);
                continue;
            }
            break;
        }
        payload.push_back(static_cast<uint8_t>(c));
    }
    p.Next();
    p.Put({0x10});
    return payload;
}

// Sends a module frame: STX, the PC's DLE, then the body FrameBody builds, after which it reads
// the PC's final answer.
void GiveFrame(ScriptedPeer& p, const Bytes& payload)
{
    p.Put({0x02});
    if (p.Next() != 0x10) return;
    p.Put(ScriptedPeer::FrameBody(payload));
    p.Next();
}
}  // namespace

class CommAnswers : public LinkFixture {};

// Each script acknowledges the ENQ and pairs every PC frame with a scripted answer. It then takes
// the next frame and, if that is not the closing telegram, one more.
TEST_F(CommAnswers, AnswersShorterThanTheirTelegramAreLinkErrors)
{
    struct Case {
        const char* what;
        char operation;             // 'd' delete T001, 'l' load T001, 'r' read T001
        std::vector<Bytes> answers; // one per frame from the PC
        std::string message;
        size_t framesFromPc;        // before the closing telegram
    };
    Bytes shortImage = LongHeaderList(9, "001", "kurz", 20);
    const Case cases[] = {
        {"empty answer to a delete", 'd', {{}},
         "Fehler 68: Unerwartetes Telegramm von PX920, Fkt.-Nr. = 00h\nAntwort mit 0 statt 2 Byte.", 1},
        {"empty answer to a load request", 'l', {{}},
         "Fehler 68: Unerwartetes Telegramm von PX920, Fkt.-Nr. = 00h\nAntwort mit 0 statt 2 Byte.", 1},
        {"one byte to a load request", 'l', {{0x00}},
         "Fehler 68: Unerwartetes Telegramm von PX920, Fkt.-Nr. = 00h\nAntwort mit 1 statt 2 Byte.", 1},
        {"list shorter than announced", 'r', {{'P', 'T', '0', '0', '1', 100, 0}, shortImage},
         "Fehler 68: Unerwartetes Telegramm von PX920, Fkt.-Nr. = 09h\nT001.920: " +
             std::to_string(shortImage.size()) + " statt 100 Byte empfangen.",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMemoryLine freshLine;
        ScriptedPeer peer(freshLine.EndB());
        std::vector<Bytes> taken;
        peer.Run([&](ScriptedPeer& p) {
            if (p.Next() == 0x05) p.Put({0x06});
            for (const Bytes& a : c.answers) {
                taken.push_back(TakeFrame(p));
                GiveFrame(p, a);
            }
            taken.push_back(TakeFrame(p));  // the next frame, if any, then the closing telegram
            // If the frame after the answers was not the closing 0x00 telegram, the closing one
            // follows it.
            if (taken.back() != Bytes {0x00}) taken.push_back(TakeFrame(p));
        });
        CLink link;
        CModuleServices services(link);
        link.SetComPort(1);
        link.SetTiming(C3964RTiming::Scaled(0.2));
        link.SetPortFactory([&](int) { return std::make_unique<CPortRef>(freshLine.EndA()); });
        std::mutex m;
        std::condition_variable cv;
        int result = -1;
        ASSERT_TRUE(link.Open(2));
        services.SetNotify([&](unsigned, int r) {
            std::lock_guard<std::mutex> lock(m);
            result = r;
            cv.notify_all();
        });
        // The project file starts as old, so the read case can prove that a short answer leaves it
        // untouched.
        const Bytes old {9, 5, 0, 1, 2};
        WriteFile(dir + "T001.920", old);
        bool ok = true;
        if (c.operation == 'd') {
            ok = services.DeleteList("T001");
        } else {
            if (c.operation == 'l') WriteFile(dir + "T001.920", LongHeaderList(9, "001", "neu"));
            ASSERT_TRUE(c.operation == 'l' ? services.StartLoad(dir.path, "T001.920") : services.StartRead(dir.path, "T001.920"));
            std::unique_lock<std::mutex> lock(m);
            // Waits up to ten seconds for the notify result, then joins the transfer with
            // WaitForTransfer before ErrorInfo is read.
            cv.wait_for(lock, seconds(10), [&] { return result >= 0; });
            ok = result == 1;
            lock.unlock();
            services.WaitForTransfer();
        }
        EXPECT_FALSE(ok);
        EXPECT_EQ(link.ErrorInfo().Format(), c.message);
        if (c.operation == 'r') {
            EXPECT_EQ(ReadFile(dir + "T001.920"), old);
        }
        link.ErrorInfo().Clear();
        link.Close();
        peer.Join();
        // taken ends with the closing telegram, so its size is the PC's frames plus one.
        ASSERT_EQ(taken.size(), c.framesFromPc + 1);
        EXPECT_EQ(taken.back(), Bytes {0x00});  // no data frame after a load refused this way
    }
    App().SetLinkState(&link);
}

TEST_F(CommTransfer, AWrongAnswerToTheReadLeavesTheProjectFileAlone)
{
    // The read data arrives with list type 126, so the read fails with error 12. The project file
    // keeps its old contents, and the next read, without the fault, replaces it.
    opt.faults.push_back({SimFault::badAnswer, 2});  // frame 2: the read data request
    StartModule();
    const Bytes good = RealTextGroup("001");
    sim->PutList("T001", good);
    const Bytes old = RealTextGroup("001", "alter Text");
    WriteFile(dir + "T001.920", old);
    ASSERT_TRUE(OpenLink());
    ASSERT_TRUE(services.StartRead(dir.path, "T001.920"));
    EXPECT_EQ(AwaitCompletion().second, 0);
    EXPECT_EQ(Cp1252ToUtf8(link.ErrorInfo().Format()),
              "Fehler 12: Ungültige Daten in Datei  \"T001.920\".\nListentyp 126 passt nicht zur Liste T001.");
    EXPECT_EQ(ReadFile(dir + "T001.920"), old);
    link.ErrorInfo().Clear();
    // The next answer is sound and replaces the file.
    ASSERT_TRUE(services.StartRead(dir.path, "T001.920"));
    EXPECT_EQ(AwaitCompletion().second, 1);
    EXPECT_EQ(ReadFile(dir + "T001.920"), good);
}

TEST_F(CommTransfer, ALowerCaseIdentifierIsAskedForAsItWasLoaded)
{
    StartModule();
    const Bytes group = RealTextGroup("neu");
    WriteFile(dir + "TNEU.920", group);
    ASSERT_TRUE(OpenLink());
    ASSERT_TRUE(services.StartLoad(dir.path, "TNEU.920"));
    ASSERT_EQ(AwaitCompletion().second, 1);
    // The stored identifier takes its letters from the image's lower-case "neu", not from the
    // upper-case file name.
    EXPECT_EQ(sim->Identifiers(), (std::vector<std::string> {"Tneu"}));

    // The directory reports it as stored; its file name is the project's.
    CVerzeichnisAbschnitt texts(nullptr, "T*", 63350, "920");
    ASSERT_TRUE(services.ReadDirectorySection("T*", texts));
    ASSERT_EQ(texts.GetChildCount(), 1);
    auto* entry = static_cast<CModulListe*>(texts.GetChild(0));
    EXPECT_EQ(entry->GetFileName(), "TNEU.920");
    EXPECT_EQ(ModuleIdentifierOf(*entry), "Tneu");
    EXPECT_EQ(entry->GetColumnText(1), "Tneu");

    TempDir other;
    // The third argument passes the module identifier, so the 'S' telegram spells it as stored,
    // not as the upper-case file name.
    ASSERT_TRUE(services.StartRead(other.path, entry->GetFileName(), ModuleIdentifierOf(*entry)));
    ASSERT_EQ(AwaitCompletion().second, 1) << link.ErrorInfo().Format();
    EXPECT_EQ(ReadFile(other + "TNEU.920"), group);
    EXPECT_EQ(sim->Received().back(), (Bytes {'S', 'T', 'n', 'e', 'u', static_cast<uint8_t>(group.size() & 0xFF),
                                              static_cast<uint8_t>(group.size() >> 8)}));

    // The delete must also use the stored spelling to find the list.
    EXPECT_TRUE(services.DeleteList(ModuleIdentifierOf(*entry))) << link.ErrorInfo().Format();
    EXPECT_TRUE(sim->Identifiers().empty());
}

TEST_F(CommTransfer, WaitingForATransferEndsWhenItEnds)
{
    // The waiter must wake with the transfer's end, not some time later:
    // a caller loading many lists one after the other waits once per list.
    // Summed over several loads, so that one late wake of a loaded machine
    // does not decide.
    StartModule();
    WriteFile(dir + "T001.920", LongHeaderList(9, "001", "klein"));
    ASSERT_TRUE(OpenLink());
    std::atomic<steady_clock::rep> endedAt {0};
    services.SetNotify([&](unsigned, int) { endedAt = steady_clock::now().time_since_epoch().count(); });
    constexpr int kLoads = 8;
    steady_clock::duration late {};
    for (int i = 0; i < kLoads; ++i) {
        endedAt = 0;
        ASSERT_TRUE(services.StartLoad(dir.path, "T001.920")) << link.ErrorInfo().Format();
        services.WaitForTransfer();
        auto woke = steady_clock::now();
        ASSERT_NE(endedAt.load(), 0);
        // endedAt holds the notify time as a raw tick count in an atomic. The gap to the wake time
        // is summed over eight loads and must average under 10 ms.
        late += woke - steady_clock::time_point(steady_clock::duration(endedAt.load()));
        // Deleting after each load keeps the next load from being refused as already present.
        ASSERT_TRUE(services.DeleteList("T001")) << link.ErrorInfo().Format();
    }
    EXPECT_LT(late, milliseconds(10) * kLoads);
}

TEST(CommLineLost, APartnerThatGoesAwayEndsTheTransferAtOnce)
{
    int master = -1, slave = -1;
    char name[256] = {};
    // A pseudo-terminal gives a real descriptor line. The simulator talks on the non-blocking
    // master, the slave is set raw, and the link opens the slave by its path.
    ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
    termios tio {};
    ::tcgetattr(slave, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(slave, TCSANOW, &tio);
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    CFdPort port(master);
    ModuleSimOptions o;
    o.pace = true;
    CModuleSim module(port, o);
    CManualResetEvent stop;
    std::thread moduleThread([&] { module.Run(stop); });

    TempDir dir;
    WriteFile(dir + "B001.920", LongHeaderList(2, "001", "gross", 20000));
    CLink link;
    CModuleServices services(link);
    link.SetComPort(1);
    link.SetDevicePath(name);
    std::mutex m;
    std::condition_variable cv;
    int result = -1;
    ASSERT_TRUE(link.Open(2));
    services.SetNotify([&](unsigned, int r) {
        std::lock_guard<std::mutex> lock(m);
        result = r;
        cv.notify_all();
    });
    ASSERT_TRUE(services.StartLoad(dir.path, "B001.920"));
    // Waits until at least 200 bytes are out, so the line goes away in the middle of the payload.
    for (int i = 0; i < 300 && services.Progress() < 200; ++i) std::this_thread::sleep_for(milliseconds(10));
    ASSERT_GE(services.Progress(), 200);
    // The module goes away with both ends of its line.
    stop.Set();
    moduleThread.join();
    ::close(master);
    ::close(slave);
    // From the moment both ends are closed, the failure must reach notify within a second, as
    // error 62063 with a detail naming the broken connection.
    auto t0 = steady_clock::now();
    {
        std::unique_lock<std::mutex> lock(m);
        cv.wait_for(lock, seconds(30), [&] { return result >= 0; });
    }
    EXPECT_LT(steady_clock::now() - t0, milliseconds(1000));
    services.WaitForTransfer();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(link.ErrorInfo().Id(), 62063);
    EXPECT_NE(link.ErrorInfo().Detail().find("Verbindung zur PX920 unterbrochen"), std::string::npos)
        << link.ErrorInfo().Format();
    link.ErrorInfo().Clear();
    link.Close();
}

// A device path replaces COMn in the message. A second line repeats the path with the system's
// strerror text: ENOENT for a missing file, ENOTTY for a plain file that is no terminal.
TEST(CommOpenPath, ADevicePathIsNamedWithTheSystemsReason)
{
    TempDir dir;
    WriteFile(dir + "plain", {1});
    struct Case {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {dir + "missing", "No such file or directory"},
        {dir + "plain", "Inappropriate ioctl for device"},
    };
    for (const Case& c : cases) {
        CLink link;
        link.SetComPort(1);
        link.SetDevicePath(c.path);
        EXPECT_FALSE(link.Open(2));
        EXPECT_EQ(link.ErrorInfo().Id(), 62060);
        EXPECT_EQ(link.ErrorInfo().Format(),
                  "Fehler 60: Auf " + c.path + " kann nicht zugegriffen werden.\n" + c.path + ": " + c.reason);
        EXPECT_EQ(link.State(), LinkState::Closed);
    }
}

// Configure takes both settings: the message names the port as COM2, and its second line names the
// mapped device and the reason.
TEST(CommOpenPath, TheSettingsNameThePortAndTheDeviceItMapsTo)
{
    TempDir dir;
    CLinkSettings settings;
    settings.comPort = 2;
    settings.comDevice = dir + "missing";
    CLink link;
    link.Configure(settings);
    EXPECT_FALSE(link.Open(2));
    EXPECT_EQ(link.ErrorInfo().Format(), "Fehler 60: Auf COM2 kann nicht zugegriffen werden.\n" + settings.comDevice +
                                             ": No such file or directory");
    EXPECT_EQ(link.State(), LinkState::Closed);
}
