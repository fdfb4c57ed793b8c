// The where-used dialog "Löschen Kennung": its rows and columns, the keys,
// and deleting a text group that a picture names in a real project.
#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <fstream>
#include <functional>
#include <memory>

#include "app/Application.h"
#include "model/DocumentLink.h"
#include "pictures/Bearbeitungsfunktion.h"
#include "pictures/Bild.h"
#include "pictures/FensterListe.h"
#include "pictures/PicturesRegistration.h"
#include "pictures/SymbolListe.h"
#include "pictures/TextgruppenLink.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "support/TestMain.h"
#include "support/UiTestSupport.h"
#include "texts/Textgruppe.h"
#include "texts/Textliste.h"
#include "util/Strings.h"
#include "whereused/KennungLoeschenDlg.h"

namespace {
// Schedules `f` on a zero-delay timer, so it runs only once an event loop spins, such as the one
// inside a modal `exec()`. It must therefore be called before the call that opens the dialog. If
// the active modal widget is not a `Dialog`, `QVERIFY` returns from the lambda and `f` is never
// called.
template <class Dialog>
void WhenDialogOpens(std::function<void(Dialog*)> f)
{
    QTimer::singleShot(0, [f] {
        auto* dlg = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        f(dlg);
    });
}

// Joins the first four columns of each top-level item with "|", in list order. For example, a
// symbol row becomes "BAB1|Kesselhaus|Symbol 1|1".
QStringList RowTexts(QTreeWidget* list)
{
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = list->topLevelItem(i);
        rows << it->text(0) + "|" + it->text(1) + "|" + it->text(2) + "|" + it->text(3);
    }
    return rows;
}

// Writes the bytes verbatim in binary mode, with no check that the write succeeded.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
}  // namespace

class KennungLoeschenDlgTest : public QObject {
    Q_OBJECT

private slots:
    // This folder's tests work on real pictures, not the view tests' stand-in.
    void initTestCase() { RegisterPictureListKinds(); }

