#pragma once

#include <QString>

class QApplication;
class CMainFrame;

// Start-up and exit of the desktop program: directories, settings, the
// German translation of the standard buttons, the main window, and the
// settings written back at the end. Returns the exit code.
int RunDesktop(int argc, char** argv);

// The parts of start-up that the tests share: the application-wide seams
// (message boxes, clipboard), the translation and the display resources.
void InitDesktopServices(QApplication& app);

// A path the user gave on the command line, taken relative to the directory
// the program was started in (startDir) and made absolute.
QString PathFromCommandLine(const QString& startDir, const QString& path);
// Opens the project a shell request names ("--open FILE|DIR", FILE standing
// for its directory). A project that cannot be opened is reported in a
// message box and on standard error; false then.
bool OpenProjectFromCommandLine(CMainFrame& frame, const QString& startDir, const QString& path);
