// The text dialogs as a user works them: typing, the protocol mode box,
// the checks on OK, and a text group built from nothing in the desktop.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/Application.h"
#include "app/MainFrame.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "support/TestMain.h"
#include "support/UiTestSupport.h"
#include "texts/SpaceEdit.h"
#include "texts/StandardTextListe.h"
#include "texts/TextDialogs.h"
#include "texts/Textgruppe.h"
#include "util/Charset.h"
#include "util/FileSystem.h"
#include "util/Strings.h"
#include "views/ChildFrame.h"
#include "views/Commands.h"
#include "views/ReportDoc.h"
#include "views/ReportView.h"

namespace {
// Runs f on the modal dialog that the next command opens.
template <class Dialog>
void WhenDialogOpens(std::function<void(Dialog*)> f)
{
    // The zero-delay timer fires only once the event loop runs inside the modal dialog that the
    // next command opens, so activeModalWidget is that dialog; that is why the call must come
    // before the command, because the command does not return until the dialog closes.
    QTimer::singleShot(0, [f] {
        auto* dlg = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        // QVERIFY returns from the lambda only, so when no dialog of the expected type is modal
        // the test fails and f is never called with a null pointer.
        QVERIFY(dlg);
        f(dlg);
    });
}

}  // namespace

class TextDialogsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_tmp;
    // The temporary path with a trailing slash plus "prj/"; buildTextGroupInTheDesktop opens and
    // reopens the project from this same directory.
    std::string m_dir;
    // Holds the project tree that init loads; m_group and m_list point at nodes added to it in
    // init and are set again before every test.
    std::unique_ptr<CProjekt> m_root;
    CTextgruppe* m_group = nullptr;
    CTextliste* m_list = nullptr;

