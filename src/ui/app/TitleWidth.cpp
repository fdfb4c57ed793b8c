#include "app/TitleWidth.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>

namespace {
// Beside the title: the window icon, the close (and help) button and the
// margins of the title bar.
constexpr int kTitleBarChrome = 110;
// Title bars commonly draw in a bold or slightly larger font than the dialog's.
constexpr double kTitleFontAllowance = 1.15;
}  // namespace

void CTitleWidth::Install()
{
    static CTitleWidth* filter = nullptr;
    if (filter || !qApp) return;
    filter = new CTitleWidth(qApp);
    qApp->installEventFilter(filter);
}

int CTitleWidth::NeededWidth(const QWidget& window)
{
    QFont font = window.font();
    font.setBold(true);
    int text = QFontMetrics(font).horizontalAdvance(window.windowTitle());
    return static_cast<int>(text * kTitleFontAllowance) + kTitleBarChrome;
}

bool CTitleWidth::eventFilter(QObject* watched, QEvent* event)
{
    // The show event comes before the window is mapped: the window manager
    // gets the wider size at once.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog && dialog->isWindow() && !dialog->windowTitle().isEmpty()) {
            int needed = std::min(NeededWidth(*dialog), dialog->maximumWidth());
            if (dialog->width() < needed) dialog->resize(needed, dialog->height());
        }
    }
    return QObject::eventFilter(watched, event);
}
