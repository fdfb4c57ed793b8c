// The protocol list and line dialogs as a user works them: the list's
// number and layout, the kinds offered for a new line, the separator and
// line number checks, the variable field's enabling, and a list built from
// nothing through the new-line flow, saved and opened again.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/Application.h"
#include "app/MainFrame.h"
#include "protocol/ProtocolDemo.h"
#include "sysdata/SdatPropertySheet.h"
#include "views/ChildFrame.h"
#include "views/Commands.h"
#include "views/ReportDoc.h"
#include "views/ReportView.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "protocol/KopfFussDlg.h"
#include "protocol/Organisationszeile.h"
#include "protocol/ProtocolDialogRules.h"
#include "protocol/ProtokollKopfFuss.h"
#include "protocol/ProtokollListe.h"
#include "protocol/ProtokollListeDlg.h"
#include "protocol/ProtokollVFeld.h"
#include "protocol/ProtokollVFeldDlg.h"
#include "protocol/Trennzeile.h"
#include "protocol/TrennzeileDlg.h"
#include "protocol/Ueberschrift.h"
#include "protocol/UeberschriftDlg.h"
#include "protocol/VFeldZeile.h"
#include "protocol/VFeldZeileDlg.h"
#include "protocol/ZeilenTypDlg.h"
#include "support/TestMain.h"
#include "support/UiTestSupport.h"
#include "texts/SpaceEdit.h"
#include "util/ErrorInfo.h"
#include "util/FileSystem.h"
#include "util/Strings.h"
#include "util/UserInteraction.h"
#include "views/NodeCommands.h"

namespace {
// Runs the steps on the modal dialogs the next command opens, one step per dialog.
using DialogSteps = std::vector<std::function<void(QWidget*)>>;

// Polls every 10 ms, without limit, until a modal widget is active, then hands it the first
// remaining step.
void RunNextStep(std::shared_ptr<DialogSteps> steps)
{
    QWidget* dlg = QApplication::activeModalWidget();
    if (!dlg) {
        QTimer::singleShot(10, [steps] { RunNextStep(steps); });
        return;
    }
    auto step = steps->front();
    // The step is removed before it runs, so the queue already holds only the steps that follow.
    // The next poll is scheduled only while steps remain.
    steps->erase(steps->begin());
    step(dlg);
    if (!steps->empty()) QTimer::singleShot(10, [steps] { RunNextStep(steps); });
}

// The queue sits behind a shared pointer so every chained timer lambda works on the same list. The
// zero-delay timer fires once the following command has entered its dialog's event loop.
void OnModalDialogs(DialogSteps steps)
{
    auto shared = std::make_shared<DialogSteps>(std::move(steps));
    QTimer::singleShot(0, [shared] { RunNextStep(shared); });
}

// Screenshots are written only when PX920_SCREENSHOTS names a directory; the name gets ".png"
// added there.
void Shot(QWidget* w, const QString& name)
{
    QByteArray dir = qgetenv("PX920_SCREENSHOTS");
    if (dir.isEmpty()) return;
    w->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(name + QStringLiteral(".png")));
}
}  // namespace

// Most tests drive single dialogs on nodes of a project loaded from a temporary directory.
// newLinesSavedAndReopened and protocolListInTheDesktop go through the list view's command handler
// and the main frame.
class ProtocolDialogsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_tmp;
    std::string m_dir;
    std::unique_ptr<CProjekt> m_root;
    CCategory* m_cat = nullptr;

    CProtokollListe* NewList(int number)
    {
        CProtokollListe* l = CProtokollListe::CreateNew(m_cat, m_root->GetExtension());
        l->m_fileName = "P@0" + std::to_string(number) + ".920";
        m_cat->AddChild(l);
        return l;
    }

