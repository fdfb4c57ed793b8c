// "Ansicht > Simulation": the preview in simulation (frame, title, values
// instead of placeholders), the window "Prozessdaten" with its words edited
// as decimal, hexadecimal and bits, typing into an input field of the
// preview, process data files and the scenario player.
#include <QComboBox>
#include <QFile>
#include <QInputDialog>
#include <QMdiArea>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/Application.h"
#include "app/MainFrame.h"
#include "pictures/Balken.h"
#include "pictures/BalkenListe.h"
#include "pictures/Bild.h"
#include "pictures/PicturesRegistration.h"
#include "pictures/VFeld.h"
#include "pictures/VFeldListe.h"
#include "preview/PicturePreview.h"
#include "preview/PreviewCanvas.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "simulation/ProcessDataWindow.h"
#include "support/TestMain.h"
#include "support/UiTestSupport.h"
#include "util/FileSystem.h"
#include "views/ChildFrame.h"
#include "views/Commands.h"
#include "views/ReportDoc.h"
#include "views/ReportView.h"

namespace {
// kDb is the data block that both picture elements read. kFieldDw and kBarDw are the first data
// words of the input field and of the bar. The tests find rows in the data window with RowOf(kDb,
// dw) and read values back with Data().Word(kDb, dw).
constexpr int kDb = 3, kFieldDw = 10, kBarDw = 11;
constexpr int kFieldX = 100, kFieldY = 100;  // the field's first character at pixel (99, 99)
// The bar's position is offset by one pixel, as the field note above describes. The edit test
// therefore samples pixel columns kBarX - 1 + 3 and kBarX - 1 + 4 on row kBarY.
constexpr int kBarX = 20, kBarY = 50;
}  // namespace

