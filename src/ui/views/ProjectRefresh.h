#pragma once
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <ctime>
#include <map>
#include <string>

class CProjekt;

// Keeps the open project in step with its directory. A change noticed by
// the file-system watcher (or F5) compares every list file with what the
// tree knows: new files get their node, the nodes of files that are gone
// leave the tree unless they are open, lists not in memory take their new
// name, length and date, and a list open in a window without unsaved
// changes is read again (its sub-windows are closed and reopened). A list
// with unsaved changes keeps them: the next save writes them over the file.
class CProjectRefresh : public QObject {
    Q_OBJECT
public:
    explicit CProjectRefresh(QObject* parent = nullptr);

    // Starts watching root's directory (null: stops) and remembers how its
    // files look now.
    void Attach(CProjekt* root);
    // Compares the directory with the tree now.
    void Refresh();
    QFileSystemWatcher& Watcher() { return m_watcher; }
    // How many refreshes ran (each after a change notice or by hand).
    int RefreshCount() const { return m_refreshes; }

private:
    struct Stamp {
        int64_t size = 0;
        std::time_t mtime = 0;
        std::time_t ctime = 0;
        bool operator==(const Stamp&) const = default;
    };
    std::map<std::string, Stamp> ReadStamps() const;
    void WatchFiles();

    CProjekt* m_root = nullptr;
    QFileSystemWatcher m_watcher;
    // Change notices come in bursts (a save renames a temporary file): one refresh per burst.
    QTimer m_delay;
    std::map<std::string, Stamp> m_seen;  // upper-case base name -> the file as last seen
    int m_refreshes = 0;
    bool m_refreshing = false;
};
