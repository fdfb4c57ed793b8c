// The windows of the demo project as a user meets them: one command per key,
// commands a window may not offer, windows inside the workspace, the window
// that comes back when one closes, whole dialog titles, and "Ersetzen" in
// every text a user types, with the search results following it.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

#include "app/Application.h"
#include "app/MainFrame.h"
#include "eprom/VerbundDlg.h"
#include "pictures/Bild.h"
#include "pictures/GSymbolListe.h"
#include "pictures/PicturesRegistration.h"
#include "pictures/VFeld.h"
#include "pictures/VFeldListe.h"
#include "preview/PicturePreview.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "protocol/ProtokollListe.h"
#include "protocol/VFeldZeile.h"
#include "protocol/ZeilenTypDlg.h"
#include "search/ReplaceDialog.h"
#include "search/SearchResults.h"
#include "support/TestMain.h"
#include "support/UiTestSupport.h"
#include "symbols/AnwenderSymbolDlg.h"
#include "util/Charset.h"
#include "views/ChildFrame.h"
#include "views/Commands.h"
#include "views/ReportDoc.h"
#include "views/ReportView.h"

// Each test runs against a freshly generated demo project opened in a shown main window; the
// project, the frame and the scripted answers are built in init and torn down in cleanup.
class DemoWindowsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_tmp;
    // Project directory inside the temporary directory, ending in a slash.
    std::string m_dir;
    std::unique_ptr<CMainFrame> m_frame;

    CProjekt* Root() const { return App().Project(); }
    CListNode* Category(int type) const { return Root()->GetCategory(type); }
    // Finds a list of a category by base name, such as "BANL" among the pictures or "P@01" among
    // the protocols; the category node is taken to be a CCategory.
    CListNode* ListIn(int category, const std::string& baseName) const
    {
        return static_cast<CListNode*>(static_cast<CCategory*>(Category(category))->FindByBaseName(baseName));
    }
    CBild* Picture() const { return static_cast<CBild*>(ListIn(NT_CAT_BILDER, "BANL")); }
    CReportView* Open(CListNode* parent, CNode* child) { return OpenRow(*m_frame, parent, child); }
    // A row opens only from its parent's window, so the pictures category is opened from the root
    // first; the result is null if either step fails.
    CReportView* OpenPicture()
    {
        if (!Open(Root(), Category(NT_CAT_BILDER))) return nullptr;
        return Open(Category(NT_CAT_BILDER), Picture());
    }
    void Activate(QMdiSubWindow* w) { m_frame->MdiArea()->setActiveSubWindow(w); }
    // A view is activated through the MDI frame of its document.
    void Activate(CReportView* v) { Activate(v->Doc()->Frame()); }
    // Every text the scripted UI has shown since its last reset, in order.
    QStringList Messages() const { return QStringList(ScriptedUi().m_texts.begin(), ScriptedUi().m_texts.end()); }
    // "Ersetzen..." as a user runs it in the active window.
    void Replace(const QString& find, const QString& by)
    {
        QVERIFY(m_frame->IsCommandEnabled(cmd::REPLACE));
        bool shown = false;
        // The replace dialog is modal, so OnCommand returns only after it closes; the zero timer
        // runs inside its event loop, fills it in and confirms with Return. If the active modal
        // widget is no replace dialog, shown stays false and the check after OnCommand fails.
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<CReplaceDialog*>(QApplication::activeModalWidget());
            if (!dlg) return;
            shown = true;
            dlg->TextEdit()->setText(find);
            dlg->ReplacementEdit()->setText(by);
            dlg->CaseBox()->setChecked(false);
            QTest::keyClick(dlg, Qt::Key_Return);
        });
        m_frame->OnCommand(cmd::REPLACE);
        QVERIFY(shown);
    }
    bool KeyReachesWindows()
    {
        // Key clicks reach the windows only while the main window is active; this waits for the
        // window system to activate it and reports whether it did.
        m_frame->activateWindow();
        return QTest::qWaitForWindowActive(m_frame.get());
    }

