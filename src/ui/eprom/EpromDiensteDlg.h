#pragma once
#include <QDialog>
#include <QPointer>

#include "eprom/EpromDienste.h"

class QProcess;
class QTimer;

// Dialog 169 "Eprom-Dienste": shown while the programmer tool runs. It
// looks at the process every 250 ms and closes itself when the tool has
// ended; "Abbrechen" closes it at once and leaves the tool running.
class CEpromDiensteDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPollMs = 250;

    CEpromDiensteDlg(QProcess& process, QWidget* parent = nullptr);

private:
    void Poll();

    QProcess& m_process;
    QTimer* m_timer;
};

// Starts the tool as a process of its own (inherited environment) and waits
// for it in dialog 169.
class CQtEpromToolRunner : public IEpromToolRunner {
public:
    explicit CQtEpromToolRunner(QWidget* parent) : m_parent(parent) {}
    EpromToolRun Run(const std::string& program, const std::vector<std::string>& arguments) override;

private:
    QPointer<QWidget> m_parent;
};
