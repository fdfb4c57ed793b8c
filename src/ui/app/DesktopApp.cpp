/*
 * Starts the desktop program. It sets up the Qt application, reads the settings from the
 * executable's directory, installs the message-box and clipboard services and the German button
 * texts, and shows the main window. At exit it writes the settings back. A shell may pass --open
 * with a file or directory; the path is resolved against the user's starting directory and opened
 * as a project, and a failure is reported on stderr and in a message box.
 */
#include "app/DesktopApp.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/Application.h"
#include "app/MainFrame.h"
#include "app/QtClipboard.h"
#include "app/QtUserInteraction.h"
#include "app/Resources.h"
#include "app/TitleWidth.h"
#include "project/ListKinds.h"
#include "project/Projekt.h"
#include "util/UserInteraction.h"
#include "util/FileSystem.h"
#include "views/NodeCommands.h"

void InitDesktopServices(QApplication& app)
{
    // Function-local statics live until the program ends, so the pointers handed to App() stay
    // valid; RunDesktop clears them again at exit.
    static CQtUserInteraction ui;
    static CQtClipboard clipboard;
    App().SetUi(&ui);
    App().SetClipboard(&clipboard);
    // "Ja", "Nein", "Abbrechen": the German texts of Qt's standard buttons.
    auto* translator = new QTranslator(&app);
    // A missing translation file is skipped, and the buttons keep Qt's own texts.
    if (translator->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    RegisterBuiltInListKinds();
    RegisterUiHandlers();
    res::Init();
    CTitleWidth::Install();
}

QString PathFromCommandLine(const QString& startDir, const QString& path)
{
    // For example, startDir /home/u with path ../x/p gives /home/x/p. An absolute path ignores
    // startDir.
    return QDir::cleanPath(QDir(startDir).absoluteFilePath(path));
}

bool OpenProjectFromCommandLine(CMainFrame& frame, const QString& startDir, const QString& path)
{
    QString target = PathFromCommandLine(startDir, path);
    QFileInfo info(target);
    // A file stands for the directory it lies in. wanted carries the trailing slash that
    // GetDirectory is compared with.
    QString dir = info.isDir() ? target : info.absolutePath();
    std::string wanted = fsx::WithSlash(dir.toStdString());
    // The trailing slash makes OpenDocumentFile, which cuts at the last '/', take the whole
    // directory.
    if (info.isDir()) target += QStringLiteral("/");
    frame.OpenDocumentFile(target.toStdString());
    CProjekt* root = App().Project();
    // Success is judged by the directory of the project that is now open, since OpenDocumentFile
    // returns nothing.
    if (root && root->GetDirectory() == wanted) return true;
    QString reason = info.exists() ? QStringLiteral("Das Verzeichnis enthält kein PX920-Projekt (keine Systemdatenliste).")
                                   : QStringLiteral("Die Datei oder das Verzeichnis gibt es nicht.");
    QString message = QStringLiteral("Das Projekt \"%1\" kann nicht geöffnet werden.\n%2").arg(target, reason);
    std::fprintf(stderr, "px920win: %s\n", message.toLocal8Bit().constData());
    App().Ui().MessageBoxUtf8(message.toStdString(), mb::OK | mb::ICONERROR);
    return false;
}

int RunDesktop(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PX920Win"));
    QApplication::setDesktopFileName(QStringLiteral("px920win"));
    // List dates follow the user's locale ("%c").
    std::setlocale(LC_TIME, "");

    // Paths on the command line are the user's, relative to where the
    // program was started; the program then works in its own directory.
    const QString startDir = QDir::currentPath();
    std::string exeDir = fsx::WithSlash(QCoreApplication::applicationDirPath().toStdString());
    App().SetExecutableDir(exeDir);
    // The working directory changes only after startDir was taken, so command-line paths still
    // resolve against where the user started.
    QDir::setCurrent(QString::fromStdString(exeDir));
    App().Settings().Read(DefaultSettingsPath(exeDir));

    InitDesktopServices(app);

    auto frame = std::make_unique<CMainFrame>();
    frame->showMaximized();

    // A project handed over by the shell ("--open FILE|DIR"). A bare file
    // name on the command line opens nothing, as it always did.
    QStringList args = QCoreApplication::arguments();
    // The test i + 1 < size makes sure a value follows the option, and the break makes only the
    // first --open count.
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--open")) {
            OpenProjectFromCommandLine(*frame, startDir, args[i + 1]);
            break;
        }
    }

    int rc = app.exec();
    // The frame goes first, and its destructor closes the project. Only then are the settings
    // written and the services unset.
    frame.reset();
    App().Settings().WriteAtExit(App().m_nameChanged);
    App().SetUi(nullptr);
    App().SetClipboard(nullptr);
    return rc;
}