private slots:
    // Builds an empty test project, loads it and keeps its protocol category for NewList.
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
        m_cat = m_root->GetCategory(NT_CAT_PROTOKOLLE);
        QVERIFY(m_cat);
    }
    void cleanup()
    {
        // The project is destroyed before its directory is removed.
        m_root.reset();
        m_tmp.reset();
        App().Settings() = CSettings();
    }

    void listDialogNumberAndLayout()
    {
        // List 7 is added to the category so that the dialog's duplicate check has an existing
        // identifier to hit.
        NewList(7);
        std::unique_ptr<CProtokollListe> fresh(CProtokollListe::CreateNew(m_cat, "920"));
        fresh->m_compatibility = 1;
        fresh->m_charsPerLine = 80;
        fresh->m_pageLength = 60;
        CProtokollListeDlg dlg(*fresh, m_cat, true);
        dlg.show();
        Shot(&dlg, QStringLiteral("prot-177-liste"));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Neue Protokoll-Liste"));
        // The dialog starts at number 0, which lies outside 1 to 31, so the first accept is
        // refused with the range message.
        QCOMPARE(dlg.NumberEdit()->text(), QStringLiteral("0"));
        QVERIFY(dlg.CharsPerLineEdit()->isEnabled());
        dlg.accept();
        QCOMPARE(ScriptedUi().m_texts.back(), QStringLiteral("Geben Sie bitte eine ganze Zahl zwischen 1 und 31 ein."));
        Retype(dlg.NumberEdit(), QStringLiteral("7"));
        dlg.accept();
        QCOMPARE(ScriptedUi().m_texts.back(), QStringLiteral("Fehler 8: Listen-Kennung bereits vorhanden."));
        // V3.x takes the system data list's layout into the disabled boxes.
        dlg.V3Button()->click();
        QVERIFY(!dlg.CharsPerLineEdit()->isEnabled());
        QCOMPARE(dlg.CharsPerLineEdit()->text(), QStringLiteral("80"));
        QCOMPARE(dlg.PageLengthEdit()->text(), QStringLiteral("72"));
        Retype(dlg.NumberEdit(), QStringLiteral("3"));
        Retype(dlg.NameEdit(), QStringLiteral("Schichtprotokoll"));
        // Accepting with the free number 3 writes the list's file at once and reports message 161.
        dlg.accept();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(ScriptedUi().m_texts.back().startsWith(QStringLiteral("Meldung 161:")));
        QCOMPARE(fresh->GetBaseName(), std::string("P@03"));
        QVERIFY(fsx::IsRegularFile(m_dir + "P@03.920"));
        QCOMPARE(fresh->m_pageLength, 72);
        QVERIFY(!fresh->IsV2());
    }

    void lineKindsAndSeparator()
    {
        CProtokollListe* list = NewList(1);
        // With header, footer, both headings and the organisation line present, the type dialog
        // leaves only buttons 0 and 5 usable and disables 1 to 4 and 6.
        for (int kind : {NT_PROT_HEADER, NT_PROT_FOOTER}) list->AddChild(new CProtokollKopfFuss(list, kind));
        for (int kind : {NT_PROT_MELDE_HEADING, NT_PROT_SCHRITT_HEADING}) list->AddChild(new CUeberschrift(list, kind));
        list->AddChild(new COrganisationszeile(list));
        {
            CZeilenTypDlg dlg(*list);
            dlg.show();
            QVERIFY(dlg.Button(0)->isChecked());
            QVERIFY(dlg.Button(5)->isEnabled());
            for (int i : {1, 2, 3, 4, 6}) QVERIFY(!dlg.Button(i)->isEnabled());
            Shot(&dlg, QStringLiteral("prot-174-typ"));
            dlg.Button(5)->click();
            QCOMPARE(dlg.ChosenType(), int(NT_PROT_SEPARATOR));
        }
        CTrennzeile line(list);
        CTrennzeileDlg dlg(line);
        dlg.show();
        Shot(&dlg, QStringLiteral("prot-173-trennzeile"));
        // Both an empty character and the non-ASCII "ä" keep the dialog open with error 90.
        for (const QString& bad : {QString(), QStringLiteral("ä")}) {
            dlg.CharEdit()->setText(bad);
            dlg.accept();
            QVERIFY(dlg.isVisible());
            QCOMPARE(ScriptedUi().m_texts.back(), QStringLiteral("Fehler 90: Ungültiges Trennzeichen, gültiger Bereich : 0x20 bis 0x7f"));
        }
        Retype(dlg.CharEdit(), QStringLiteral("~"));
        Retype(dlg.CountEdit()->Edit(), QStringLiteral("40"));
        dlg.accept();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(line.m_character, uint8_t('~'));
        QCOMPARE(line.m_count, 40);
    }

    void vfieldLineRangeFollowsThePage()
    {
        CProtokollListe* list = NewList(1);
        list->AddChild(new CProtokollKopfFuss(list, NT_PROT_HEADER));
        list->AddChild(new CTrennzeile(list));
        CVFeldZeile line(list);
        CVFeldZeileDlg dlg(line, list, true);
        dlg.show();
        Shot(&dlg, QStringLiteral("prot-180-vfeldzeile"));
        QCOMPARE(dlg.LineLow(), 6);
        QCOMPARE(dlg.LineHigh(), 69);
        Retype(dlg.PageEdit()->Edit(), QStringLiteral("2"));
        QCOMPARE(dlg.LineLow(), 4);
        Retype(dlg.LineEdit()->Edit(), QStringLiteral("70"));
        dlg.accept();
        QCOMPARE(ScriptedUi().m_texts.back(), QStringLiteral("Geben Sie bitte eine ganze Zahl zwischen 4 und 69 ein."));
        Retype(dlg.LineEdit()->Edit(), QStringLiteral("4"));
        dlg.accept();
        QCOMPARE(line.m_page, uint8_t(2));
        QCOMPARE(line.m_line, uint8_t(4));
    }

    void variableFieldEnabling()
    {
        CProtokollListe* list = NewList(1);
        CVFeldZeile line(list);
        CProtokollVFeld field(&line);
        CProtokollVFeldDlg dlg(field, true);
        dlg.show();
        // A new field is a comment field: everything for values is off and empty.
        QVERIFY(dlg.CommentBox()->isChecked());
        QVERIFY(dlg.CommentEdit()->isEnabled());
        QVERIFY(!dlg.TypeButton(0)->isEnabled());
        QVERIFY(!dlg.DbEdit()->Edit()->isEnabled());
        QVERIFY(dlg.DigitsEdit()->Edit()->text().isEmpty());
        dlg.CommentBox()->click();
        QVERIFY(dlg.TypeButton(0)->isChecked());
        QVERIFY(!dlg.BcdButton()->isEnabled());
        QVERIFY(!dlg.CommentEdit()->isEnabled());
        dlg.TypeButton(3)->click();
        QVERIFY(dlg.BcdButton()->isChecked());
        QVERIFY(dlg.DecimalsEdit()->Edit()->isEnabled());
        QCOMPARE(dlg.DecimalsEdit()->Edit()->text(), QStringLiteral("0"));
        Retype(dlg.DigitsEdit()->Edit(), QStringLiteral("7"));
        QVERIFY(dlg.DbEdit()->Edit()->isEnabled());
        Retype(dlg.DbEdit()->Edit(), QStringLiteral("20"));
        Retype(dlg.FirstDwEdit()->Edit(), QStringLiteral("10"));
        // The last data word is derived, not typed: first word 10 with 7 digits shows 11.
        QCOMPARE(dlg.LastDwEdit()->text(), QStringLiteral("11"));
        Shot(&dlg, QStringLiteral("prot-179-variablenfeld"));
        dlg.TypeButton(1)->click();
        dlg.DualButton()->click();
        // Dual output limits the digits to 1 to 9, so 10 is refused with that range.
        QCOMPARE(dlg.DigitsHigh(), 9);
        QVERIFY(dlg.DecimalsEdit()->Edit()->text().isEmpty());
        // Replaced in one go: emptying the box would empty the data-word boxes as well.
        dlg.DigitsEdit()->Edit()->setText(QStringLiteral("10"));
        QCOMPARE(dlg.DbEdit()->Edit()->text(), QStringLiteral("20"));
        dlg.accept();
        QCOMPARE(ScriptedUi().m_texts.back(), QStringLiteral("Geben Sie bitte eine ganze Zahl zwischen 1 und 9 ein."));
        dlg.DigitsEdit()->Edit()->setText(QStringLiteral("5"));
        Retype(dlg.ColumnEdit()->Edit(), QStringLiteral("12"));
        dlg.accept();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(field.m_kind, uint8_t(PVK_OUTPUT));
        QCOMPARE(field.m_dataType, uint8_t(PVT_BETRAG));
        QVERIFY(field.m_attributes.dual);
        QCOMPARE(field.m_digits, 5);
        QCOMPARE(field.m_db, uint8_t(20));
        QCOMPARE(field.m_column, 12);
    }

    void headerDialogCaption()
    {
        CProtokollListe* list = NewList(1);
        CProtokollKopfFuss footer(list, NT_PROT_FOOTER);
        CKopfFussDlg dlg(footer);
        dlg.show();
        Shot(&dlg, QStringLiteral("prot-171-fuss"));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Protokoll-Fuß Projektierung"));
        // The column 133 is refused and keeps the dialog open; column 5 is accepted.
        dlg.TextEdit()->SetText(QStringLiteral("Seite @005"));
        Retype(dlg.ColumnEdit()->Edit(), QStringLiteral("133"));
        dlg.accept();
        QVERIFY(dlg.isVisible());
        Retype(dlg.ColumnEdit()->Edit(), QStringLiteral("5"));
        dlg.accept();
        QCOMPARE(footer.m_text, std::string("Seite @005"));
        QCOMPARE(footer.m_firstColumn, 5);
    }

    // The heading dialog adds the line offset between the column and the
    // text, in the tab order too; an offset the line cannot hold is refused.
    void headingDialogOffset()
    {
        CProtokollListe* list = NewList(1);
        CUeberschrift heading(list, NT_PROT_MELDE_HEADING);
        CUeberschriftDlg dlg(heading);
        dlg.show();
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Meldeprotokoll-Überschrift"));
        QCOMPARE(dlg.OffsetEdit()->nextInFocusChain(), static_cast<QWidget*>(dlg.TextEdit()));
        QCOMPARE(dlg.Control(protctl::LineOffset), static_cast<QWidget*>(dlg.OffsetEdit()));
        QCOMPARE(dlg.Control(protctl::HeadingText), static_cast<QWidget*>(dlg.TextEdit()));
        QCOMPARE(dlg.Control(protctl::HeaderText), static_cast<QWidget*>(nullptr));
        dlg.TextEdit()->SetText(QStringLiteral("Meldungen"));
        Retype(dlg.ColumnEdit()->Edit(), QStringLiteral("4"));
        // 256 is refused and 3 is taken.
        Retype(dlg.OffsetEdit(), QStringLiteral("256"));
        dlg.accept();
        QVERIFY(dlg.isVisible());
        Retype(dlg.OffsetEdit(), QStringLiteral("3"));
        dlg.accept();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(heading.m_text, std::string("Meldungen"));
        QCOMPARE(heading.m_firstColumn, 4);
        QCOMPARE(int(heading.m_lineOffset), 3);
    }

    // New lines through the list view's command: a V2.x list gains its
    // organisation line with the header, the V-field line gets two fields,
    // and the saved list shows the same rows when opened again.
    void newLinesSavedAndReopened()
    {
        // Registers the node command handlers, so FindNewHandler can find the "new" commands of
        // the list and of the V-field line.
        RegisterUiHandlers();
        CProtokollListe* list = NewList(1);
        // The list is set to compatibility 1 before the new lines are added; the organisation line
        // is checked right after the header is made.
        list->m_compatibility = 1;
        const NodeCommandHandler* newLine = FindNewHandler(NT_PROTOKOLL_LISTE);
        QVERIFY(newLine);
        auto choose = [](int index) {
            return [index](QWidget* w) {
                auto* dlg = qobject_cast<CZeilenTypDlg*>(w);
                QVERIFY(dlg);
                dlg->Button(index)->click();
                dlg->accept();
            };
        };
        // The steps are queued before the handler is called, because the handler blocks in each
        // dialog's exec. Choice 3 leads to the header dialog.
        OnModalDialogs({choose(3), [](QWidget* w) {
                            auto* dlg = qobject_cast<CKopfFussDlg*>(w);
                            QVERIFY(dlg);
                            dlg->TextEdit()->SetText(QStringLiteral("Kopf"));
                            dlg->accept();
                        }});
        (*newLine)({nullptr, list, {}});
        QVERIFY(list->HasLine(NT_PROT_HEADER));
        QVERIFY(list->HasLine(NT_PROT_ORGANISATION));
        // Choice 5 adds a separator, taken with its defaults.
        OnModalDialogs({choose(5), [](QWidget* w) { qobject_cast<QDialog*>(w)->accept(); }});
        (*newLine)({nullptr, list, {}});
        OnModalDialogs({choose(0), [](QWidget* w) {
                            auto* dlg = qobject_cast<CVFeldZeileDlg*>(w);
                            QVERIFY(dlg);
                            Retype(dlg->LineEdit()->Edit(), QStringLiteral("8"));
                            dlg->accept();
                        }});
        (*newLine)({nullptr, list, {}});
        auto* line = static_cast<CVFeldZeile*>(list->FindLine(NT_PROT_VFELD_LINE));
        QVERIFY(line);
        const NodeCommandHandler* newField = FindNewHandler(NT_PROT_VFELD_LINE);
        QVERIFY(newField);
        // The first field stays a comment field holding "Niveau". The second turns the comment off
        // and becomes a 4-digit value in DB 20 from data word 3, at column 10.
        OnModalDialogs({[](QWidget* w) {
            auto* dlg = qobject_cast<CProtokollVFeldDlg*>(w);
            dlg->CommentEdit()->SetText(QStringLiteral("Niveau"));
            dlg->accept();
        }});
        (*newField)({nullptr, line, {}});
        OnModalDialogs({[](QWidget* w) {
            auto* dlg = qobject_cast<CProtokollVFeldDlg*>(w);
            dlg->CommentBox()->click();
            dlg->TypeButton(2)->click();
            Retype(dlg->DigitsEdit()->Edit(), QStringLiteral("4"));
            Retype(dlg->DbEdit()->Edit(), QStringLiteral("20"));
            Retype(dlg->FirstDwEdit()->Edit(), QStringLiteral("3"));
            Retype(dlg->ColumnEdit()->Edit(), QStringLiteral("10"));
            dlg->accept();
        }});
        (*newField)({nullptr, line, {}});
        QCOMPARE(line->GetChildCount(), 2);
        QVERIFY(list->m_modified);
        CErrorInfo err;
        QVERIFY(list->Validate(err, 1));
        QVERIFY(list->Save());

        // A second project object reads the saved files from disk, so the rows checked below come
        // from the file and not from memory.
        CProjekt reopened(m_dir);
        reopened.Load();
        auto* again = static_cast<CProtokollListe*>(reopened.GetCategory(NT_CAT_PROTOKOLLE)->FindByBaseName("P@01"));
        QVERIFY(again);
        QVERIFY(again->Load());
        QStringList rows;
        for (CNode* c : again->m_children) rows << QString::fromStdString(c->GetColumnText(0) + "|" + c->GetColumnText(2) + "|" + c->GetColumnText(3));
        // Columns 0, 2 and 3 give kind, line number and content. The organisation line is expected
        // last, with the content that COrganisationszeile supplies.
        QCOMPARE(rows, (QStringList {QStringLiteral("PH||Kopf"), QStringLiteral("TZ|| "), QStringLiteral("VZ|8|Niveau   -VVVV"),
                                     QStringLiteral("OZ||") + QString::fromStdString(COrganisationszeile::Content())}));
    }

    // The demo's message log in the desktop: its rows, the rows of a V-field
    // line, and the system data list's sheet reached through "Eigenschaften".
    void protocolListInTheDesktop()
    {
        std::string failed;
        // The demo list is written through the test's own project. That project is dropped before
        // the main frame opens the directory afresh.
        QVERIFY(AddDemoProtocolList(*m_root, failed));
        m_root.reset();
        auto frame = std::make_unique<CMainFrame>();
        frame->resize(1100, 560);
        frame->show();
        QVERIFY(frame->OpenProject(m_dir));
        CProjekt* root = App().Project();
        CCategory* cat = root->GetCategory(NT_CAT_PROTOKOLLE);
        QVERIFY(OpenRow(*frame, root, cat));
        auto* list = static_cast<CProtokollListe*>(cat->FindByBaseName("P@01"));
        QVERIFY(list);
        CReportView* view = OpenRow(*frame, cat, list);
        QVERIFY(view);
        view->Doc()->Frame()->showMaximized();
        // Column 0 holds the line kinds and column 2 the line numbers, empty for lines without
        // one.
        QCOMPARE(RowTexts(view, 0), QStringList({"PH", "TZ", "VZ", "VZ", "MH", "PF", "OZ"}));
        QCOMPARE(RowTexts(view, 2), QStringList({"", "", "6", "7", "1", "", ""}));
        Shot(frame.get(), QStringLiteral("prot-list-view"));
        CReportView* lineView = OpenRow(*frame, list, list->GetChild(2));
        QVERIFY(lineView);
        lineView->Doc()->Frame()->showMaximized();
        QCOMPARE(RowTexts(lineView, 1), QStringList({"Kommentarfeld", "Ausgabefeld", "Kommentarfeld"}));
        Shot(frame.get(), QStringLiteral("prot-vfeld-line-view"));

        // Selecting the system data row and running "Eigenschaften" opens its sheet modally. The
        // zero-delay timer fires inside that exec, so it can check the sheet and close it.
        CNode* sdat = root->FindFixedList(NT_SYSDATA);
        QVERIFY(sdat);
        CReportView* rootView = ViewOf(root);
        frame->MdiArea()->setActiveSubWindow(rootView->Doc()->Frame());
        rootView->SelectRow(root->IndexOf(sdat));
        bool seen = false;
        QTimer::singleShot(0, [&seen] {
            auto* sheet = qobject_cast<CSdatPropertySheet*>(QApplication::activeModalWidget());
            QVERIFY(sheet);
            seen = true;
            sheet->reject();
        });
        frame->OnCommand(cmd::PROPERTIES);
        QVERIFY(seen);
    }
};

// Registers the class with the shared test main, which runs the slots in order with init and
// cleanup around each.
PX920_UI_TEST(ProtocolDialogsTest);
#include "ProtocolDialogsTest.moc"
