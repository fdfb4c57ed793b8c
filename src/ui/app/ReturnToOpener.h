#pragma once
#include <QObject>
#include <QPointer>

class QMdiSubWindow;

// Closing a window brings back the window it was opened from: a list
// window closed by the user activates the window it was opened in (the
// workspace's own choice would be the next window in creation order).
// Windows that go with the project, an undo step or a reload are destroyed
// without a close and leave the activation to whoever closes them.
class CReturnToOpener : public QObject {
public:
    // Watches window; opener is the window active as it opened (may be null).
    static void Watch(QMdiSubWindow* window, QMdiSubWindow* opener);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CReturnToOpener(QMdiSubWindow* window, QMdiSubWindow* opener);
    QPointer<QMdiSubWindow> m_window;
    QPointer<QMdiSubWindow> m_opener;
};
