#pragma once
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <ctime>
#include <map>
#include <set>
#include <string>

#include "views/DirectoryWatch.h"

class CCategory;
class CProjekt;

// Keeps the open project in step with its directory. A change noticed by
// the directory's watch compares the files it names, F5 every list file,
// with what the tree knows: new files get their node, the nodes of files that are gone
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
    // Compares the files of these base names (upper case) with the tree:
    // what a change notice names.
    // entries: per base name the spellings the notices gave (may be empty).
    void RefreshNames(const std::map<std::string, std::set<std::string>>& entries);
    // Runs the refresh that the change notices received so far ask for now,
    // instead of when their burst is over.
    void FlushPending();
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
    // The base name of a file of the project's lists, or empty for other entries.
    std::string ListBaseOf(const std::string& fileName) const;
    void StartDelay();

    CProjekt* m_root = nullptr;
    // The directory's own watch, which names the entries that changed; the
    // file-system watcher stands in (with a look at everything) where the
    // system has no watch to spare.
    CDirectoryWatch m_watch;
    QFileSystemWatcher m_fallback;
    // Change notices come in bursts (a save renames a temporary file): one refresh per burst.
    QTimer m_delay;
    // Base names the notices of this burst named, with the entry names they came under.
    std::map<std::string, std::set<std::string>> m_pending;
    bool m_pendingAll = false;        // the burst needs a look at everything
    std::map<std::string, Stamp> m_seen;  // upper-case base name -> the file as last seen
    int m_refreshes = 0;
    bool m_refreshing = false;
};
