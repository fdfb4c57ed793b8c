#include "views/ProjectRefresh.h"

#include <QApplication>
#include <QStringList>
#include <optional>
#include <set>

#include "model/Node.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "project/ListKinds.h"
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
        FlushPending();
    });
    connect(&m_watch, &CDirectoryWatch::EntriesChanged, this, [this](const std::vector<std::string>& names) {
        bool any = false;
        for (const std::string& name : names) {
            std::string base = ListBaseOf(name);
            if (base.empty()) continue;  // the temporary file of a save, or no list at all
            m_pending[base].insert(name);
            any = true;
        }
        if (any) m_delay.start();
    });
    connect(&m_watch, &CDirectoryWatch::Lost, this, [this] {
        m_pendingAll = true;
        m_delay.start();
    });
    auto all = [this] {
        m_pendingAll = true;
        m_delay.start();
    };
    connect(&m_fallback, &QFileSystemWatcher::directoryChanged, this, all);
    connect(&m_fallback, &QFileSystemWatcher::fileChanged, this, all);
}

void CProjectRefresh::Attach(CProjekt* root)
{
    m_delay.stop();
    m_pending.clear();
    m_pendingAll = false;
    m_watch.Watch({});
    if (!m_fallback.files().isEmpty()) m_fallback.removePaths(m_fallback.files());
    if (!m_fallback.directories().isEmpty()) m_fallback.removePaths(m_fallback.directories());
    m_root = root;
    m_seen.clear();
    if (!root) return;
    // Watching starts before the files are looked at: nothing that changes meanwhile is missed.
    if (!m_watch.Watch(root->GetDirectory())) m_fallback.addPath(QString::fromStdString(root->GetDirectory()));
    m_seen = ReadStamps();
}

void CProjectRefresh::FlushPending()
{
    m_delay.stop();
    if (m_pendingAll) {
        Refresh();
        return;
    }
    if (m_pending.empty()) return;
    auto pending = std::move(m_pending);
    m_pending.clear();
    RefreshNames(pending);
}

std::string CProjectRefresh::ListBaseOf(const std::string& fileName) const
{
    if (!m_root || !WildcardMatch("*." + m_root->GetExtension(), fileName)) return {};
    return BaseOf(fileName);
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

void CProjectRefresh::RefreshNames(const std::map<std::string, std::set<std::string>>& entries)
{
    if (!m_root || m_refreshing) return;
    m_refreshing = true;
    ++m_refreshes;
    CProjekt& root = *m_root;
    const std::string& dir = root.GetDirectory();
    for (const auto& [base, names] : entries) {
        // The file as it is now: under a spelling a notice gave, or the project's own.
        std::optional<Stamp> now;
        std::set<std::string> candidates = names;
        candidates.insert(root.MakeFileName(base));
        for (const std::string& name : candidates) {
            auto st = fsx::Stat(dir + name);
            if (!st || fsx::IsDirectory(dir + name)) continue;
            now = Stamp {st->size, st->mtime, st->ctime};
            break;
        }
        auto seen = m_seen.find(base);
        bool changed = now ? seen == m_seen.end() || !(seen->second == *now) : seen != m_seen.end();
        if (now)
            m_seen[base] = *now;
        else if (seen != m_seen.end())
            m_seen.erase(seen);
        if (!changed) continue;

        CFileList* list = FindProjectList(root, base);
        if (!list) {
            // A new file: the tree takes it when a category accepts it.
            if (now) root.RefreshAfterOutsideWrite(base);
            continue;
        }
        bool inCategory = list->m_parent != &root;
        if (!now) {
            // Gone from the disk: an open list stays with its window.
            if (inCategory && !list->m_loaded && !list->m_document) root.RefreshAfterOutsideWrite(base);
            continue;
        }
        // A file this program has just written is the one its list knows
        // (a save takes length and date from the disk): nothing to read again.
        bool outside = list->m_fileLength != now->size || list->m_fileDate != fsx::FormatFileTime(now->mtime);
        if (outside && !HasUnsavedChanges(list)) RefreshAfterRead(root, base);
    }
    m_refreshing = false;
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
    for (int type : CategoryTypes()) {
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
    m_pending.clear();
    m_pendingAll = false;
    m_refreshing = false;
}
