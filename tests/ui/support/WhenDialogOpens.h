#pragma once
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

// Runs f on the modal dialog of type Dialog that the next command opens
// (the command itself blocks in the dialog's event loop).
template <class Dialog>
void WhenDialogOpens(std::function<void(Dialog*)> f)
{
    QTimer::singleShot(0, [f] {
        auto* dlg = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        if (dlg) f(dlg);
    });
}
