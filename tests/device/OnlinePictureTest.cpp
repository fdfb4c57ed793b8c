/*
 * Checks the online picture configuration: turning element descriptions into telegram bytes,
 * loading the named lists ERST and FSYM, starting online mode in each configuration state of a
 * simulated module, uploading a picture and editing elements. FakePicture and FakeElement give the
 * telegram builders and the online session fixed answers from maps, so each case sets just the
 * symbols, texts and elements it needs. The OnlinePicture fixture points the program directory at
 * a temporary install tree so list lookup can be steered between project and program directory.
 * Received telegrams are checked byte for byte or by their first bytes through Codes.
 */
#include <map>

#include "LinkFixture.h"
#include "RunProcess.h"
#include "util/Charset.h"

namespace {

// Returns the same description on every call, so a test can build one element and send it in
// several modes.
struct FakeElement : IOnlineElement {
    OnlineElementDesc d;
    explicit FakeElement(OnlineElementDesc desc) : d(std::move(desc)) {}
    OnlineElementDesc Describe() const override { return d; }
};

// Defaults to a loaded picture with background colour 5; elements, symbols and texts are empty
// until a test adds them.
struct FakePicture : IOnlinePicture {
    bool loaded = true;
    uint8_t background = 5;
    std::map<char, std::vector<const IOnlineElement*>> elements;
    std::map<int, std::array<uint8_t, 6>> userSymbols;
    std::map<int, std::string> standardTexts;
    OnlineSystemBlock block;
    bool IsLoaded() const override { return loaded; }
    uint8_t BackgroundColour() const override { return background; }
    std::vector<const IOnlineElement*> Elements(char kind) const override
    {
        auto it = elements.find(kind);
        // A kind with no entry yields an empty list instead of inserting one into the map.
        return it == elements.end() ? std::vector<const IOnlineElement*>() : it->second;
    }
    OnlineSystemBlock SystemBlock() const override { return block; }
    bool UserSymbolPattern(int index, std::array<uint8_t, 6>& pattern) const override
    {
        auto it = userSymbols.find(index);
        // An unknown index returns false and leaves pattern untouched; the builder then falls back
        // on its own pattern, as the "missing user symbol" case shows.
        if (it == userSymbols.end()) return false;
        pattern = it->second;
        return true;
    }
    bool StandardText(int number, std::string& text) const override
    {
        auto it = standardTexts.find(number);
        // Same rule for standard texts: an unknown number returns false and text stays as it was.
        if (it == standardTexts.end()) return false;
        text = it->second;
        return true;
    }
};

// Foreground 2 and background 1 by default, so the expected colour bytes stay the same across
// cases.
OnlineElementDesc Kind(OnlineElementKind k, int x = 0, int y = 0)
{
    OnlineElementDesc d;
    d.kind = k;
    d.x = x;
    d.y = y;
    d.foreground = 2;
    d.background = 1;
    return d;
}

}  // namespace

