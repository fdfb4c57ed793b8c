// The step-sequence dialogs as a user works them: what is enabled for which
// list type, the protocol box, the checks on OK, and a group built from
// nothing in the desktop.
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/Application.h"
#include "app/MainFrame.h"
#include "app/Resources.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "stepseq/SchrittkettenGruppe.h"
#include "stepseq/SchrittkettenGruppeDlg.h"
#include "stepseq/SchrittkettenListeDlg.h"
#include "stepseq/SchrittkettenText.h"
#include "stepseq/SchrittkettenTextDlg.h"
#include "stepseq/StepSeqDialogRules.h"
#include "support/TestMain.h"
#include "support/UiTestSupport.h"
#include "texts/SpaceEdit.h"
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
    // The lambda runs when the event loop next runs, which is inside the modal dialog the
    // following command opens. It captures f by value because the caller's std::function is gone
    // by then. A failed QVERIFY returns only from the lambda.
    QTimer::singleShot(0, [f] {
        auto* dlg = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        f(dlg);
    });
}

// Compared whole in two tests; any change to the wording breaks both.
const QString kTaken = QString::fromUtf8(
    "Fehler 85: Schrittkettentext mit dieser Adresse/Bit existiert bereits,\nwählen Sie eine noch nicht vergebene Adresse/Bit!");
}  // namespace

// Each test gets a temporary project with an in-memory group ABC whose file name is GABC.920. Only
// the desktop test opens a main frame.
class StepSeqDialogsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_tmp;
    std::string m_dir;
    std::unique_ptr<CProjekt> m_root;
    // Owned by its category inside m_root; valid until m_root is reset.
    CSchrittkettenGruppe* m_group = nullptr;

    // Adds a list with the given identifier and type, holding one text at address 5. The text uses
    // bit 3 for bit types and bit 0 otherwise. An E list therefore already has address 5, bit 3
    // taken, which the collision check relies on.
    CSchrittkettenListe* AddList(const std::string& id, int type)
    {
        auto* l = new CSchrittkettenListe(m_group);
        l->m_identifier = id;
        l->m_type = static_cast<uint8_t>(type);
        m_group->AddChild(l);
        auto* t = new CSchrittkettenText(l);
        t->m_address = 5;
        t->m_bit = IsBitTyp(type) ? 3 : 0;
        t->m_text = "vorhanden";
        l->AddChild(t);
        return l;
    }