private slots:
    void init()
    {
        // Each test starts with an empty record of scripted messages and default settings, so
        // checks on m_texts.back(), cyrillic or maxDwNumber never see what an earlier test left.
        ScriptedUi().Reset();
        App().Settings() = CSettings();
        m_tmp = std::make_unique<QTemporaryDir>();
        m_dir = fsx::WithSlash(m_tmp->path().toStdString()) + "prj/";
        QVERIFY(MakeTestProject(m_dir, "Anlage", {}, false));
        m_root = std::make_unique<CProjekt>(m_dir);
        QVERIFY(m_root->m_valid);
        m_root->Load();
        CCategory* cat = m_root->GetCategory(NT_CAT_TEXTGRUPPEN);
        // Fixture: group "ABC" with list "L01" in DB 12 holding one message text at DW 5, bit 3;
        // newMessageTextDialog needs it for the duplicate check, and existingMessageTextWithMaxDw
        // edits it as child 0.
        m_group = CTextgruppe::CreateNew(cat, m_root->GetExtension());
        m_group->m_identifier = "ABC";
        m_group->m_fileName = "TABC.920";
        cat->AddChild(m_group);
        m_list = new CTextliste(m_group);
        m_list->m_identifier = "L01";
        // DB 12 is what the new-text dialog later shows, locked, in its DB box.
        m_list->m_db = 12;
        m_group->AddChild(m_list);
        auto* t = new CMeldetext(m_list);
        t->m_dw = 5;
        t->m_bit = 3;
        t->m_text = "vorhanden";
        m_list->AddChild(t);
    }
    void cleanup()
    {
        // The project is released before the directory it was loaded from is deleted, and the
        // settings are reset so a test's changes do not reach the next test class.
        m_root.reset();
        m_tmp.reset();
        App().Settings() = CSettings();
    }

    void spaceEditShowsBlanksAsUnderscores()
    {
        CSpaceEdit edit;
        edit.show();
        // SetText shows each blank as an underscore while Text() returns the real blanks: "a  b "
        // shows as "a__b_".
        edit.SetText(QStringLiteral("a  b "));
        QCOMPARE(edit.text(), QStringLiteral("a__b_"));
        QCOMPARE(edit.Text(), QStringLiteral("a  b "));
        edit.setFocus();
        // end(false) moves the caret to the end without selecting, so the typed keys are appended.
        edit.end(false);
        QTest::keyClicks(&edit, QStringLiteral("x y"));
        QCOMPARE(edit.text(), QStringLiteral("a__b_x_y"));
        // A typed underscore reads back as a blank too.
        QTest::keyClicks(&edit, QStringLiteral("_"));
        // Shown text is now "a__b_x_y_"; Text() maps every underscore, the typed one included,
        // back to a blank.
        QCOMPARE(edit.Text(), QStringLiteral("a  b x y "));

        // Copying the first three shown characters "a__" puts "a  " on the clipboard: blanks,
        // never underscores.
        edit.setSelection(0, 3);
        QTest::keySequence(&edit, QKeySequence::Copy);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("a  "));
        edit.deselect();
        edit.Copy();  // nothing selected: the whole text
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("a  b x y "));
        QApplication::clipboard()->setText(QStringLiteral("P 1"));
        edit.setSelection(0, 2);
        // Pasting "P 1" over the selected "a_" gives "P_1" followed by the rest "_b_x_y_", so
        // "P_1_b_x_y_".
        QTest::keySequence(&edit, QKeySequence::Paste);
        QCOMPARE(edit.text(), QStringLiteral("P_1_b_x_y_"));
        edit.setSelection(0, 3);
        // Cutting the first three characters "P_1" puts "P 1" on the clipboard and leaves
        // "_b_x_y_".
        QTest::keySequence(&edit, QKeySequence::Cut);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("P 1"));
        QCOMPARE(edit.text(), QStringLiteral("_b_x_y_"));
        // Pasted characters stay what they are, for the checks on OK to judge.
        QApplication::clipboard()->setText(QString::fromUtf8("\u03A9 \u00FC"));
        edit.setSelection(0, 0);
        // With an empty selection at 0 the paste inserts at the start; only the blank becomes an
        // underscore, Omega and ü pass unchanged.
        QTest::keySequence(&edit, QKeySequence::Paste);
        QCOMPARE(edit.text(), QString::fromUtf8("\u03A9_\u00FC_b_x_y_"));
    }

    void newMessageTextDialog()
    {
        CMeldetext text(m_list);
        // With true the dialog opens as a new text: DW 1, bit 0, mode index 0, and the list's DB
        // 12 shown but disabled.
        CMeldetextDlg dlg(text, m_list, true);
        dlg.show();
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Neuer Meldetext"));
        QCOMPARE(dlg.DbEdit()->text(), QStringLiteral("12"));
        QVERIFY(!dlg.DbEdit()->isEnabled());
        QCOMPARE(dlg.DwEdit()->Edit()->text(), QStringLiteral("1"));
        QCOMPARE(dlg.BitEdit()->Edit()->text(), QStringLiteral("0"));
        QCOMPARE(dlg.ModeBox()->currentIndex(), 0);
        QCOMPARE(dlg.ModeBox()->itemText(1), QStringLiteral("BA0 (direkte Ausgabe)"));
        QVERIFY(!dlg.NumberEdit()->Edit()->isEnabled());
        // The text box takes at most 80 characters.
        QCOMPARE(dlg.TextEdit()->maxLength(), 80);

        // Up-down keys step within the range; digits-only boxes take digits only.
        dlg.BitEdit()->Edit()->setFocus();
        // Down at bit 0 stays at 0: stepping stops at the lower bound rather than wrapping.
        QTest::keyClick(dlg.BitEdit()->Edit(), Qt::Key_Down);
        QCOMPARE(dlg.BitEdit()->Edit()->text(), QStringLiteral("0"));
        QTest::keyClick(dlg.BitEdit()->Edit(), Qt::Key_Up);
        QCOMPARE(dlg.BitEdit()->Edit()->text(), QStringLiteral("1"));
        // The x is dropped, leaving 16, one above the bit range; it is kept so the check on OK
        // fails below.
        Retype(dlg.BitEdit()->Edit(), QStringLiteral("1x6"));
        QCOMPARE(dlg.BitEdit()->Edit()->text(), QStringLiteral("16"));

        // BA2 with 17, then "ohne Protokollierung", then BA2: the field shows 1.
        dlg.ModeBox()->setCurrentIndex(3);
        QVERIFY(dlg.NumberEdit()->Edit()->isEnabled());
        QCOMPARE(dlg.NumberEdit()->Edit()->text(), QStringLiteral("1"));
        Retype(dlg.NumberEdit()->Edit(), QStringLiteral("17"));
        dlg.ModeBox()->setCurrentIndex(0);
        QCOMPARE(dlg.NumberEdit()->Edit()->text(), QStringLiteral("0"));
        QVERIFY(!dlg.NumberEdit()->Edit()->isEnabled());
        dlg.ModeBox()->setCurrentIndex(1);
        QCOMPARE(dlg.NumberEdit()->Edit()->text(), QStringLiteral("31"));
        dlg.ModeBox()->setCurrentIndex(3);
        QCOMPARE(dlg.NumberEdit()->Edit()->text(), QStringLiteral("1"));

        // Blanks, the trailing one too, show as underscores; the stored text keeps them as blanks.
        Retype(dlg.TextEdit(), QStringLiteral("Motor @005 aus "));
        QCOMPARE(dlg.TextEdit()->text(), QStringLiteral("Motor_@005_aus_"));

        // Bit 16: the range message, the dialog stays, the focus is on the bit.
        dlg.accept();
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QVERIFY(dlg.isVisible());
        QCOMPARE(ScriptedUi().m_texts.back(), QStringLiteral("Geben Sie bitte eine ganze Zahl zwischen 0 und 15 ein."));
        QCOMPARE(dlg.LastCheck().control, textctl::Bit);
        QCOMPARE(dlg.focusWidget(), dlg.BitEdit()->Edit());

        // DW 5, bit 3 is taken by another text of the list.
        Retype(dlg.BitEdit()->Edit(), QStringLiteral("3"));
        Retype(dlg.DwEdit()->Edit(), QStringLiteral("5"));
        dlg.accept();
        QVERIFY(ScriptedUi().m_texts.back().startsWith(QStringLiteral("Fehler 94: Text mit dieser DW/Bit existiert bereits")));

        // DW 7 with bit 3 is free, so accept stores the values: mode index 3 is saved as protocol
        // mode 2 with number 1.
        Retype(dlg.DwEdit()->Edit(), QStringLiteral("7"));
        dlg.accept();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(text.m_dw, uint16_t(7));
        QCOMPARE(text.m_bit, uint8_t(3));
        QCOMPARE(text.m_protocolMode, uint8_t(2));
        QCOMPARE(text.m_protocolNumber, uint8_t(1));
        QCOMPARE(QString::fromStdString(text.m_text), QStringLiteral("Motor @005 aus "));
    }

    void existingMessageTextWithMaxDw()
    {
        auto* t = static_cast<CMeldetext*>(m_list->GetChild(0));
        // Mode 0 with number 5 opens at index 1 showing 31, and saving writes 31 back.
        t->m_protocolNumber = 5;  // mode 0 with a number: only from a file
        CMeldetextDlg dlg(*t, m_list, false);
        dlg.show();
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Meldetext Parametrierung"));
        QCOMPARE(dlg.ModeBox()->currentIndex(), 1);
        QCOMPARE(dlg.NumberEdit()->Edit()->text(), QStringLiteral("31"));
        QCOMPARE(dlg.TextEdit()->text(), QStringLiteral("vorhanden"));
        // DW 256 is over the default limit of 255; raising maxDwNumber lets the same value pass
        // without retyping, so the limit is read when OK is pressed. Saving an existing text marks
        // its group modified.
        Retype(dlg.DwEdit()->Edit(), QStringLiteral("256"));
        dlg.accept();
        QCOMPARE(ScriptedUi().m_texts.back(), QStringLiteral("Geben Sie bitte eine ganze Zahl zwischen 0 und 255 ein."));
        QCOMPARE(dlg.LastCheck().control, textctl::DW);
        App().Settings().maxDwNumber = 1000;
        dlg.accept();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(t->m_dw, uint16_t(256));
        QCOMPARE(t->m_protocolNumber, uint8_t(31));
        QVERIFY(m_group->m_modified);
    }

    void cyrillicMessageText()
    {
        // With the Cyrillic set on, texts are converted to and from the module's charset.
        App().Settings().cyrillic = true;
        CMeldetext text(m_list);
        CMeldetextDlg dlg(text, m_list, true);
        dlg.show();
        // Typed as capital and small letter (key events carry only Latin-1 here).
        dlg.TextEdit()->selectAll();
        dlg.TextEdit()->insert(QString::fromUtf8("Бб"));
        // "Бб" is stored as the bytes "bb", and a second dialog on the same text shows "ББ": the
        // small letter comes back as a capital.
        dlg.accept();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(text.m_text, std::string("bb"));
        CMeldetextDlg again(text, m_list, false);
        QCOMPARE(again.TextEdit()->Text(), QString::fromUtf8("ББ"));
    }

    // A character the module's set lacks is refused with its name, in every
    // text the module shows, instead of being stored as "?".
    void charactersTheModuleCannotShow_data()
    {
        // Row columns: which dialog, which charset, a text with a character the set lacks, the
        // character the message must name, and a valid text that must then be stored.
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("cyrillic");
        QTest::addColumn<QString>("refused");   // typed, with its first bad character
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("accepted");  // typed next, stored
        const QString omega = QString::fromUtf8("Druck \u03A9 hoch");
        const QString cyrillic = QString::fromUtf8("\u0411\u0430\u043A");
        for (const char* d : {"group", "list", "text", "standard"}) {
            QTest::newRow(qPrintable(QString(d) + ": Omega")) << QString(d) << false << omega << QString::fromUtf8("\u03A9")
                                                              << QString::fromUtf8("Druck 50 \u00B0C \u00FC");
            QTest::newRow(qPrintable(QString(d) + ": Cyrillic in the standard set"))
                << QString(d) << false << cyrillic << QString::fromUtf8("\u0411") << QStringLiteral("Bak");
            QTest::newRow(qPrintable(QString(d) + ": copyright sign in the Cyrillic set"))
                << QString(d) << true << QString::fromUtf8("\u0411 \u00A9") << QString::fromUtf8("\u00A9") << cyrillic;
        }
    }
    void charactersTheModuleCannotShow()
    {
        QFETCH(QString, dialog);
        QFETCH(bool, cyrillic);
        QFETCH(QString, refused);
        QFETCH(QString, character);
        QFETCH(QString, accepted);
        App().Settings().cyrillic = cyrillic;
        // Objects for all four dialogs are built in every row; only the chosen dialog edits its
        // own.
        CStandardTextListe x(m_root.get(), "XTEX.920");
        CStandardText entry(&x, 4);
        CTextliste list(m_group);
        list.m_identifier = "NEU";
        CMeldetext text(m_list);
        // groupOwner deletes the new group at the end; the group row first detaches it from the
        // category.
        auto* group = CTextgruppe::CreateNew(m_root->GetCategory(NT_CAT_TEXTGRUPPEN), m_root->GetExtension());
        std::unique_ptr<CTextgruppe> groupOwner(group);
        std::unique_ptr<CTextDialogBase> dlg;
        QLineEdit* edit = nullptr;
        // stored reads the field the chosen dialog writes, so the same checks run for every
        // dialog.
        std::function<std::string()> stored;
        if (dialog == "group") {
            auto* d = new CTextgruppeDlg(*group, m_root->GetCategory(NT_CAT_TEXTGRUPPEN), true);
            // Id, and for the text dialog a free DW 9, are set valid so the charset check is the
            // only one that can fail.
            d->IdEdit()->setText("NEU");
            edit = d->NameEdit();
            stored = [group] { return group->m_name; };
            dlg.reset(d);
        } else if (dialog == "list") {
            auto* d = new CTextlisteDlg(list, m_group, true);
            d->IdEdit()->setText("NEU");
            edit = d->NameEdit();
            stored = [&list] { return list.m_name; };
            dlg.reset(d);
        } else if (dialog == "text") {
            auto* d = new CMeldetextDlg(text, m_list, true);
            d->DwEdit()->Edit()->setText("9");
            edit = d->TextEdit();
            stored = [&text] { return text.m_text; };
            dlg.reset(d);
        } else {
            auto* d = new CStandardTextDlg(entry, &x, true);
            edit = d->TextEdit();
            stored = [&entry] { return entry.m_text; };
            dlg.reset(d);
        }
        dlg->show();
        std::string before = stored();
        // A field that is not a CSpaceEdit gets plain setText; a CSpaceEdit needs SetText to map
        // blanks to underscores.
        auto* spaceEdit = qobject_cast<CSpaceEdit*>(edit);
        if (spaceEdit) spaceEdit->SetText(refused);
        else edit->setText(refused);
        dlg->accept();
        QCOMPARE(dlg->result(), int(QDialog::Rejected));
        // Exactly one message: the check stops at the first character the set lacks.
        QCOMPARE(ScriptedUi().m_texts.size(), size_t(1));
        QCOMPARE(ScriptedUi().m_texts.back(),
                 QString::fromUtf8("Das Zeichen \u201E") + character + QString::fromUtf8("\u201C kann auf dem PX920 nicht dargestellt werden."));
        QCOMPARE(ScriptedUi().m_styles.back(), unsigned(mb::ICONERROR));
        // The control that LastCheck reports maps back to the edited field.
        QCOMPARE(dlg->Control(dlg->LastCheck().control), static_cast<QWidget*>(edit));
        // A refused accept leaves the stored value as it was.
        QCOMPARE(stored(), before);

        if (spaceEdit) spaceEdit->SetText(accepted);
        else edit->setText(accepted);
        dlg->accept();
        QCOMPARE(dlg->result(), int(QDialog::Accepted));
        // Shown back as typed (the Cyrillic set keeps capitals only).
        QString back = QString::fromStdString(DisplayToUtf8(ToDisplayCharset(stored(), cyrillic), cyrillic)).trimmed();
        QCOMPARE(back, cyrillic ? accepted.toUpper() : accepted);
        if (dialog == "group") m_root->GetCategory(NT_CAT_TEXTGRUPPEN)->DetachChild(group);
    }

    void standardTextDialog()
    {
        CStandardTextListe x(m_root.get(), "XTEX.920");
        // Entry number 4 is shown in a disabled box; the text takes at most 75 characters.
        CStandardText entry(&x, 4);
        CStandardTextDlg dlg(entry, &x, true);
        dlg.show();
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Neuer Standard-Text Eintrag"));
        QCOMPARE(dlg.NumberEdit()->Edit()->text(), QStringLiteral("4"));
        QVERIFY(!dlg.NumberEdit()->Edit()->isEnabled());
        QCOMPARE(dlg.TextEdit()->maxLength(), 75);
        // "@" is refused here with error 91, though the message-text dialog stored "@005".
        Retype(dlg.TextEdit(), QStringLiteral("Druck @ hoch"));
        dlg.accept();
        QCOMPARE(ScriptedUi().m_texts.back(), QStringLiteral("Fehler 91: Unerlaubtes Zeichen '@'"));
        QCOMPARE(dlg.LastCheck().control, textctl::StdText);
        Retype(dlg.TextEdit(), QStringLiteral("Druck zu hoch"));
        dlg.accept();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(entry.m_text, std::string("Druck zu hoch"));
        // m_length holds the stored length: "Druck zu hoch" is 13 characters.
        QCOMPARE(entry.m_length, uint16_t(13));
    }

    void textListDialogChecks()
    {
        // A sibling list "ABC" makes the duplicate check fire.
        auto* other = new CTextliste(m_group);
        other->m_identifier = "ABC";
        m_group->AddChild(other);
        CTextliste fresh(m_group);
        CTextlisteDlg dlg(fresh, m_group, true);
        dlg.show();
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Neue Textliste"));
        QCOMPARE(dlg.DbEdit()->text(), QStringLiteral("1"));
        QCOMPARE(dlg.IdEdit()->maxLength(), 3);
        // Each step sets id and DB, accepts, and expects that failing control and message: bad
        // character, wrong length, duplicate id, then DB 0 and 256 outside 1..255. "abc" passes
        // the duplicate check against "ABC".
        struct Step {
            QString id, db;
            int control;
            QString message;
        } steps[] = {
            {"A.B", "1", textctl::ListId, QString::fromUtf8("Fehler 92: Listen-Kennung oder -Name enthalten \nein oder mehrere unzulässige Zeichen..")},
            {"AB", "1", textctl::ListId, QString::fromUtf8("Fehler 9: Die Listen-Kennung  muß 3 Zeichen lang sein.")},
            {"ABC", "1", textctl::ListId, QStringLiteral("Fehler 8: Listen-Kennung bereits vorhanden.")},
            {"abc", "0", textctl::ListDb, QStringLiteral("Geben Sie bitte eine ganze Zahl zwischen 1 und 255 ein.")},
            {"abc", "256", textctl::ListDb, QStringLiteral("Geben Sie bitte eine ganze Zahl zwischen 1 und 255 ein.")},
        };
        for (const Step& s : steps) {
            Retype(dlg.IdEdit(), s.id);
            Retype(dlg.DbEdit(), s.db);
            dlg.accept();
            QCOMPARE(dlg.LastCheck().control, s.control);
            QCOMPARE(ScriptedUi().m_texts.back(), s.message);
        }
        Retype(dlg.DbEdit(), QStringLiteral("255"));
        Retype(dlg.NameEdit(), QStringLiteral("Kesselhaus"));
        dlg.accept();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // The id is stored in lower case as typed, DB 255 at the top of the range, and the name
        // padded to 32.
        QCOMPARE(fresh.m_identifier, std::string("abc"));
        QCOMPARE(fresh.m_db, uint8_t(255));
        QCOMPARE(fresh.m_name, PadRight("Kesselhaus", 32));
    }

    // A new user builds a text group in the desktop, saves it, and finds it
    // sorted and numbered after reopening the project.
    void buildTextGroupInTheDesktop()
    {
        // The fixture's tree is dropped so the frame opens the project from disk itself.
        m_root.reset();
        auto frame = std::make_unique<CMainFrame>();
        frame->show();
        QVERIFY(frame->OpenProject(m_dir));
        CProjekt* root = App().Project();
        CCategory* cat = root->GetCategory(NT_CAT_TEXTGRUPPEN);
        // OpenRow opens the category's view so the NEW command below creates a group there.
        QVERIFY(OpenRow(*frame, root, cat));

        // Registered before OnCommand, which blocks in the modal dialog; the callback fills it in
        // and Return accepts it.
        WhenDialogOpens<CTextgruppeDlg>([](CTextgruppeDlg* dlg) {
            QCOMPARE(dlg->windowTitle(), QStringLiteral("Neue Textgruppe"));
            QTest::keyClicks(dlg->IdEdit(), QStringLiteral("kes"));
            QTest::keyClicks(dlg->NameEdit(), QStringLiteral("Kesselhaus"));
            QTest::keyClick(dlg->NameEdit(), Qt::Key_Return);
        });
        frame->OnCommand(cmd::NEW);
        // The group is found by base name "TKES", built from id "kes", and its file TKES.920 is
        // already on disk after the NEW command.
        auto* group = static_cast<CTextgruppe*>(cat->FindByBaseName("TKES"));
        QVERIFY(group);
        QVERIFY(fsx::IsRegularFile(m_dir + "TKES.920"));
        CReportView* groupView = OpenRow(*frame, cat, group);
        QVERIFY(groupView);

        WhenDialogOpens<CTextlisteDlg>([](CTextlisteDlg* dlg) {
            QTest::keyClicks(dlg->IdEdit(), QStringLiteral("L01"));
            dlg->DbEdit()->selectAll();
            // selectAll first, so "20" replaces the default DB 1 instead of being appended.
            QTest::keyClicks(dlg->DbEdit(), QStringLiteral("20"));
            QTest::keyClicks(dlg->NameEdit(), QStringLiteral("Brenner"));
            QTest::keyClick(dlg->NameEdit(), Qt::Key_Return);
        });
        frame->OnCommand(cmd::NEW);
        QCOMPARE(group->GetChildCount(), 1);
        auto* list = static_cast<CTextliste*>(group->GetChild(0));
        CReportView* listView = OpenRow(*frame, group, list);
        QVERIFY(listView);

        struct Typed {
            QString dw, bit, text;
        } typed[] = {{"9", "0", "Brenner @005 aus"}, {"2", "4", "Flamme  erloschen "}, {"2", "1", "Gas"}};
        for (const Typed& t : typed) {
            WhenDialogOpens<CMeldetextDlg>([t](CMeldetextDlg* dlg) {
                Retype(dlg->DwEdit()->Edit(), t.dw);
                Retype(dlg->BitEdit()->Edit(), t.bit);
                dlg->TextEdit()->setFocus();
                QTest::keyClicks(dlg->TextEdit(), t.text);
                QTest::keyClick(dlg->TextEdit(), Qt::Key_Return);
            });
            frame->OnCommand(cmd::NEW);
        }
        QCOMPARE(list->GetChildCount(), 3);
        QVERIFY(group->m_modified);
        // The list view's text column shows them sorted by DW, then bit: 2.1, 2.4, 9.0.
        QCOMPARE(RowTexts(listView, 5), QStringList({"Gas", "Flamme  erloschen ", "Brenner @005 aus"}));

        // SAVE acts on the active window, so the group's frame is activated first; afterwards the
        // modified flag is clear.
        frame->MdiArea()->setActiveSubWindow(groupView->Doc()->Frame());
        frame->OnCommand(cmd::SAVE);
        QVERIFY(!group->m_modified);
        frame->CloseProject();
        frame.reset();

        // A separate project object reads everything back from disk; column 0 is the row number, 1
        // DW, 2 bit, 5 the text.
        CProjekt again(m_dir);
        again.Load();
        auto* g = static_cast<CTextgruppe*>(again.GetCategory(NT_CAT_TEXTGRUPPEN)->FindByBaseName("TKES"));
        QVERIFY(g && g->Load());
        QCOMPARE(g->GetIdentifier(), std::string("kes"));
        auto* l = static_cast<CTextliste*>(g->GetChild(0));
        QCOMPARE(l->m_db, uint8_t(20));
        QStringList rows;
        for (CNode* c : l->m_children)
            rows << QString::fromStdString(c->GetColumnText(0) + " " + c->GetColumnText(1) + "." + c->GetColumnText(2) + " " +
                                           c->GetColumnText(5));
        QCOMPARE(rows, QStringList({"1 2.1 Gas", "2 2.4 Flamme  erloschen ", "3 9.0 Brenner @005 aus"}));
    }
};

PX920_UI_TEST(TextDialogsTest);
#include "TextDialogsTest.moc"
