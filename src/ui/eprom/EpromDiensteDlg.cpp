/*
 * Runs the EPROM programmer tool as a child process and keeps a modal wait dialog open while it
 * runs. CQtEpromToolRunner::Run starts the process, then execs CEpromDiensteDlg, whose timer polls
 * the process state and accepts the dialog once the process has stopped. After the dialog returns,
 * Run tells a finished or crashed tool from a cancelled wait by whether the process still runs,
 * and that also decides who deletes the process object.
 */
#include "eprom/EpromDiensteDlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

CEpromDiensteDlg::CEpromDiensteDlg(QProcess& process, QWidget* parent)
    : QDialog(parent), m_process(process), m_timer(new QTimer(this))
{
    setWindowTitle(QStringLiteral("Eprom-Dienste"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("Eprom-Dienste aktiv..."), this);
    text->setMinimumWidth(220);
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons, 0, Qt::AlignCenter);
    // The timer starts in the constructor, but its ticks only arrive inside exec(), so a tool that
    // ended early is noticed at the first tick.
    m_timer->setInterval(kPollMs);
    connect(m_timer, &QTimer::timeout, this, &CEpromDiensteDlg::Poll);
    m_timer->start();
}

void CEpromDiensteDlg::Poll()
{
    if (m_process.state() == QProcess::NotRunning) {
        m_timer->stop();
        accept();
    }
}

EpromToolRun CQtEpromToolRunner::Run(const std::string& program, const std::vector<std::string>& arguments)
{
    QStringList args;
    for (const std::string& a : arguments) args << QString::fromStdString(a);
    // Owned by the application while it runs: "Abbrechen" must not end the tool.
    auto* process = new QProcess(qApp);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start(QString::fromStdString(program), args);
    EpromToolRun run;
    // A start that fails or takes longer than 5000 ms returns run with its default status and
    // shows no dialog.
    if (!process->waitForStarted(5000)) {
        delete process;
        return run;  // NotStarted
    }
    CEpromDiensteDlg wait(*process, m_parent);
    wait.exec();
    // Still running here means "Abbrechen" rejected the dialog; the process then deletes itself
    // through deleteLater once it emits finished.
    if (process->state() != QProcess::NotRunning) {
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        run.status = EpromToolRun::Cancelled;
        return run;
    }
    run.status = process->exitStatus() == QProcess::CrashExit ? EpromToolRun::Crashed : EpromToolRun::Finished;
    run.exitCode = process->exitCode();
    delete process;
    return run;
}
