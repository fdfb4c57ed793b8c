/*
 * Maps dialogs to anchors in the HTML manual and opens the manual at that anchor when F1 is
 * pressed in a dialog. An application-wide event filter catches the key and finds the dialog
 * window of the widget that got it. It takes the anchor from a static class-name table by walking
 * the meta-object chain. The desktop opener is tried first; when it is missing or fails, the
 * program's own help window opens as a child of the dialog.
 */
#include "app/DialogHelp.h"
#include <iterator>
#include <QDesktopServices>
#include <QDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMetaObject>
#include <QStandardPaths>
#include <QTextBrowser>
#include "app/Application.h"
#include "app/HelpWindow.h"
#include "util/ErrorInfo.h"

namespace {
// Dialog class or object name → anchor in the manual. Base classes are found
// by walking up, so a table row for a base class covers its dialogs.
const DialogHelpTopic kTopics[] = {
    {"CNewProjectDialog", "neuesprojekt"},
    {"COpenProjectDialog", "projektoeffnen"},
    {"CConfigSheet", "konfig"},
    {"CNewListDialog", "befehle"},
    {"CSearchDialog", "suchen-dialog"},
    {"CReplaceDialog", "befehle"},
    {"CPageSetupDlg", "drucker"},
    {"CTextgruppeDlg", "textgruppen"},
    {"CTextlisteDlg", "meldetexte"},
    {"CMeldetextDlg", "meldetexte"},
    {"CStandardTextDlg", "standardtext"},
    {"CSchrittkettenGruppeDlg", "schrittketten"},
    {"CSchrittkettenListeDlg", "schrittketten"},
    {"CSchrittkettenTextDlg", "schrittketten"},
    {"CBildDlg", "bild"},
    {"CVFeldTypDlg", "vfeld"},
    {"CVFeldDlg", "vfeld"},
    {"CSymbolDlg", "symbol"},
    {"CBalkenDlg", "balken"},
    {"CFarbzonenDlg", "farbzonen"},
    {"CFensterDlg", "bildfenster"},
    {"CSelectTextDlg", "verknuepfung"},
    {"CWorkFunctionDlg", "bearbeitungsfunktion"},
    {"CGSymbolDlg", "gsymbol"},
    {"CEinzelSymbolDlg", "einzelsymbol"},
    {"CProtokollListeDlg", "protokoll"},
    {"CZeilenTypDlg", "zeilentypen"},
    {"CKopfFussDlg", "prot-kopf"},
    {"CUeberschriftDlg", "prot-kopf"},
    {"CTrennzeileDlg", "prot-trenn"},
    {"CVFeldZeileDlg", "prot-vzeile"},
    {"CProtokollVFeldDlg", "prot-vzeile"},
    {"CSdatPropertySheet", "sdat"},
    {"CAnwenderSymbolDlg", "symboleditor"},
    {"CVerbundDlg", "verbund"},
    {"CEpromDlg", "eprom"},
    {"CEpromDiensteDlg", "eprom"},
    {"CKaertchenInhaltDlg", "eprom"},
    {"CTransferDialog", "modul"},
    {"CBetriebstastaturDlg", "betriebstastatur"},
    {"CModuleComparisonDialog", "vergleichen"},
};

// A linear search by C-string comparison; an empty QString means the name has no row.
QString Lookup(const char* name)
{
    for (const DialogHelpTopic& t : kTopics)
        if (qstrcmp(t.dialog, name) == 0) return QString::fromLatin1(t.anchor);
    return {};
}
}  // namespace

CDialogHelp::CDialogHelp(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("CDialogHelp"));
    // The default opener; tests replace m_openUrl.
    m_openUrl = [](const QUrl& url) {
        // Without the desktop's opener Qt would report success yet show nothing.
        if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty()) return false;
        return QDesktopServices::openUrl(url);
    };
}

const DialogHelpTopic* CDialogHelp::Topics(size_t& count)
{
    count = std::size(kTopics);
    return kTopics;
}

QString CDialogHelp::AnchorFor(const QObject* dialog)
{
    if (!dialog) return {};
    // The most-derived class is tried first, so a row for a dialog wins over the row of its base
    // class. The object name is tried only when no class matches.
    for (const QMetaObject* mo = dialog->metaObject(); mo; mo = mo->superClass()) {
        QString anchor = Lookup(mo->className());
        if (!anchor.isEmpty()) return anchor;
    }
    return Lookup(dialog->objectName().toUtf8().constData());
}

QUrl CDialogHelp::ChapterUrl(const QString& anchor)
{
    QUrl url = QUrl::fromLocalFile(QString::fromStdString(App().HelpDir() + App().Settings().helpFileName));
    // An empty anchor gives the URL without a fragment, which is the start of the manual.
    if (!anchor.isEmpty()) url.setFragment(anchor);
    return url;
}

bool CDialogHelp::OpenChapter(const QString& anchor, QWidget* owner)
{
    QUrl url = ChapterUrl(anchor);
    QString path = url.toLocalFile();
    // A missing file is reported before any opener is tried.
    if (!QFileInfo(path).isFile()) {
        CErrorInfo err;
        err.Set(62043, path.toStdString(), 0);
        err.Report(App().Ui());
        return false;
    }
    if (m_openUrl && m_openUrl(url)) return true;
    // No browser: the manual's own window, at the chapter.
    auto* help = new CHelpWindow(owner);
    // The window deletes itself when closed, so nothing else has to hold it.
    help->setAttribute(Qt::WA_DeleteOnClose);
    // A file the window cannot show deletes the window at once and reports the same error as a
    // missing file.
    if (!help->Open(path)) {
        delete help;
        CErrorInfo err;
        err.Set(62043, path.toStdString(), 0);
        err.Report(App().Ui());
        return false;
    }
    help->show();
    help->raise();
    help->activateWindow();
    // Scrolled once shown: before, the browser has no size to scroll within.
    if (!anchor.isEmpty()) help->Browser()->scrollToAnchor(anchor);
    return true;
}

bool CDialogHelp::eventFilter(QObject* watched, QEvent* event)
{
    // Installed on the application, the filter sees the key presses of every object. Returning
    // false passes them on unchanged.
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!key->matches(QKeySequence::HelpContents)) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    auto* dialog = qobject_cast<QDialog*>(widget->window());
    // Outside a dialog F1 is not taken here, so the main window's own F1 action handles it.
    if (!dialog) return false;
    OpenChapter(AnchorFor(dialog), dialog);
    // The key is consumed, so no other handler acts on it as well.
    return true;
}