    void showsOneRowPerUseAndAnswersWithItsKeys()
    {
        // The third field picks the kind word shown in the "Bilder" column, the fourth is the
        // number after it, and the fifth fills "Funktion Nr.". So {"BAB2", "Pumpen", NT_GSYMBOL,
        // 4, 10} is expected as "BAB2|Pumpen|G-Symbol 4|10".
        const std::vector<CKennungVerwendung> usages = {
            {"BAB1", "Kesselhaus", NT_SYMBOL, 1, 1},
            {"BAB1", "Kesselhaus", NT_FENSTER, 2, 3},
            {"BAB2", "Pumpen", NT_GSYMBOL, 4, 10},
        };
        struct Case {
            Qt::Key key;
            int result;
        };
        // Each key gets a freshly built dialog, so the result from the previous case cannot carry
        // over.
        for (const Case c : {Case{Qt::Key_Return, QDialog::Accepted}, Case{Qt::Key_Escape, QDialog::Rejected}}) {
            // The title is given as an 8-bit string containing \xF6 and must come back as "ö" in
            // `windowTitle()`, so the dialog converts it.
            CKennungLoeschenDlg dlg(usages, "L\xF6schen Textgruppe TG01");
            QCOMPARE(dlg.windowTitle(), QStringLiteral("Löschen Textgruppe TG01"));
            QTreeWidget* list = dlg.List();
            QTreeWidgetItem* header = list->headerItem();
            QCOMPARE(QStringList({header->text(0), header->text(1), header->text(2), header->text(3)}),
                     QStringList({"Datei", "Bezeichnung", "Bilder", "Funktion Nr."}));
            // Column widths are multiples of the list font's average character width: 7, 30, 20
            // and 10.
            const int avg = list->fontMetrics().averageCharWidth();
            QCOMPARE(list->columnWidth(0), 7 * avg);
            QCOMPARE(list->columnWidth(1), 30 * avg);
            QCOMPARE(list->columnWidth(2), 20 * avg);
            QCOMPARE(list->columnWidth(3), 10 * avg);
            QCOMPARE(RowTexts(list), QStringList({"BAB1|Kesselhaus|Symbol 1|1", "BAB1|Kesselhaus|Fenster 2|3",
                                                  "BAB2|Pumpen|G-Symbol 4|10"}));
            bool textShown = false;
            // The question text has no accessor, so every child label is scanned for it.
            for (QLabel* l : dlg.findChildren<QLabel*>())
                textShown |= l->text() ==
                             QStringLiteral("Diese Listenkennung wird in einigen Prozessbildern verwendet, soll sie "
                                            "trotzdem gelöscht werden?");
            QVERIFY(textShown);
            dlg.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dlg));
            // The key goes to whichever widget holds focus, falling back to the dialog itself when
            // none does.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &dlg, c.key);
            // `result()` is set by accept or reject even though the dialog was shown without
            // `exec()`.
            QCOMPARE(dlg.result(), c.result);
        }
    }

    // A project with text group TG01 whose text list L01 a window of BAB1
    // links: deleting the group shows the dialog; Abbrechen keeps it, OK deletes it.
    void deletingAGroupThatAPictureNamesAsksWithTheDialog()
    {
        QTemporaryDir tmp;
        const std::string dir = tmp.path().toStdString() + "/";
        WriteBytes(dir + "SDAT.920", {1, 8, 0, 5, 'D', 'e', 'm', 'o'});
        {
            CProjekt root(dir);
            root.Load();
            CCategory* groups = root.GetCategory(NT_CAT_TEXTGRUPPEN);
            // The identifier is G01 but the file base name is TG01; the dialog title and
            // `FindByBaseName` both use the base name.
            CTextgruppe* g = CTextgruppe::CreateNew(groups, root.GetExtension());
            g->m_identifier = "G01";
            g->m_name = PadRight("Meldungen", 32);
            g->m_fileName = "TG01." + root.GetExtension();
            groups->AddChild(g);
            auto* l = new CTextliste(g);
            l->m_identifier = "L01";
            l->m_db = 1;
            l->m_name = PadRight("Liste", 32);
            g->AddChild(l);
            QVERIFY(g->Save());

            CCategory* pictures = root.GetCategory(NT_CAT_BILDER);
            CBild* b = CBild::CreateNew(pictures, root.GetExtension());
            b->m_identifier = "AB1";
            b->m_name = PadRight("Kesselhaus", 32);
            b->m_fileName = "BAB1." + root.GetExtension();
            pictures->AddChild(b);
            auto* w = new CFenster(b->Fenster());
            b->Fenster()->AddChild(w);
            // The link names the group and list by identifier, which is how the delete search
            // finds this window.
            auto* link = new CTextgruppenLink(w);
            link->m_textGroup = "G01";
            link->m_textList = "L01";
            w->AddChild(link);
            w->ChildChanged(nullptr);
            QVERIFY(b->Save());
        }
        // Cancel runs first so the group file still exists for the OK pass; each pass loads a new
        // project from disk.
        for (bool ok : {false, true}) {
            CProjekt root(dir);
            root.Load();
            CCategory* groups = root.GetCategory(NT_CAT_TEXTGRUPPEN);
            QStringList rows;
            QString title;
            // Registered before `DeleteChild`, which opens the dialog modally and returns only
            // after the key closes it.
            WhenDialogOpens<CKennungLoeschenDlg>([&rows, &title, ok](CKennungLoeschenDlg* dlg) {
                rows = RowTexts(dlg->List());
                title = dlg->windowTitle();
                QTest::keyClick(dlg, ok ? Qt::Key_Return : Qt::Key_Escape);
            });
            // `DeleteChild` returns 1 when OK deletes the group and 0 when Escape cancels.
            QCOMPARE(groups->DeleteChild(groups->FindByBaseName("TG01")), ok ? 1 : 0);
            QCOMPARE(title, QStringLiteral("Löschen Textgruppe TG01"));
            // The single window of BAB1 is reported as "Fenster 1" with function number 1.
            QCOMPARE(rows, QStringList({"BAB1|Kesselhaus|Fenster 1|1"}));
            // The group file is removed only in the OK pass.
            QCOMPARE(QFileInfo::exists(QString::fromStdString(dir + "TG01.920")), !ok);
            // After the search, the picture list must not be left marked as loaded.
            QVERIFY(!static_cast<CFileList*>(root.GetCategory(NT_CAT_BILDER)->GetChild(0))->m_loaded);
        }
    }

    // Saves a screenshot only when `PX920_SCREENSHOT_DIR` is set; otherwise the test just checks
    // that the dialog is exposed.
    void looksRight()
    {
        const std::vector<CKennungVerwendung> usages = {
            {"BAB1", "Kesselhaus", NT_SYMBOL, 1, 1},
            {"BAB1", "Kesselhaus", NT_FENSTER, 2, 3},
        };
        CKennungLoeschenDlg dlg(usages, "Textgruppen TG01 umbenennen");
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        const QString out = qEnvironmentVariable("PX920_SCREENSHOT_DIR");
        if (!out.isEmpty()) QVERIFY(dlg.grab().save(out + "/kennung_loeschen.png"));
    }
};

PX920_UI_TEST(KennungLoeschenDlgTest);
#include "KennungLoeschenDlgTest.moc"