// init and cleanup wrap each test slot. Each test gets a fresh temporary project whose picture
// BSIM holds one CVFeld and one CBalken, plus a fresh main frame with that picture category open.
class ProcessDataWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_tmp;
    // cleanup resets the frame before the temporary directory. Reverse member destruction also
    // destroys m_frame before m_tmp, so the project files outlive the frame that has them open.
    std::unique_ptr<CMainFrame> m_frame;
    // m_root, m_cat and m_picture point into the project that the frame opened in init. They are
    // valid only while m_frame lives.
    CProjekt* m_root = nullptr;
    CCategory* m_cat = nullptr;
    CBild* m_picture = nullptr;

    // Makes the subwindow that holds the view's document the active one, so that IsCommandEnabled
    // and OnCommand act on that view.
    void Activate(CReportView* view) { m_frame->MdiArea()->setActiveSubWindow(view->Doc()->Frame()); }
    // Selects the picture's row in the picture category view and runs the simulation command.
    // Returns nullptr when the command is not enabled; otherwise returns the preview registered
    // for the picture. Every caller QVERIFYs or dereferences the result.
    CPicturePreview* StartSimulation()
    {
        CReportView* pictures = ViewOf(m_cat);
        Activate(pictures);
        pictures->SelectRow(m_cat->IndexOf(m_picture));
        if (!m_frame->IsCommandEnabled(cmd::SIMULATION)) return nullptr;
        m_frame->OnCommand(cmd::SIMULATION);
        return CPicturePreview::Of(m_picture);
    }
    // The canvas image is compared before and after a change to show that the preview redrew.
    QImage Screen(CPicturePreview* p) const { return p->Canvas()->Image(); }
    QString Path(const QString& name) const { return m_tmp->filePath(name); }
    // QVERIFY returns only from this helper on failure. The calling test goes on and then fails
    // when the file is missing or empty.
    void WriteText(const QString& name, const QByteArray& text)
    {
        QFile f(Path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

private slots:
    // The project is built on disk first with a scoped CProjekt. The braces end that object's life
    // before the frame opens the same directory.
    void init()
    {
        ScriptedUi().Reset();
        App().Settings() = CSettings();
        App().Settings().online = false;
        RegisterPictureListKinds();
        m_tmp = std::make_unique<QTemporaryDir>();
        std::string dir = fsx::WithSlash(m_tmp->path().toStdString()) + "prj/";
        // Creates the project skeleton in dir; the picture is added to it below.
        QVERIFY(MakeTestProject(dir, "Anlage", {}, false));
        {
            CProjekt root(dir);
            root.Load();
            CCategory* cat = root.GetCategory(NT_CAT_BILDER);
            CBild* b = CBild::CreateNew(cat, root.GetExtension());
            cat->AddChild(b);
            // An integer input/output field with four digits on DB 3, DW 10. The typing test
            // depends on these settings: -42 is shown as -0042, and the five-digit 12345 is
            // refused.
            auto* f = new CVFeld(b->VFelder());
            f->m_fieldType = VFT_EIN_AUSGABE;
            f->m_dataType = VDT_INTEGER;
            f->m_dual = true;
            f->m_digits = 4;
            f->m_db = kDb;
            f->m_firstDw = kFieldDw;
            f->m_posX = kFieldX;
            f->m_posY = kFieldY;
            f->m_foreground = 7;
            f->m_background = 1;
            // Each element's record length is updated after its properties are set and before it
            // joins its list.
            f->UpdateRecordLength();
            b->VFelder()->AddChild(f);
            // A dynamic bar with full value 100 and length 40. A word of 10 therefore fills 10 %
            // of 40 = 4 pixels, which the edit test checks.
            auto* bar = new CBalken(b->Balken());
            bar->m_direction = BR_RECHTS;
            bar->m_dynamic = true;
            bar->m_db = kDb;
            bar->m_firstDw = kBarDw;
            bar->m_fullValue = 100;
            bar->m_posX = kBarX;
            bar->m_posY = kBarY;
            bar->m_width = 8;
            bar->m_length = 40;
            bar->m_positive.colours[0] = 3;
            bar->UpdateRecordLength();
            b->Balken()->AddChild(bar);
            // Both lists are notified of their new children before the picture gets its name. The
            // picture is later found under base name BSIM.
            b->VFelder()->ChildChanged(nullptr);
            b->Balken()->ChildChanged(nullptr);
            QVERIFY(b->SetBildProperties("SIM", "Simulation", 0));
        }
        m_frame = std::make_unique<CMainFrame>();
        m_frame->show();
        QVERIFY(m_frame->OpenProject(dir));
        m_root = App().Project();
        m_cat = m_root->GetCategory(NT_CAT_BILDER);
        m_picture = static_cast<CBild*>(m_cat->FindByBaseName("BSIM"));
        QVERIFY(m_picture);
        // Opens the picture category from the project view, so that ViewOf(m_cat) exists for
        // StartSimulation.
        CReportView* view = ViewOf(m_root);
        Activate(view);
        view->SelectRow(m_root->IndexOf(m_cat));
        m_frame->OnCommand(cmd::OPEN);
        QVERIFY(ViewOf(m_cat));
    }
    // Any question the scripted UI answers while the frame is torn down gets IDNO.
    void cleanup()
    {
        ScriptedUi().m_default = IDNO;
        m_frame.reset();
        m_tmp.reset();
        App().Settings() = CSettings();
    }

    // Turning simulation on creates the data window and the " - Simulation" title. Running the
    // same command again removes both and restores the placeholder title.
    void commandSwitchesThePreviewIntoSimulationAndBack()
    {
        CPicturePreview* preview = StartSimulation();
        QVERIFY(preview);
        CProcessDataWindow* data = CProcessDataWindow::Of(preview);
        QVERIFY(data);
        QVERIFY(preview->InSimulation());
        QVERIFY(preview->windowTitle().endsWith(QStringLiteral(" - Simulation")));
        // The words the picture uses, with their users.
        QCOMPARE(data->Table()->rowCount(), 2);
        int fieldRow = data->RowOf(kDb, kFieldDw), barRow = data->RowOf(kDb, kBarDw);
        QVERIFY(fieldRow >= 0 && barRow >= 0);
        QCOMPARE(data->Table()->item(barRow, CProcessDataWindow::kUsers)->text(), QStringLiteral("Balken 1"));
        // Zero data: the bar is empty where the placeholder preview fills it.
        QImage simulated = Screen(preview);
        // The command is offered from the preview and from the data window too, and switches back.
        m_frame->MdiArea()->setActiveSubWindow(data);
        // The data window is active here, not the preview, yet the command is still offered.
        QVERIFY(m_frame->IsCommandEnabled(cmd::SIMULATION));
        m_frame->OnCommand(cmd::SIMULATION);
        // Runs the event loop briefly. The checks below expect the data window to be gone by then.
        QTest::qWait(1);
        QVERIFY(!CProcessDataWindow::Of(preview));
        QVERIFY(!preview->InSimulation());
        QCOMPARE(preview->windowTitle(), QStringLiteral("Bildvorschau - BSIM (Simulation)"));
        // With placeholders the image differs from the zero-data simulation image captured above.
        QVERIFY(Screen(preview) != simulated);
    }

    void wordsAreEditedAsDecimalHexAndBitsAndRedrawAtOnce()
    {
        CPicturePreview* preview = StartSimulation();
        QVERIFY(preview);
        CProcessDataWindow* data = CProcessDataWindow::Of(preview);
        int barRow = data->RowOf(kDb, kBarDw);
        QImage empty = Screen(preview);
        // Each case types into one column and expects the word that results. After 1010 sets the
        // word to 10, four refused inputs each leave it at 10: 70000 is above 65535, xyz is not
        // hex, 12 is not binary, and the last string has 17 bits.
        struct Case {
            int column;
            QString typed;
            uint16_t expected;
        } cases[] = {
            {CProcessDataWindow::kDecimal, QStringLiteral("50"), 50},
            {CProcessDataWindow::kHex, QStringLiteral("0x64"), 100},
            {CProcessDataWindow::kBits, QStringLiteral("1010"), 10},
            {CProcessDataWindow::kDecimal, QStringLiteral("70000"), 10},  // refused: keeps the word
            {CProcessDataWindow::kHex, QStringLiteral("xyz"), 10},
            {CProcessDataWindow::kBits, QStringLiteral("12"), 10},
            {CProcessDataWindow::kBits, QStringLiteral("11111111111111111"), 10},
        };
        for (const Case& c : cases) {
            // Setting an item's text is enough. The word is written at once, and both the decimal
            // and hex columns are rewritten from it, e.g. 100 becomes "100" and "0064".
            data->Table()->item(barRow, c.column)->setText(c.typed);
            QCOMPARE(data->Data().Word(kDb, kBarDw), c.expected);
            QCOMPARE(data->Table()->item(barRow, CProcessDataWindow::kDecimal)->text(), QString::number(c.expected));
            QCOMPARE(data->Table()->item(barRow, CProcessDataWindow::kHex)->text(),
                     QStringLiteral("%1").arg(c.expected, 4, 16, QLatin1Char('0')).toUpper());
        }
        // The bar at 10 % of 40 pixels: 4 filled, the rest background.
        QImage shown = Screen(preview);
        QVERIFY(shown != empty);
        // Column kBarX - 1 + 3 is the last of the 4 filled pixels and kBarX - 1 + 4 the first
        // background pixel, so their colours differ.
        QVERIFY(shown.pixel(kBarX - 1 + 3, kBarY) != shown.pixel(kBarX - 1 + 4, kBarY));
    }

    void typingIntoAnInputFieldWritesItsWords()
    {
        CPicturePreview* preview = StartSimulation();
        QVERIFY(preview);
        CProcessDataWindow* data = CProcessDataWindow::Of(preview);
        CVFeld* field = m_picture->VFelder()->At(0);
        // The 16-bit two's complement of -42 is 65536 - 42 = 65494 = 0xFFD6.
        QVERIFY(data->TypeIntoField(*field, QStringLiteral("-42")));
        QCOMPARE(data->Data().Word(kDb, kFieldDw), uint16_t(0xFFD6));
        // The refused value leaves the word as it was.
        QVERIFY(!data->TypeIntoField(*field, QStringLiteral("12345")));
        QCOMPARE(data->Data().Word(kDb, kFieldDw), uint16_t(0xFFD6));
        // A click on the field in the preview asks for the value instead of selecting the field.
        bool asked = false;
        // The zero timer fires once the event loop runs, here inside the modal input dialog opened
        // by the click. The lambda captures asked by reference; asked outlives the dialog. If no
        // dialog appears, asked stays false and the check below fails.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            asked = true;
            QCOMPARE(dialog->textValue(), QStringLiteral("-0042"));
            dialog->setTextValue(QStringLiteral("1234"));
            dialog->accept();
        });
        preview->PressAt(kFieldX, kFieldY);
        preview->Release();
        QVERIFY(asked);
        QCOMPARE(data->Data().Word(kDb, kFieldDw), uint16_t(1234));
        // In simulation the click does not select the field.
        QVERIFY(!preview->CurrentElement());
    }

    void dataFilesOpenAndSaveAndBadOnesAreRefusedWithTheirPath()
    {
        CPicturePreview* preview = StartSimulation();
        CProcessDataWindow* data = CProcessDataWindow::Of(preview);
        // Word 77 is saved in both formats. The word is cleared before each reload, so the reload
        // alone must restore 77.
        data->SetWord(kDb, kBarDw, 77);
        QVERIFY(data->SaveData(Path("state.json")));
        QVERIFY(data->SaveData(Path("state.csv")));
        data->SetWord(kDb, kBarDw, 0);
        QVERIFY(data->OpenData(Path("state.json")));
        QCOMPARE(data->Data().Word(kDb, kBarDw), uint16_t(77));
        data->SetWord(kDb, kBarDw, 0);
        QVERIFY(data->OpenData(Path("state.csv")));
        QCOMPARE(data->Data().Word(kDb, kBarDw), uint16_t(77));
        WriteText("bad.csv", "DB;DW;Wert\n3;11;1\n0;1;1\n");
        QVERIFY(!data->OpenData(Path("bad.csv")));
        QCOMPARE(data->Data().Word(kDb, kBarDw), uint16_t(77));
        QVERIFY(!ScriptedUi().m_texts.empty());
        QVERIFY(ScriptedUi().m_texts.back().contains(Path("bad.csv") + QStringLiteral(": Zeile 3")));
    }

    void scenarioPlaysPausesStepsAtItsSpeed()
    {
        CPicturePreview* preview = StartSimulation();
        CProcessDataWindow* data = CProcessDataWindow::Of(preview);
        // Three steps at 0, 2 and 4 seconds set DB 3, DW 11 to 10, 20 and 30.
        WriteText("s.json", R"({"format": "px920-scenario", "version": 1, "steps": [
            {"at": 0, "words": [{"db": 3, "dw": 11, "value": 10}]},
            {"at": 2, "words": [{"db": 3, "dw": 11, "value": 20}]},
            {"at": 4, "words": [{"db": 3, "dw": 11, "value": 30}]}]})");
        // DW 256 is refused, and the message names the JSON path of the bad value.
        WriteText("beyond.json", R"({"format": "px920-scenario", "version": 1, "steps": [
            {"at": 0, "words": [{"db": 3, "dw": 256, "value": 10}]}]})");
        QVERIFY(!data->OpenScenario(Path("beyond.json")));
        QVERIFY(ScriptedUi().m_texts.back().contains(QStringLiteral("steps[0].words[0].dw")));
        QVERIFY(data->OpenScenario(Path("s.json")));

        // StepOnce applies the next step without starting playback.
        data->StepOnce();
        QCOMPARE(data->Data().Word(kDb, kBarDw), uint16_t(10));
        QVERIFY(!data->Playing());
        data->SetSpeed(2.0);
        QCOMPARE(data->findChild<QComboBox*>(QStringLiteral("speed"))->currentText(), QStringLiteral("2x"));
        data->Play();
        QVERIFY(data->Playing());
        // Each Tick is multiplied by the speed: 0.5 × 2 = 1 second of scenario time.
        data->Tick(0.5);  // 1 s of scenario time
        QCOMPARE(data->Data().Word(kDb, kBarDw), uint16_t(10));
        data->Tick(0.5);  // 2 s
        QCOMPARE(data->Data().Word(kDb, kBarDw), uint16_t(20));
        data->Pause();
        QVERIFY(!data->Playing());
        // While paused, StepOnce applies the step at 4 seconds and reaches the end.
        data->StepOnce();
        QCOMPARE(data->Data().Word(kDb, kBarDw), uint16_t(30));
        QVERIFY(data->Player()->AtEnd());
        // Playing again starts from the beginning.
        data->Play();
        QCOMPARE(data->Data().Word(kDb, kBarDw), uint16_t(10));
        data->Tick(10.0);
        QVERIFY(!data->Playing());
        QCOMPARE(data->Data().Word(kDb, kBarDw), uint16_t(30));
    }
};

PX920_UI_TEST(ProcessDataWindowTest);
#include "ProcessDataWindowTest.moc"
