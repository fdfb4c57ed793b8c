#pragma once
#include <QObject>
#include <QSocketNotifier>
#include <memory>
#include <string>
#include <vector>

// Tells which entries of one directory were created, written, removed or
// renamed, by name, so that a watcher of a large project looks at those
// files only. One watch covers the whole directory however many files it
// holds.
class CDirectoryWatch : public QObject {
    Q_OBJECT
public:
    explicit CDirectoryWatch(QObject* parent = nullptr);
    ~CDirectoryWatch() override;

    // Watches dir (empty: stops). False when the system cannot watch it.
    bool Watch(const std::string& dir);

signals:
    // Entries of the directory (names without the path) that changed.
    void EntriesChanged(const std::vector<std::string>& names);
    // Changes were lost (the system's queue ran over) or the directory
    // itself was removed or moved: only a look at everything is right.
    void Lost();

private:
    void ReadEvents();
    void Stop();

    int m_fd = -1;
    int m_watch = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
};