private slots:
    void init()
    {
        ScriptedUi().Reset();
        App().Settings() = CSettings();
        m_tmp = std::make_unique<QTemporaryDir>();
        m_dir = fsx::WithSlash(m_tmp->path().toStdString()) + "prj/";
        QVERIFY(MakeTestProject(m_dir, "Anlage", {}, false));
        m_root = std::make_unique<CProjekt>(m_dir);
        QVERIFY(m_root->m_valid);
        m_root->Load();
        CCategory* cat = m_root->GetCategory(NT_CAT_SCHRITTKETTEN);
        m_group = CSchrittkettenGruppe::CreateNew(cat, m_root->GetExtension());
        m_group->m_identifier = "ABC";
        m_group->m_fileName = "GABC.920";
        cat->AddChild(m_group);
    }
    void cleanup()
    {
        m_root.reset();
        m_tmp.reset();
        App().Settings() = CSettings();
    }

    void stepTextDialogFollowsTheListType()
    {
        CSchrittkettenListe* e = AddList("E01", SKT_E);
        CSchrittkettenListe* f = AddList("F01", SKT_F);
        {
            // The text is not added to the list; the dialog edits it in place. The flag true gives
            // the "Neuer" title, while false gives the edit title checked at the end.
            CSchrittkettenText fresh(e);
            CSchrittkettenTextDlg dlg(fresh, e, true);
            dlg.show();
            QCOMPARE(dlg.windowTitle(), QStringLiteral("Neuer Schrittkettentext"));
            QCOMPARE(dlg.TypeEdit()->text(), QStringLiteral("Eingang"));
            QVERIFY(dlg.BitEdit()->Edit()->isEnabled());
            QVERIFY(!dlg.NumberEdit()->Edit()->isEnabled());
            QCOMPARE(dlg.ModeBox()->count(), 6);
            // A taken address and bit keeps the dialog open with 62085.
            Retype(dlg.AddressEdit()->Edit(), QStringLiteral("5"));
            Retype(dlg.BitEdit()->Edit(), QStringLiteral("3"));
            // Address 5, bit 3 is taken. accept reports it on the address control, shows kTaken
            // and leaves the dialog open.
            dlg.accept();
            QCOMPARE(dlg.LastCheck().control, stepctl::Address);
            QCOMPARE(ScriptedUi().m_texts.back(), kTaken);
            QVERIFY(dlg.isVisible());
            // Bit 8 is outside 0..7.
            Retype(dlg.BitEdit()->Edit(), QStringLiteral("8"));
            dlg.accept();
            QCOMPARE(ScriptedUi().m_texts.back(), QStringLiteral("Geben Sie bitte eine ganze Zahl zwischen 0 und 7 ein."));
            // The protocol box: BA0 fixes 31, BA2 makes the number editable and starts at 1.
            dlg.ModeBox()->setCurrentIndex(1);
            QCOMPARE(dlg.NumberEdit()->Edit()->text(), QStringLiteral("31"));
            QVERIFY(!dlg.NumberEdit()->Edit()->isEnabled());
            dlg.ModeBox()->setCurrentIndex(3);
            QCOMPARE(dlg.NumberEdit()->Edit()->text(), QStringLiteral("1"));
            QVERIFY(dlg.NumberEdit()->Edit()->isEnabled());
            // Mode index 1 with the free bit 4 is accepted and stored as protocol mode 0 with
            // number 31.
            dlg.ModeBox()->setCurrentIndex(1);
            Retype(dlg.BitEdit()->Edit(), QStringLiteral("4"));
            dlg.accept();
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
            QCOMPARE(fresh.m_protocolNumber, uint8_t(31));
            QCOMPARE(fresh.m_protocolMode, uint8_t(0));
        }
        {
            // In the F list the bit is disabled and the address range is 1..255, so 0 is refused.
            CSchrittkettenText fresh(f);
            CSchrittkettenTextDlg dlg(fresh, f, true);
            dlg.show();
            QCOMPARE(dlg.TypeEdit()->text(), QStringLiteral("Ablaufkette"));
            QVERIFY(!dlg.BitEdit()->Edit()->isEnabled());
            Retype(dlg.AddressEdit()->Edit(), QStringLiteral("0"));
            dlg.accept();
            QCOMPARE(ScriptedUi().m_texts.back(), QStringLiteral("Geben Sie bitte eine ganze Zahl zwischen 1 und 255 ein."));
        }
        // Reopening a BA0 text shows the same item.
        auto* stored = static_cast<CSchrittkettenText*>(e->GetChild(0));
        // With number 31 stored, the edit dialog maps mode 0 back to box index 1.
        stored->m_protocolNumber = 31;
        CSchrittkettenTextDlg again(*stored, e, false);
        QCOMPARE(again.windowTitle(), QStringLiteral("Schrittkettentext Parametrierung"));
        QCOMPARE(again.ModeBox()->currentIndex(), 1);
        QCOMPARE(again.NumberEdit()->Edit()->text(), QStringLiteral("31"));
    }

    void cyrillicFontWhereTheSettingSaysSo()
    {
        CSchrittkettenListe* e = AddList("E01", SKT_E);
        // Both setting values are tried. The text dialog and the group dialog both take their font
        // from res. cleanup resets the setting.
        for (bool cyrillic : {false, true}) {
            App().Settings().cyrillic = cyrillic;
            const QFont& expected = cyrillic ? res::CyrillicFont() : res::StandardFont();
            CSchrittkettenText fresh(e);
            CSchrittkettenTextDlg textDlg(fresh, e, true);
            QCOMPARE(textDlg.TextEdit()->font(), expected);
            CSchrittkettenGruppeDlg groupDlg(*m_group, nullptr, false);
            QCOMPARE(groupDlg.NameEdit()->font(), expected);
        }
    }

    void listDialogLetterFollowsTheType()
    {
        CSchrittkettenListe* existing = AddList("E01", SKT_E);
        // The new list has m_group as parent but is not added to it. The duplicate check still
        // sees E01.
        CSchrittkettenListe fresh(m_group);
        CSchrittkettenListeDlg dlg(fresh, m_group, true);
        dlg.show();
        QCOMPARE(dlg.LetterEdit()->text(), QStringLiteral("F"));
        dlg.TypeBox()->setCurrentIndex(SKT_T);
        QCOMPARE(dlg.LetterEdit()->text(), QStringLiteral("T"));
        QCOMPARE(dlg.TypeBox()->currentText(), QStringLiteral("T (Zeiten)"));
        // e01 collides with E01, so the identifier comparison ignores case.
        Retype(dlg.IdEdit(), QStringLiteral("e01"));
        dlg.accept();
        QCOMPARE(ScriptedUi().m_texts.back(), QStringLiteral("Fehler 8: Listen-Kennung bereits vorhanden."));
        Retype(dlg.IdEdit(), QStringLiteral("t01"));
        Retype(dlg.NameEdit(), QStringLiteral("Zeiten"));
        dlg.accept();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // The label is the type letter plus the upper-cased identifier: T + t01 gives TT01.
        QCOMPARE(fresh.GetLabel(), std::string("TT01"));

        CSchrittkettenListeDlg edit(*existing, m_group, false);
        QCOMPARE(edit.windowTitle(), QStringLiteral("Eigenschaften Schrittkettenliste"));
        // The type of an existing list cannot be changed.
        QVERIFY(!edit.TypeBox()->isEnabled());
    }

    // A new user builds a step-sequence group with an E list in the desktop,
    // saves it, and finds the texts sorted after reopening the project.
    void buildStepSequenceGroupInTheDesktop()
    {
        // The in-memory project is released before the frame opens the same directory.
        m_root.reset();
        auto frame = std::make_unique<CMainFrame>();
        frame->show();
        QVERIFY(frame->OpenProject(m_dir));
        CProjekt* root = App().Project();
        CCategory* cat = root->GetCategory(NT_CAT_SCHRITTKETTEN);
        QVERIFY(OpenRow(*frame, root, cat));

        // The handler is queued before the command because OnCommand blocks in the modal dialog.
        // Return in the name field accepts it.
        WhenDialogOpens<CSchrittkettenGruppeDlg>([](CSchrittkettenGruppeDlg* dlg) {
            QCOMPARE(dlg->windowTitle(), QStringLiteral("Neue Schrittkettengruppe"));
            QTest::keyClicks(dlg->IdEdit(), QStringLiteral("pmp"));
            QTest::keyClicks(dlg->NameEdit(), QStringLiteral("Pumpwerk"));
            QTest::keyClick(dlg->NameEdit(), Qt::Key_Return);
        });
        frame->OnCommand(cmd::NEW);
        auto* group = static_cast<CSchrittkettenGruppe*>(cat->FindByBaseName("GPMP"));
        QVERIFY(group);
        // Creating the group writes its file GPMP.920 at once, named from the upper-cased
        // identifier.
        QVERIFY(fsx::IsRegularFile(m_dir + "GPMP.920"));
        CReportView* groupView = OpenRow(*frame, cat, group);
        QVERIFY(groupView);

        WhenDialogOpens<CSchrittkettenListeDlg>([](CSchrittkettenListeDlg* dlg) {
            QTest::keyClicks(dlg->IdEdit(), QStringLiteral("ESW"));
            dlg->TypeBox()->setCurrentIndex(SKT_E);
            QTest::keyClicks(dlg->NameEdit(), QStringLiteral("Endschalter"));
            QTest::keyClick(dlg->NameEdit(), Qt::Key_Return);
        });
        frame->OnCommand(cmd::NEW);
        QCOMPARE(group->GetChildCount(), 1);
        auto* list = static_cast<CSchrittkettenListe*>(group->GetChild(0));
        CReportView* listView = OpenRow(*frame, group, list);
        QVERIFY(listView);

        struct Typed {
            QString address, bit, text;
        } typed[] = {{"6", "4", "Niveau  hoch"}, {"4", "1", "Schieber ZU"}, {"4", "0", "Schieber AUF"}};
        for (const Typed& t : typed) {
            // t is captured by value, since the loop variable changes before a later handler could
            // run.
            WhenDialogOpens<CSchrittkettenTextDlg>([t](CSchrittkettenTextDlg* dlg) {
                Retype(dlg->AddressEdit()->Edit(), t.address);
                Retype(dlg->BitEdit()->Edit(), t.bit);
                dlg->TextEdit()->setFocus();
                QTest::keyClicks(dlg->TextEdit(), t.text);
                QTest::keyClick(dlg->TextEdit(), Qt::Key_Return);
            });
            frame->OnCommand(cmd::NEW);
        }
        // The same address and bit once more: refused, the dialog stays until cancelled.
        WhenDialogOpens<CSchrittkettenTextDlg>([](CSchrittkettenTextDlg* dlg) {
            Retype(dlg->AddressEdit()->Edit(), QStringLiteral("4"));
            Retype(dlg->BitEdit()->Edit(), QStringLiteral("1"));
            // accept is refused for address 4, bit 1, and reject closes the dialog. The command
            // then returns with kTaken as the last message and still three texts.
            dlg->accept();
            QVERIFY(dlg->isVisible());
            dlg->reject();
        });
        frame->OnCommand(cmd::NEW);
        QCOMPARE(ScriptedUi().m_texts.back(), kTaken);
        QCOMPARE(list->GetChildCount(), 3);
        QVERIFY(group->m_modified);
        // Rows are sorted by address, then bit: 4/0, 4/1 and 6/4 become E004.00, E004.01 and
        // E006.04.
        QCOMPARE(RowTexts(listView, 1), QStringList({"E004.00", "E004.01", "E006.04"}));

        // The group's view is activated so that SAVE acts on the group; afterwards it is no longer
        // modified.
        frame->MdiArea()->setActiveSubWindow(groupView->Doc()->Frame());
        frame->OnCommand(cmd::SAVE);
        QVERIFY(!group->m_modified);
        // The frame is closed and destroyed before a separate CProjekt reads the saved files.
        frame->CloseProject();
        frame.reset();

        CProjekt again(m_dir);
        again.Load();
        auto* g = static_cast<CSchrittkettenGruppe*>(again.GetCategory(NT_CAT_SCHRITTKETTEN)->FindByBaseName("GPMP"));
        // The project Load does not load the group's contents; g->Load does that.
        QVERIFY(g && g->Load());
        QCOMPARE(g->GetIdentifier(), std::string("PMP"));
        auto* l = static_cast<CSchrittkettenListe*>(g->GetChild(0));
        QCOMPARE(l->GetLabel(), std::string("EESW"));
        QStringList rows;
        // Columns 0, 1 and 4 give the running number, the address text and the text. The numbers 1
        // to 3 follow the sorted order.
        for (CNode* c : l->m_children)
            rows << QString::fromStdString(c->GetColumnText(0) + " " + c->GetColumnText(1) + " " + c->GetColumnText(4));
        QCOMPARE(rows, QStringList({"1 E004.00 Schieber AUF", "2 E004.01 Schieber ZU", "3 E006.04 Niveau  hoch"}));
    }
};

PX920_UI_TEST(StepSeqDialogsTest);
#include "StepSeqDialogsTest.moc"
