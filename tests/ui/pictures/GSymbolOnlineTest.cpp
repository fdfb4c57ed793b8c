// A symbol and a G-symbol configured online against the module simulator:
// the symbol dialog sends begin, updates, positions and end; the G-symbol
// dialog sends nothing; each single symbol is sent on its own by its dialog,
// by paste and by delete; a selected G-symbol row sends the place of its
// first single symbol.
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

#include "OnlinePictureFixture.h"
#include "comm/Link.h"
#include "pictures/EinzelSymbolDlg.h"
#include "pictures/EinzelSymbolListe.h"
#include "pictures/GSymbol.h"
#include "pictures/GSymbolDlg.h"
#include "pictures/GSymbolListe.h"
#include "pictures/Symbol.h"
#include "pictures/SymbolDlg.h"
#include "pictures/SymbolListe.h"
#include "support/TestMain.h"
#include "support/UiTestSupport.h"
#include "support/WhenDialogOpens.h"
#include "transfer/DeviceSession.h"

namespace {
QLineEdit* Edit(CTextDialogBase* dlg, int control) { return qobject_cast<QLineEdit*>(dlg->Control(control)); }
}  // namespace

class GSymbolOnlineTest : public OnlinePictureFixture {
    Q_OBJECT

private slots:
    void init() { StartOnlineProject(); }
    void cleanup() { StopOnlineProject(); }

