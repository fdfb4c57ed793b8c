#include "views/ProjectRefresh.h"

#include <QApplication>
#include <QStringList>
#include <set>

#include "model/Node.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "transfer/TransferLists.h"
#include "util/FileSystem.h"
#include "util/Strings.h"
#include "views/ReportDoc.h"

namespace {
// Bursts of notices within this time make one refresh.
constexpr int kRefreshDelayMs = 250;

std::string BaseOf(const std::string& fileName)
{
    size_t dot = fileName.find('.');
    return ToUpper(dot == std::string::npos ? fileName : fileName.substr(0, dot));
}
}  // namespace

CProjectRefresh::CProjectRefresh(QObject* parent) : QObject(parent)
{
    m_delay.setSingleShot(true);
    m_delay.setInterval(kRefreshDelayMs);
    connect(&m_delay, &QTimer::timeout, this, [this] {
        // A dialog or message box may be working on entries that a reload
        // would replace: wait until it is closed.
        if (QApplication::activeModalWidget()) {
            m_delay.start();
            return;
        }
        Refresh();
    });
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { m_delay.start(); });
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this] { m_delay.start(); });
}

void CProjectRefresh::Attach(CProjekt* root)
{
    m_delay.stop();
    if (!m_watcher.files().isEmpty()) m_watcher.removePaths(m_watcher.files());
    if (!m_watcher.directories().isEmpty()) m_watcher.removePaths(m_watcher.directories());
    m_root = root;
    m_seen.clear();
    if (!root) return;
    m_watcher.addPath(QString::fromStdString(root->GetDirectory()));
    m_seen = ReadStamps();
    WatchFiles();
}

std::map<std::string, CProjectRefresh::Stamp> CProjectRefresh::ReadStamps() const
{
    std::map<std::string, Stamp> stamps;
    const std::string& dir = m_root->GetDirectory();
    for (const fsx::DirEntry& e : fsx::FindFiles(dir, "*." + m_root->GetExtension())) {
        if (e.isDirectory) continue;
        if (auto st = fsx::Stat(dir + e.name)) stamps[BaseOf(e.name)] = {st->size, st->mtime, st->ctime};
    }
    return stamps;
}

void CProjectRefresh::WatchFiles()
{
    // The directory tells of files that come, go or are replaced by a
    // rename; a file written in place only tells its own watch.
    QStringList paths;
    const std::string& dir = m_root->GetDirectory();
    for (const fsx::DirEntry& e : fsx::FindFiles(dir, "*." + m_root->GetExtension()))
        if (!e.isDirectory) paths << QString::fromStdString(dir + e.name);
    QStringList watched = m_watcher.files();
    QStringList missing;
    for (const QString& p : paths)
        if (!watched.contains(p)) missing << p;
    if (!missing.isEmpty()) m_watcher.addPaths(missing);
}

void CProjectRefresh::Refresh()
{
    if (!m_root || m_refreshing) return;
    m_refreshing = true;
    ++m_refreshes;
    CProjekt& root = *m_root;
    std::map<std::string, Stamp> now = ReadStamps();
    auto changed = [&](const std::string& base) {
        auto a = now.find(base);
        auto b = m_seen.find(base);
        if (a == now.end() || b == m_seen.end()) return a != now.end() || b != m_seen.end();
        return !(a->second == b->second);
    };
    // A file this program has just written is the one its list knows
    // (a save takes length and date from the disk): nothing to read again.
    auto outsideChange = [&](const CFileList& list, const std::string& base) {
        if (!changed(base)) return false;
        const Stamp& s = now.at(base);
        return list.m_fileLength != s.size || list.m_fileDate != fsx::FormatFileTime(s.mtime);
    };

    // Lists of the categories: gone, new or changed files.
    std::set<std::string> inTree;
    for (int type = NT_CAT_BILDER; type <= NT_CAT_OPTIONEN; ++type) {
        CCategory* category = root.GetCategory(type);
        if (!category || !category->m_loaded) continue;
        bool removed = false;
        for (CNode* c : std::vector<CNode*>(category->m_children)) {
            auto* list = static_cast<CFileList*>(c);
            std::string base = ToUpper(list->GetBaseName());
            inTree.insert(base);
            if (!now.count(base)) {
                // Gone from the disk: an open list stays with its window.
                if (!list->m_loaded && !list->m_document) {
                    category->CListNode::DeleteChild(list);
                    removed = true;
                }
            } else if (outsideChange(*list, base) && !HasUnsavedChanges(list)) {
                RefreshAfterRead(root, base);
            }
        }
        if (removed) {
            category->RecalcTotalLength();
            category->ChildChanged(nullptr);
        }
    }
    // Lists under the root (system data list, symbol tables, standard texts, composites).
    for (CNode* c : std::vector<CNode*>(root.m_children)) {
        if (!CNode::IsFileListType(c->GetType())) continue;
        auto* list = static_cast<CFileList*>(c);
        std::string base = ToUpper(list->GetBaseName());
        inTree.insert(base);
        if (now.count(base) && outsideChange(*list, base) && !HasUnsavedChanges(list)) RefreshAfterRead(root, base);
    }
    // New files: the tree takes what its categories accept.
    for (const auto& [base, stamp] : now)
        if (!inTree.count(base) && changed(base)) root.RefreshAfterOutsideWrite(base);

    m_seen = std::move(now);
    WatchFiles();
    m_refreshing = false;
}
