/*
 * Watches one sub-window with an event filter. When that window is closed while active, a
 * zero-delay timer looks again after the close has settled, and activates the opener if the window
 * is gone or hidden.
 */
#include "app/ReturnToOpener.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

// The filter is a child of the watched window, so it is destroyed along with it.
CReturnToOpener::CReturnToOpener(QMdiSubWindow* window, QMdiSubWindow* opener)
    : QObject(window), m_window(window), m_opener(opener)
{
    window->installEventFilter(this);
}

void CReturnToOpener::Watch(QMdiSubWindow* window, QMdiSubWindow* opener)
{
    // Nothing is watched when there is no opener or the window opened itself.
    if (!window || !opener || opener == window) return;
    new CReturnToOpener(window, opener);
}

bool CReturnToOpener::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Close || watched != m_window) return QObject::eventFilter(watched, event);
    QMdiArea* mdi = m_window->mdiArea();
    // Closing a window that is not active leaves the activation as it is.
    if (!mdi || mdi->activeSubWindow() != m_window) return QObject::eventFilter(watched, event);
    // The window may still refuse to close (unsaved changes kept): look once
    // the close is done and the workspace has activated its own choice.
    QPointer<QMdiSubWindow> window = m_window;
    QPointer<QMdiSubWindow> opener = m_opener;
    QPointer<QMdiArea> area = mdi;
    QTimer::singleShot(0, mdi, [window, opener, area] {
        bool closed = window.isNull() || !window->isVisible();
        if (!closed || !opener || !area || !opener->isVisible()) return;
        // The opener is only activated if it still belongs to this workspace.
        if (!area->subWindowList().contains(opener.data())) return;
        if (opener->isMinimized()) opener->showNormal();
        area->setActiveSubWindow(opener);
    });
    return QObject::eventFilter(watched, event);
}