    void symbolAndGSymbolTelegrams()
    {
        CProjekt* root = App().Project();
        CCategory* cat = root->GetCategory(NT_CAT_BILDER);
        auto* picture = static_cast<CBild*>(cat->FindByBaseName("BONL"));
        QVERIFY(picture);
        QVERIFY(OpenRow(root, cat));
        QVERIFY(OpenRow(cat, picture));
        QCOMPARE(CDeviceSession::Current()->Link().State(), LinkState::Procedure);

        // A new symbol: begin, an update per look-changing field, positions
        // while typed, the end.
        CReportView* symbols = OpenRow(picture, picture->Symbole());
        QVERIFY(symbols);
        NewTelegrams();
        WhenDialogOpens<CSymbolDlg>([](CSymbolDlg* dlg) {
            Retype(dlg->SymbolNumberEdit()->Edit(), QStringLiteral("12"));
            Retype(qobject_cast<QLineEdit*>(dlg->Control(symctl::PosX)), QStringLiteral("30"));
            dlg->accept();
        });
        m_frame->OnCommand(cmd::NEW);
        ExpectTelegrams({
            "position x 1 y 1", "symbol 0 size 1x1 fg 0 bg 0",  // begin editing
            "end of editing", "symbol 1 size 1x1 fg 0 bg 0",   // "1" typed
            "end of editing", "symbol 12 size 1x1 fg 0 bg 0",  // "12"
            "position x 3 y 1", "position done",
            "position x 30 y 1", "position done",
            "end of editing", "position x 30 y 1", "symbol 12 size 1x1 fg 0 bg 0", "element done",  // end
            "position x 30 y 1",  // the new row selected
        });
        QCOMPARE(picture->Symbole()->GetChildCount(), 1);

        // Its properties erase it first; Cancel sends it back unchanged.
        WhenDialogOpens<CSymbolDlg>([](CSymbolDlg* dlg) { dlg->reject(); });
        m_frame->OnCommand(cmd::PROPERTIES);
        ExpectTelegrams({
            "position x 30 y 1", "symbol 12 size 1x1 fg 1 bg 1", "element done",  // erase: background colour
            "position x 30 y 1", "symbol 12 size 1x1 fg 0 bg 0",                  // begin
            "end of editing", "position x 30 y 1", "symbol 12 size 1x1 fg 0 bg 0", "element done",
        });

        // A new G-symbol: its dialog tells the module nothing; its row,
        // without single symbols, is at 0/0.
        CGSymbolListe* gsymbols = picture->GSymbole();
        CReportView* gview = OpenRow(picture, gsymbols);
        QVERIFY(gview);
        NewTelegrams();
        WhenDialogOpens<CGSymbolDlg>([](CGSymbolDlg* dlg) {
            dlg->ShiftBox()->click();
            dlg->accept();
        });
        m_frame->OnCommand(cmd::NEW);
        ExpectTelegrams({"position x 0 y 0"});
        CGSymbol* g = gsymbols->At(0);
        QVERIFY(g && g->m_shift);

        // Its single symbols, each sent by its own dialog.
        OpenRow(gsymbols, g);
        CReportView* singles = ViewOf(g->Singles());
        QVERIFY(singles);
        NewTelegrams();
        WhenDialogOpens<CEinzelSymbolDlg>([](CEinzelSymbolDlg* dlg) {
            dlg->AsciiRadio()->click();
            Retype(dlg->NumberEdit(), QStringLiteral("A"));
            Retype(Edit(dlg, singlectl::SizeY), QStringLiteral("2"));
            Retype(Edit(dlg, singlectl::PosX), QStringLiteral("10"));
            dlg->accept();
        });
        m_frame->OnCommand(cmd::NEW);
        ExpectTelegrams({
            "position x 1 y 1", "single symbol size 1x1 fg 0 bg 0 pattern 0",  // begin editing
            "end of editing", "single symbol size 1x1 fg 0 bg 0 character 0",  // kind "ASCII", the box holds "0"
            "end of editing", "single symbol size 1x1 fg 0 bg 0 character ?",  // emptied: character 0
            "end of editing", "single symbol size 1x1 fg 0 bg 0 character A",
            "end of editing", "single symbol size 1x2 fg 0 bg 0 character A",  // Größe Y (none while empty)
            "position x 1 y 1", "position done",
            "position x 10 y 1", "position done",
            "end of editing", "position x 10 y 1", "single symbol size 1x2 fg 0 bg 0 character A", "element done",
            "position x 10 y 1",  // the new row selected
        });
        WhenDialogOpens<CEinzelSymbolDlg>([](CEinzelSymbolDlg* dlg) {
            Retype(dlg->NumberEdit(), QStringLiteral("5"));
            Retype(Edit(dlg, singlectl::PosX), QStringLiteral("18"));
            dlg->accept();
        });
        m_frame->OnCommand(cmd::NEW);
        QStringList second = NewTelegrams();
        QCOMPARE(second.mid(second.size() - 5),
                 QStringList({"end of editing", "position x 18 y 1", "single symbol size 1x1 fg 0 bg 0 pattern 5",
                              "element done", "position x 18 y 1"}));
        QCOMPARE(g->Singles()->GetChildCount(), 2);

        // Properties of the first: erased, begun, Cancel ends it unchanged.
        Select(singles, 0);
        ExpectTelegrams({"position x 10 y 1"});
        WhenDialogOpens<CEinzelSymbolDlg>([](CEinzelSymbolDlg* dlg) {
            QCOMPARE(dlg->NumberEdit()->text(), QStringLiteral("A"));
            dlg->reject();
        });
        m_frame->OnCommand(cmd::PROPERTIES);
        ExpectTelegrams({
            "position x 10 y 1", "single symbol size 1x2 fg 1 bg 1 character A", "element done",
            "position x 10 y 1", "single symbol size 1x2 fg 0 bg 0 character A",
            "end of editing", "position x 10 y 1", "single symbol size 1x2 fg 0 bg 0 character A", "element done",
        });

        // The G-symbol's row is where its first single symbol is; its dialog
        // still sends nothing.
        Select(gview, 0);
        ExpectTelegrams({"position x 10 y 1"});
        WhenDialogOpens<CGSymbolDlg>([](CGSymbolDlg* dlg) {
            dlg->ExchangeBox()->click();
            dlg->accept();
        });
        m_frame->OnCommand(cmd::PROPERTIES);
        ExpectTelegrams({});
        QVERIFY(g->m_exchange);

        // A pasted G-symbol is sent as its single symbols, each as new;
        // then the refreshed rows send the selected one's place.
        m_frame->OnCommand(cmd::COPY);
        m_frame->OnCommand(cmd::PASTE);
        QCOMPARE(gsymbols->GetChildCount(), 2);
        QStringList pasted = NewTelegrams();
        QCOMPARE(pasted.mid(0, 6), QStringList({
                                       "position x 10 y 1", "single symbol size 1x2 fg 0 bg 0 character A", "element done",
                                       "position x 18 y 1", "single symbol size 1x1 fg 0 bg 0 pattern 5", "element done",
                                   }));
        QVERIFY(pasted.size() > 6);
        for (const QString& t : pasted.mid(6)) QCOMPARE(t, QStringLiteral("position x 10 y 1"));

        // Deleting it erases each of its single symbols.
        ScriptedUi().m_default = IDOK;
        Select(gview, 1);
        NewTelegrams();
        m_frame->OnCommand(cmd::DELETE_);
        ExpectTelegrams({
            "position x 10 y 1", "single symbol size 1x2 fg 1 bg 1 character A", "element done",
            "position x 18 y 1", "single symbol size 1x1 fg 1 bg 1 pattern 5", "element done",
        });
        QCOMPARE(gsymbols->GetChildCount(), 1);
    }
};

PX920_UI_TEST(GSymbolOnlineTest);
#include "GSymbolOnlineTest.moc"
