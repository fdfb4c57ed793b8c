#pragma once
#include <QObject>

class QWidget;

// Widens every dialog whose title would not fit into its title bar: the
// window manager cuts a long title ("Protokollzeilen-Typauswahl") to a few
// letters on a dialog that its controls keep narrow. Installed once on the
// application; it acts as a dialog is shown.
class CTitleWidth : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    static void Install();
    // The width a window needs for its title, icon and title bar buttons.
    static int NeededWidth(const QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