TEST(ElementTelegrams, Bytes)
{
    FakePicture pic;
    pic.userSymbols[2] = {1, 2, 3, 4, 5, 6};
    pic.standardTexts[7] = "Pumpe";

    OnlineElementDesc bar = Kind(OnlineElementKind::bar);
    bar.direction = 2;
    bar.barWidth = 9;
    // The positive extent 300 is sent low byte first: 300 is 0x012C, giving 0x2C then 0x01.
    bar.positive = {300, {{40, 3}, {60, 4}}};
    bar.negative = {100, {{100, 6}}};
    OnlineElementDesc barBad = bar;
    barBad.direction = 6;
    OnlineElementDesc window = Kind(OnlineElementKind::window);
    window.widthPixels = 60;
    window.heightPixels = 40;
    window.widthFactor = 2;
    window.heightFactor = 1;
    OnlineElementDesc vnum = Kind(OnlineElementKind::vfield);
    vnum.fieldType = 1;
    vnum.dataType = 4;
    vnum.digits = 5;
    vnum.widthFactor = 1;
    vnum.heightFactor = 2;
    vnum.italic = true;
    OnlineElementDesc vcomment = Kind(OnlineElementKind::vfield);
    vcomment.fieldType = 5;
    vcomment.comment = "Ein @007 aus@999!";
    OnlineElementDesc vlong = vcomment;
    vlong.comment = std::string(100, 'k');
    OnlineElementDesc vbits = Kind(OnlineElementKind::vfield);
    vbits.fieldType = 7;
    OnlineElementDesc vbad = Kind(OnlineElementKind::vfield);
    vbad.fieldType = 13;
    OnlineElementDesc sym = Kind(OnlineElementKind::symbol);
    sym.symbolNumber = 17;
    OnlineElementDesc symMode2 = sym;
    symMode2.recordFlags = 0x20;
    OnlineElementDesc symUser = sym;
    symUser.symbolNumber = 130;
    OnlineElementDesc symMissing = sym;
    symMissing.symbolNumber = 131;
    OnlineElementDesc symCross = sym;
    symCross.symbolNumber = 250;
    symCross.recordFlags = 0x02;
    OnlineElementDesc chr = Kind(OnlineElementKind::singleSymbol);
    chr.isCharacter = true;
    chr.characterCode = 'A';
    chr.colourBit6 = true;
    OnlineElementDesc single = Kind(OnlineElementKind::singleSymbol);
    single.symbolNumber = 12;
    OnlineElementDesc singleUser = single;
    singleUser.symbolNumber = 129;

    // A 100-character comment is cut to 80: the length byte is 80 and exactly 80 'k' bytes follow.
    std::vector<uint8_t> longComment {0x86, 0x50, 0x11, 0x11, 80};
    longComment.insert(longComment.end(), 80, 'k');

    struct Case {
        const char* what;
        OnlineElementDesc d;
        int mode;
        bool built;
        Bytes bytes;
    };
    // Mode 1 is the erased form. In the erased bar the colour bytes become 5, the FakePicture's
    // background. In the standard text case "@007" becomes text 7, "Pumpe", while "@999" has no
    // text and stays, giving "Ein Pumpe aus@999!", 18 bytes. Unbuildable descriptions leave the
    // output empty.
    const Case cases[] = {
        {"bar with negative zones", bar, 0, true,
         {0x89, 2, 9, 0x2C, 0x01, 2, 4, 40, 3, 100, 0, 1, 6}},
        {"bar erased", bar, 1, true, {0x89, 2, 9, 0x2C, 0x01, 2, 5, 40, 5, 100, 0, 1, 5}},
        {"bar direction 6", barBad, 0, false, {}},
        {"window", window, 0, true, {0x85, 20, 5, 0x11}},
        {"window erased", window, 1, true, {0x85, 20, 5, 0x2D}},
        {"numeric V-field, data type 4", vnum, 0, true, {0x86, 0x14, 0x12, 0x51, 7}},
        {"comment with a standard text", vcomment, 0, true,
         {0x86, 0x50, 0x11, 0x11, 18, 'E', 'i', 'n', ' ', 'P', 'u', 'm', 'p', 'e', ' ', 'a', 'u', 's', '@', '9', '9', '9', '!'}},
        {"comment cut to 80", vlong, 0, true, longComment},
        {"bit field", vbits, 0, true, {0x86, 0x70, 0x11, 0x11}},
        {"unknown field type", vbad, 0, false, {}},
        {"symbol", sym, 0, true, {0x83, 17, 0x11, 0x11}},
        {"symbol colour mode 2", symMode2, 0, true, {0x83, 17, 0x18, 0x11}},
        {"symbol erased", symMode2, 1, true, {0x83, 17, 0x2D, 0x11}},
        {"user symbol", symUser, 0, true, {0x83, 130, 0x11, 0x11, 1, 2, 3, 4, 5, 6}},
        {"missing user symbol", symMissing, 0, true, {0x83, 131, 0x11, 0x11, 0xFF, 0xA5, 0x99, 0x99, 0xA5, 0xFF}},
        {"cross above 240", symCross, 0, true, {0x83, 250, 0x11, 0x11, 0x10, 0x10, 0xFE, 0x10, 0x10, 0x00}},
        {"single character", chr, 0, true, {0x82, 0, 0x11, 0x51, 10, 'A'}},
        {"single symbol", single, 0, true, {0x82, 0, 0x11, 0x11, 12, 12}},
        {"single user symbol", singleUser, 0, true, {0x82, 0, 0x11, 0x11, 11, 0xFF, 0xA5, 0x99, 0x99, 0xA5, 0xFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes out;
        // Starting at true shows that the builder clears the flag for every kind it knows, even
        // when it refuses the description.
        bool unknown = true;
        EXPECT_EQ(BuildElementTelegram(c.d, c.mode, pic, out, unknown), c.built);
        EXPECT_FALSE(unknown);
        EXPECT_EQ(out, c.bytes);
    }
    Bytes out;
    // Starting at false here shows that the builder sets the flag itself for an unknown kind.
    bool unknown = false;
    EXPECT_FALSE(BuildElementTelegram(Kind(OnlineElementKind::other), 0, pic, out, unknown));
    EXPECT_TRUE(unknown);
    // Both coordinates go out as two bytes, low byte first: 0x123 gives 0x23, 0x01 and 7 gives 7,
    // 0.
    EXPECT_EQ(BuildPositionTelegram(0x123, 7), (Bytes {0x03, 0x20, 0x23, 0x01, 7, 0}));
}

class OnlinePicture : public LinkFixture {
protected:
    void SetUp() override
    {
        oldExeDir = App().ExeDir();
        // Named lists not in the project are looked up under the install tree's "920" directory,
        // so it is created here, empty.
        App().SetExecutableDir(install.path + "bin/");
        fsx::MakeDirectories(install + "920");
        services.SetTemplateDir(App().TemplateDir());
    }
    void TearDown() override
    {
        LinkFixture::TearDown();
        // Restored after the fixture's teardown so later tests see the real program directory.
        App().SetExecutableDir(oldExeDir);
    }
    std::vector<uint8_t> Codes(size_t from)
    {
        std::vector<uint8_t> codes;
        auto r = sim->Received();
        // The first byte of each telegram from index from on; an empty telegram shows up as 0xFF.
        for (size_t i = from; i < r.size(); ++i) codes.push_back(r[i].empty() ? 0xFF : r[i][0]);
        return codes;
    }
    std::string oldExeDir;
    TempDir install;
};

TEST_F(OnlinePicture, NamedListsComeFromTheProjectThenTheProgramDirectory)
{
    StartModule();
    Bytes erst = OptionList(3);
    WriteFile(dir + "ERST.920", erst);
    // FSYM exists only as a .SYS file in the program directory, so the second load has to find it
    // there.
    Bytes fsym {132, 8, 0, 1, 2, 3, 4, 5};
    WriteFile(install + "920/FSYM.SYS", fsym);
    ASSERT_TRUE(OpenLink());
    EXPECT_TRUE(services.LoadNamedList(dir.path, "920", "ERST"));
    EXPECT_TRUE(services.LoadNamedList(dir.path, "920", "FSYM"));
    EXPECT_EQ(sim->ListImage("ERST"), erst);
    EXPECT_EQ(sim->ListImage("FSYM"), fsym);
    // Already in the module: that is what was wanted.
    EXPECT_TRUE(services.LoadNamedList(dir.path, "920", "FSYM"));
    EXPECT_EQ(link.ErrorInfo().Id(), 0);
    // CPRO is in neither place, so loading fails with error 43 naming the project's file.
    EXPECT_FALSE(services.LoadNamedList(dir.path, "920", "CPRO"));
    EXPECT_EQ(Cp1252ToUtf8(link.ErrorInfo().Format()), "Fehler 43: Datei \"CPRO.920\" nicht gefunden.");
}

TEST_F(OnlinePicture, StartWithEachConfigurationState)
{
    struct Case {
        int state;
        bool erst, fsym;
        const char* error;
    };
    // Per state the module accepts or lacks ERST and FSYM; state 3 answers with a telegram the
    // start does not expect and the start fails.
    const Case cases[] = {{0, true, true, ""},
                          {1, false, true, ""},
                          {2, true, false, ""},
                          {3, false, false, "Fehler 68: Unerwartetes Telegramm von PX920, Fkt.-Nr. = 03h"},
                          {4, false, false, ""}};
    Bytes erst = OptionList(3);
    Bytes fsym {132, 4, 0, 9};
    WriteFile(dir + "ERST.920", erst);
    WriteFile(install + "920/FSYM.920", fsym);  // only in the program directory
    FakePicture pic;
    for (int i = 0; i < 16; ++i) pic.block.colourTable[i] = static_cast<uint8_t>(0xA0 + i);
    pic.block.pictureFormat = 1;
    pic.block.userSymbols = {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}};
    // The last telegram of a good start is the system block: 0x81, the 16 colour table entries,
    // then the bytes built from pictureFormat and the two user symbol patterns set above.
    Bytes block {0x81};
    for (int i = 0; i < 16; ++i) block.push_back(static_cast<uint8_t>(0xA0 + i));
    block.insert(block.end(), {1, 2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        opt.configState = c.state;
        StartModule();
        ASSERT_TRUE(OpenLink());
        // An empty expected error means success, after which the link reports "Kein Fehler".
        bool ok = online.StartOnlinePicture(pic, dir.path, "920");
        EXPECT_EQ(ok, *c.error == 0);
        EXPECT_EQ(link.ErrorInfo().Format(), ok ? "Meldung 2: Kein Fehler." : c.error);
        EXPECT_EQ(sim->HasList("ERST"), c.erst);
        EXPECT_EQ(sim->HasList("FSYM"), c.fsym);
        if (ok) {
            EXPECT_EQ(sim->Received().back(), block);
        }
        link.ErrorInfo().Clear();
        // The module stops after every case; resetting the stop event lets StartModule run a new
        // one for the next state.
        LinkFixture::TearDown();
        simStop.Reset();
    }
}

// A project made as "px920 new" makes it, with every template or with none,
// goes online in every state of the module with the installation's own option
// lists and fixed symbols (the project's copy first, else the program's).
TEST_F(OnlinePicture, NewProjectGoesOnlineWithTheShippedTemplates)
{
    // The real program directory, so the shipped templates are what gets copied and loaded.
    App().SetExecutableDir(BinDir());
    const std::string templates = App().TemplateDir();
    services.SetTemplateDir(templates);  // as the desktop's device session gives it
    Bytes erst, fsym;
    ASSERT_TRUE(fsx::ReadWholeFile(templates + "ERST.920", erst)) << templates;
    ASSERT_TRUE(fsx::ReadWholeFile(templates + "FSYM.920", fsym));
    // The ERST template's bytes 1 and 2 hold its length, low byte first, and must match the file
    // size; byte 0 is its type, 3.
    ASSERT_EQ(erst.size(), size_t(erst[1] | erst[2] << 8));
    EXPECT_EQ(erst[0], 3);

    struct Case {
        int state;
        bool erst, fsym;
    };
    const Case cases[] = {{0, true, true}, {1, false, true}, {2, true, false}, {4, false, false}};
    FakePicture pic;
    pic.block.pictureFormat = 1;
    // With "all" the new project gets copies of the templates; with "" it gets none and the lists
    // must come from the program's templates instead.
    for (const char* choice : {"all", ""}) {
        TempDir project;
        NewProjectRequest request;
        request.name = "Pumpwerk";
        if (*choice) { ASSERT_EQ(ChooseTemplates(choice, App().InstallRoot(), request).status, TemplateChoice::Ok); }
        std::string checked;
        CErrorInfo err;
        ASSERT_TRUE(CheckNewProject(request.name, project.path, App().InstallRoot(), checked, err)) << err.Format();
        ASSERT_TRUE(CreateNewProject(request, checked, App().InstallRoot(), "920", err)) << err.Format();
        Bytes copied;
        // ERST.920 is in the new project only when templates were chosen, and then it is the
        // template's copy.
        EXPECT_EQ(fsx::ReadWholeFile(project + "ERST.920", copied), *choice != 0);
        if (*choice) { EXPECT_EQ(copied, erst); }
        // Whatever the source, what the module holds must equal the template bytes.
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(*choice ? "all templates" : "no templates") + ", state " + std::to_string(c.state));
            opt.configState = c.state;
            StartModule();
            ASSERT_TRUE(OpenLink());
            EXPECT_TRUE(online.StartOnlinePicture(pic, checked, "920")) << Cp1252ToUtf8(link.ErrorInfo().Format());
            EXPECT_EQ(sim->HasList("ERST"), c.erst);
            EXPECT_EQ(sim->HasList("FSYM"), c.fsym);
            if (c.erst) { EXPECT_EQ(sim->ListImage("ERST"), erst); }
            if (c.fsym) { EXPECT_EQ(sim->ListImage("FSYM"), fsym); }
            link.ErrorInfo().Clear();
            LinkFixture::TearDown();
            simStop.Reset();
        }
    }
}

