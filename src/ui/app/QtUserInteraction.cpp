/*
 * Converts texts between display bytes and QString, picks the owner of each message box, and shows
 * the boxes. MessageBox and MessageBoxUtf8 differ only in how the text arrives and both end in
 * Show. Show turns the style bits into a Qt icon and button set and turns the pressed button back
 * into an ID answer.
 */
#include "app/QtUserInteraction.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include "app/Application.h"
#include "util/Charset.h"
#include "util/StringTable.h"

QString FromDisplay(const std::string& bytes)
{
    // The code page is chosen by App().IsCyrillic() at each call, so a switch of character set
    // applies from the next text on.
    return QString::fromStdString(DisplayToUtf8(bytes, App().IsCyrillic()));
}

std::string ToDisplay(const QString& text) { return Utf8ToDisplay(text.toStdString(), App().IsCyrillic()); }

// String-table texts are always converted from Windows-1252, whatever the current character set
// is.
QString LoadQString(int id) { return QString::fromStdString(Cp1252ToUtf8(LoadString(id))); }

QWidget* DialogParent()
{
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    if (QWidget* w = QApplication::activeWindow()) return w;
    // The main window is matched by class name, so it is found even when no window of the program
    // is active; with none at all the box opens without a parent.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("CMainFrame")) return w;
    return nullptr;
}

int CQtUserInteraction::MessageBox(const std::string& text, unsigned style) { return Show(FromDisplay(text), style); }

int CQtUserInteraction::MessageBoxUtf8(const std::string& utf8, unsigned style)
{
    return Show(QString::fromStdString(utf8), style);
}

int CQtUserInteraction::Show(const QString& text, unsigned style)
{
    QMessageBox box(DialogParent());
    box.setWindowTitle(QStringLiteral("PX920Win"));
    box.setText(text);
    // Only the icon bits are compared; any value not listed shows no icon.
    switch (style & mb::ICONMASK) {
    case mb::ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case mb::ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case mb::ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case mb::ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    // Any button type not listed, OK included, gets a single OK button.
    switch (style & mb::TYPEMASK) {
    case mb::OKCANCEL:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case mb::YESNOCANCEL:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case mb::YESNO:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    default:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::Cancel: return IDCANCEL;
    default:
        // Closing a box with the window's close button: the escape answer.
        if ((style & mb::TYPEMASK) == mb::YESNO) return IDNO;
        // For example, a Yes/No/Cancel box closed this way answers IDCANCEL, and an OK box answers
        // IDOK.
        return (style & mb::TYPEMASK) == mb::OK ? IDOK : IDCANCEL;
    }
}