private slots:
    void init()
    {
        ScriptedUi().Reset();
        App().Settings() = CSettings();
        App().Settings().online = false;
        // The real pictures, not the test list kind that stands in for them elsewhere.
        RegisterPictureListKinds();
        m_tmp = std::make_unique<QTemporaryDir>();
        m_dir = m_tmp->path().toStdString() + "/prj/";
        QProcess p;
        // The demo project is written by running the built program with "demo" and the directory;
        // it gets up to 20 seconds and must exit with code 0.
        p.start(BuiltPx920(), {"demo", QString::fromStdString(m_dir)});
        QVERIFY(p.waitForFinished(20000) && p.exitCode() == 0);
        m_frame = std::make_unique<CMainFrame>();
        m_frame->resize(1000, 750);
        m_frame->show();
        QVERIFY(m_frame->OpenProject(m_dir));
    }
    void cleanup()
    {
        // Any save question raised while the windows close is answered No, and the frame goes
        // before the temporary directory so its windows close while the project files still exist.
        ScriptedUi().m_default = IDNO;
        m_frame.reset();
        m_tmp.reset();
    }

    void ctrlWIsTheWorkListOnly()
    {
        CReportView* picture = OpenPicture();
        QVERIFY(picture);
        CListNode* gsymbols = Picture()->GSymbole();
        CReportView* list = Open(Picture(), gsymbols);
        QVERIFY(list);
        // No window's own menu takes the key "Bearbeitungsliste" has.
        const QKeySequence ctrlW(Qt::CTRL | Qt::Key_W);
        QVERIFY(m_frame->Action(cmd::WORK_LIST)->shortcuts().contains(ctrlW));
        // Each subwindow is activated before its system menu is checked, and a match names the
        // action's text.
        for (QMdiSubWindow* w : m_frame->MdiArea()->subWindowList()) {
            Activate(w);
            for (QAction* a : w->systemMenu()->actions()) QVERIFY2(!a->shortcuts().contains(ctrlW), qPrintable(a->text()));
        }
        QVERIFY(KeyReachesWindows());
        // Without a row the key does nothing: the window stays.
        Activate(list);
        list->clearSelection();
        list->setFocus();
        // The key goes to the list view itself, which holds the focus.
        QTest::keyClick(list, Qt::Key_W, Qt::ControlModifier);
        QVERIFY(ViewOf(gsymbols));
        QVERIFY(!list->Doc()->Frame()->IsDestroying());
        // With a G-symbol selected it opens the G-symbol's work functions.
        list->SelectRow(0);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_W, Qt::ControlModifier);
        // Both the first G-symbol's view and the list's own view exist afterwards, so the list
        // window is not replaced.
        QVERIFY(ViewOf(gsymbols->GetChild(0)));
        QVERIFY(ViewOf(gsymbols));
    }

    void epromIsNeverOfferedForAPicture()
    {
        CReportView* picture = OpenPicture();
        QVERIFY(picture);
        // The picture's first two rows are tried; UpdateCommandUi refreshes the actions so that
        // both the frame's answer and the QAction's own enabled state can be compared.
        for (int row = 0; row < 2; ++row) {
            Activate(picture);
            picture->SelectRow(row);
            m_frame->UpdateCommandUi();
            QVERIFY(!m_frame->IsCommandEnabled(cmd::EPROM));
            QVERIFY(!m_frame->Action(cmd::EPROM)->isEnabled());
        }
        // The picture's V-field list does not offer it either.
        CReportView* fields = Open(Picture(), Picture()->VFelder());
        QVERIFY(fields);
        fields->SelectRow(0);
        QVERIFY(!m_frame->IsCommandEnabled(cmd::EPROM));
    }

    void thePreviewIsTitledByItsPictureOnly()
    {
        QVERIFY(OpenPicture());
        CPicturePreview* preview = CPicturePreview::Open(*m_frame, *Picture());
        QVERIFY(preview);
        const QString title = preview->windowTitle();
        QVERIFY(title.startsWith("Bildvorschau - BANL"));
        // A change marks the picture's own window; the preview keeps its title.
        CVFeld* field = static_cast<CVFeld*>(Picture()->VFelder()->GetChild(0));
        // Moving the first V-field one step and reporting it through ParametersChanged marks the
        // picture modified.
        field->m_posY = static_cast<uint16_t>(field->m_posY + 1);
        field->ParametersChanged(field->m_fieldType);
        QVERIFY(Picture()->m_modified);
        QVERIFY(ViewOf(Picture())->Doc()->Frame()->windowTitle().endsWith(" *"));
        Activate(preview);
        QCOMPARE(preview->windowTitle(), title);
        QVERIFY(!preview->windowTitle().contains('*'));
        // Maximized, the main window shows the preview's title beside its own,
        // without the marker of the unsaved picture.
        QCOMPARE(m_frame->windowTitle(), QString("PX920Win"));
        preview->showMaximized();
        QCOMPARE(preview->windowTitle(), title);
        QCOMPARE(m_frame->windowTitle(), QString("PX920Win - [%1]").arg(title));
        // The picture's window keeps the marker, and so does the main window with it.
        preview->showNormal();
        Activate(ViewOf(Picture()));
        // Back on the picture's window, the main window shows the picture document's title with
        // its " *" marker and no brackets.
        QCOMPARE(m_frame->windowTitle(), QString("PX920Win - ") + ViewOf(Picture())->Doc()->Title() + " *");
    }

    void dialogsShowTheirWholeTitle()
    {
        QFont bold = QApplication::font();
        bold.setBold(true);
        // The title's width in the bold application font plus 60 pixels is the smallest allowed
        // dialog width; a failure reports the title, the width and that minimum.
        auto check = [&](QDialog& dlg) {
            dlg.show();
            int title = QFontMetrics(bold).horizontalAdvance(dlg.windowTitle());
            QVERIFY2(dlg.width() >= title + 60, qPrintable(QStringLiteral("%1: %2 < %3").arg(dlg.windowTitle()).arg(dlg.width()).arg(title + 60)));
            dlg.hide();
        };
        CAnwenderSymbolDlg symbol(nullptr, m_frame.get());
        check(symbol);
        auto* protocol = static_cast<CProtokollListe*>(ListIn(NT_CAT_PROTOKOLLE, "P@01"));
        // The protocol list P@01 is loaded only if it is not loaded yet.
        QVERIFY(protocol && (protocol->m_loaded || protocol->Load()));
        CZeilenTypDlg lines(*protocol, m_frame.get());
        check(lines);
        CListNode* pictures = Category(NT_CAT_BILDER);
        // A composite selection of the pictures category's first row, with composites loaded.
        CVerbundAuswahl selection(*Root(), *pictures, {0}, CVerbundAuswahl::LoadComposites);
        CVerbundDlg composite(selection, m_frame.get());
        check(composite);
    }

    void symbolTablesOpenInsideTheWorkspace()
    {
        // Shrinks the main window and waits briefly for the layout; room is the MDI viewport in
        // its own coordinates, the space each opened table window must fit in.
        m_frame->resize(700, 420);
        QTest::qWait(20);
        const QRect room(QPoint(0, 0), m_frame->MdiArea()->viewport()->size());
        for (const char* base : {"ASYM", "FSYM"}) {
            CNode* table = nullptr;
            // The table is searched among the root's direct children by base name; the last match
            // is kept.
            for (CNode* c : Root()->m_children)
                if (auto* list = dynamic_cast<CFileList*>(c); list && list->GetBaseName() == base) table = c;
            QVERIFY(table);
            QVERIFY(m_frame->OpenNodeInWindow(table));
            // The document of an opened node is a CReportDoc, and its MDI frame is the window
            // measured.
            auto* doc = dynamic_cast<CReportDoc*>(table->m_document);
            QMdiSubWindow* frame = doc ? doc->Frame() : nullptr;
            QVERIFY(frame);
            QVERIFY2(room.contains(frame->geometry()), base);
        }
    }

    void closingAWindowBringsBackTheOneItCameFrom()
    {
        // The root's window is open as soon as the project is; the others open in the order
        // pictures, picture, text groups.
        CReportView* root = ViewOf(Root());
        CReportView* pictures = Open(Root(), Category(NT_CAT_BILDER));
        CReportView* picture = Open(Category(NT_CAT_BILDER), Picture());
        CReportView* groups = Open(Root(), Category(NT_CAT_TEXTGRUPPEN));
        QVERIFY(root && pictures && picture && groups);
        // Other windows were used meanwhile.
        Activate(root);
        Activate(picture);
        QMdiSubWindow* closing = picture->Doc()->Frame();
        // Kept open by its save question ("Abbrechen"), it stays the active window.
        Picture()->m_modified = 1;
        ScriptedUi().m_answers = {IDCANCEL};
        // close() asks the save question, which the scripted UI answers with IDCANCEL.
        closing->close();
        QTest::qWait(50);
        QCOMPARE(m_frame->MdiArea()->activeSubWindow(), closing);
        // Closed, the window it was opened from comes back.
        Picture()->m_modified = 0;
        closing->close();
        // QTRY_COMPARE waits until the pictures window becomes active; the comparison after a
        // further 50 ms checks that no later activation takes its place.
        QTRY_COMPARE(m_frame->MdiArea()->activeSubWindow(), static_cast<QMdiSubWindow*>(pictures->Doc()->Frame()));
        QTest::qWait(50);
        QCOMPARE(m_frame->MdiArea()->activeSubWindow(), static_cast<QMdiSubWindow*>(pictures->Doc()->Frame()));
    }

    void replaceReachesCommentsAndProtocolTexts()
    {
        // The search for the words shown first, then each list window's replacement.
        QCOMPARE(m_frame->Find("Belebung", false) > 0, true);
        CSearchResults* results = m_frame->SearchResults();
        QVERIFY(results);
        // Counts the hits in the list with that base name that point at rows; the bool adds 0 or
        // 1.
        auto hitsIn = [&](const std::string& base) {
            int n = 0;
            for (const SearchHit& h : results->Result().hits) n += h.where.baseName == base && !h.where.rows.empty();
            return n;
        };
        const int pictureHits = hitsIn("BANL");
        QVERIFY2(pictureHits >= 2, qPrintable(results->Summary()));
        // A V-field hit says which field it is.
        for (const SearchHit& h : results->Result().hits)
            if (h.where.baseName == "BANL" && h.where.rows.size() == 2 && h.where.rows[0] == CBild::kVFelder)
                QVERIFY2(QString::fromStdString(Cp1252ToUtf8(h.trail.back())).contains(" Kommentarfeld "),
                         h.trail.back().c_str());

        QVERIFY(OpenPicture());
        CReportView* fields = Open(Picture(), Picture()->VFelder());
        QVERIFY(fields);
        // Replacing in the V-field window changes two comments, reported in one message, and the
        // rows of the field list show the new text.
        Replace("Belebung", "Becken");
        QCOMPARE(Messages().back(), QString("2 Text(e) geändert."));
        QVERIFY(RowTexts(fields, 5).contains("Becken 1"));
        QVERIFY(!RowTexts(fields, 5).contains("Belebung 1"));
        QVERIFY(Picture()->m_modified);
        // The results no longer show the replaced comments.
        QCOMPARE(results->Text(), QString("Belebung"));
        // The two replaced comments drop out of the BANL count while the search text stays the
        // same.
        QCOMPARE(hitsIn("BANL"), pictureHits - 2);
        m_frame->OnCommand(cmd::UNDO);
        // The step opens the element lists' windows anew.
        fields = ViewOf(Picture()->VFelder());
        QVERIFY(fields);
        QVERIFY(RowTexts(fields, 5).contains("Belebung 1"));
        Activate(fields);

        // A comment too long for the field's dialog: nothing changes.
        ScriptedUi().Reset();
        // An 80-character replacement is refused with one message naming the row ("Zeile ..."),
        // and the comment keeps its text.
        Replace("Belebung", QString(80, 'x'));
        QCOMPARE(Messages().size(), qsizetype(1));
        QVERIFY2(Messages().front().startsWith("Zeile "), qPrintable(Messages().front()));
        QVERIFY(RowTexts(fields, 5).contains("Belebung 1"));

        // Header and footer texts of a protocol list, and a V-field line's comments.
        CListNode* protocols = Category(NT_CAT_PROTOKOLLE);
        QVERIFY(Open(Root(), protocols));
        auto* protocol = static_cast<CProtokollListe*>(ListIn(NT_CAT_PROTOKOLLE, "P@01"));
        CReportView* lines = Open(protocols, protocol);
        QVERIFY(lines);
        // Resetting before each replace leaves only that replace's messages to compare.
        ScriptedUi().Reset();
        Replace("Kläranlage Nord", "Klärwerk Süd");
        QCOMPARE(Messages(), QStringList({"1 Text(e) geändert."}));
        QVERIFY(RowTexts(lines, 3).contains("Klärwerk Süd - Zulaufpumpwerk"));
        CListNode* vline = nullptr;
        // The first child of the protocol list that is a V-field line.
        for (CNode* c : protocol->m_children)
            if (c->GetType() == NT_PROT_VFELD_LINE && !vline) vline = static_cast<CListNode*>(c);
        QVERIFY(vline);
        CReportView* vfields = Open(protocol, vline);
        QVERIFY(vfields);
        ScriptedUi().Reset();
        Replace("Pumpensumpf", "Sumpf");
        QCOMPARE(Messages(), QStringList({"1 Text(e) geändert."}));
        // The change in the V-field line marks its protocol list modified.
        QVERIFY(protocol->m_modified);
    }
};

PX920_UI_TEST(DemoWindowsTest);
#include "DemoWindowsTest.moc"