// The module refuses online mode, so the start fails with error 64.
TEST_F(OnlinePicture, RefusedStart)
{
    opt.refuseOnline = true;
    StartModule();
    FakePicture pic;
    ASSERT_TRUE(OpenLink());
    EXPECT_FALSE(online.StartOnlinePicture(pic, dir.path, "920"));
    EXPECT_EQ(Cp1252ToUtf8(link.ErrorInfo().Format()), "Fehler 64: Online-Bildprojektierung nicht möglich");
}

TEST_F(OnlinePicture, PictureUploadFollowsTheEditSequenceAndElementModes)
{
    StartModule();
    FakePicture pic;
    FakeElement w(Kind(OnlineElementKind::window, 10, 20));
    OnlineElementDesc vd = Kind(OnlineElementKind::vfield, 30, 40);
    vd.fieldType = 8;
    FakeElement v(vd);
    FakeElement s(Kind(OnlineElementKind::symbol, 1, 2));
    FakeElement c(Kind(OnlineElementKind::singleSymbol, 3, 4));
    OnlineElementDesc bd = Kind(OnlineElementKind::bar, 5, 6);
    bd.positive = {10, {{100, 1}}};
    FakeElement b(bd);
    pic.elements['W'] = {&w};
    pic.elements['V'] = {&v};
    pic.elements['S'] = {&s};
    pic.elements['C'] = {&c};
    pic.elements['B'] = {&b};
    ASSERT_TRUE(OpenLink());
    // Switching the display fails before any picture was sent; the error is cleared so it does not
    // carry into the checks below.
    EXPECT_FALSE(online.SwitchDisplay(1));  // no picture yet
    link.ErrorInfo().Clear();
    size_t from = Telegrams();
    // The kinds are sent in the order of the string. Each element gets a position telegram (0x03),
    // its own telegram and 0x0C, so the codes run V, B, W, S, C after the two opening telegrams.
    ASSERT_TRUE(online.SendPicture(pic, "VBWSC"));
    EXPECT_EQ(Codes(from), (Bytes {0x02, 0x02, 0x03, 0x86, 0x0C, 0x03, 0x89, 0x0C, 0x03, 0x85, 0x0C, 0x03, 0x83,
                                   0x0C, 0x03, 0x82, 0x0C}));
    auto r = sim->Received();
    // The picture upload opens with {0x02, 0x00}, then a 0x02 telegram carrying the background
    // colour 5.
    EXPECT_EQ(r[from], (Bytes {0x02, 0x00}));
    EXPECT_EQ(r[from + 1], (Bytes {0x02, 0x11, 5}));
    // The V-field's position 30, 40, each as two bytes, low byte first.
    EXPECT_EQ(r[from + 2], (Bytes {0x03, 0x20, 30, 0, 40, 0}));

    // Begin editing, update, end editing.
    from = Telegrams();
    ASSERT_TRUE(online.SendElement(w, kElementBeginEdit));
    EXPECT_TRUE(online.EditMode());
    ASSERT_TRUE(online.SendElement(w, kElementUpdate));
    EXPECT_TRUE(online.EditMode());
    ASSERT_TRUE(online.SendElement(w, kElementEndEdit));
    EXPECT_FALSE(online.EditMode());
    // Beginning an edit sends position, element and 0x0B; an update sends only the element and
    // 0x0B; ending sends position, element and 0x0C, which leaves edit mode.
    EXPECT_EQ(Codes(from), (Bytes {0x03, 0x85, 0x0B, 0x85, 0x0B, 0x03, 0x85, 0x0C}));

    // Erase: every colour becomes the background colour.
    from = Telegrams();
    // Index from + 1 skips the position telegram that comes first; the element telegram goes out
    // in erased form.
    ASSERT_TRUE(online.SendElement(w, kElementErase));
    EXPECT_EQ(sim->Received()[from + 1], (Bytes {0x85, 0, 0, 0x2D}));

    from = Telegrams();
    // Display switch, position from the decimal strings "12" and "34", position done, and end of
    // editing, each as one telegram in that order.
    EXPECT_TRUE(online.SwitchDisplay(1));
    EXPECT_TRUE(online.SendPosition("12", "34"));
    EXPECT_TRUE(online.PositionDone());
    EXPECT_TRUE(online.EndEditing());
    r = sim->Received();
    EXPECT_EQ(r[from], (Bytes {0x04, 1}));
    EXPECT_EQ(r[from + 1], (Bytes {0x03, 0x20, 12, 0, 34, 0}));
    EXPECT_EQ(r[from + 2], (Bytes {0x03, 0x0A}));
    EXPECT_EQ(r[from + 3], (Bytes {0x0B}));

    FakeElement other(Kind(OnlineElementKind::other));
    // An element kind the builder does not know is refused with error 62001.
    EXPECT_FALSE(online.SendElement(other, kElementNew));
    EXPECT_EQ(link.ErrorInfo().Id(), 62001);
}

TEST_F(OnlinePicture, ModuleErrorInPictureConfigurationIsReportedByTheDialogWrappers)
{
    opt.elementError = 9;
    StartModule();
    FakePicture pic;
    FakeElement w(Kind(OnlineElementKind::window, 1, 1));
    ASSERT_TRUE(OpenLink());
    // The module's element error only hits elements, so a picture with none still uploads.
    ASSERT_TRUE(online.SendPicture(pic, "WSCBV"));  // no elements: nothing the module refuses
    CSilentUserInteraction ui;
    // The module's error 9 is shown through the dialog's user interaction and the call returns
    // false.
    EXPECT_FALSE(online.DlgSendElement(w, kElementNew, ui));
    EXPECT_EQ(ui.m_lastText, "Fehler 69: PX920 meldet Fehler 9 bei Bildprojektierung");
    // The dialog wrapper leaves no error on the link, and the next call still works.
    EXPECT_EQ(link.ErrorInfo().Id(), 0);
    EXPECT_TRUE(online.DlgSendPosition("1", "2", ui));
}
