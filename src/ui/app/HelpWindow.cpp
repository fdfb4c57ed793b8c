/*
 * A top-level window that shows the HTML manual in a text browser beside a tree of its headings.
 * Open loads the file and rebuilds the tree. Each tree row keeps the document position of its
 * heading, and clicking or activating the row hands that position to ShowHeading.
 */
#include "app/HelpWindow.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>
#include <QUrl>

#include "app/Resources.h"

namespace {
// The item data role that holds a heading's character position in the document.
constexpr int kBlockRole = Qt::UserRole + 1;
}  // namespace

// The Qt::Window flag makes this a window of its own even when it has a parent, instead of being
// embedded in the parent.
CHelpWindow::CHelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(QStringLiteral("PX920Win - Hilfe"));
    setWindowIcon(res::ProgramIcon());
    m_contents = new QTreeWidget(this);
    m_contents->setHeaderLabel(QStringLiteral("Inhalt"));
    m_contents->setRootIsDecorated(true);
    m_browser = new QTextBrowser(this);
    m_browser->setOpenExternalLinks(true);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_contents);
    splitter->addWidget(m_browser);
    splitter->setStretchFactor(1, 3);
    splitter->setSizes({220, 640});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    // itemClicked covers the mouse, and itemActivated covers Enter and double-click.
    connect(m_contents, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { ShowHeading(item->data(0, kBlockRole).toInt()); });
    connect(m_contents, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { ShowHeading(item->data(0, kBlockRole).toInt()); });
    resize(900, 640);
}

bool CHelpWindow::Open(const QString& path)
{
    QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) return false;
    m_browser->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    BuildContents();
    // A document that loads as empty counts as a failure.
    return !m_browser->document()->isEmpty();
}

void CHelpWindow::BuildContents()
{
    // The headings of the manual as a tree: level 2 under level 1, level 3 under level 2.
    m_contents->clear();
    // Indexed by heading level 1..3; slot 0 stays unused.
    QTreeWidgetItem* parents[4] = {nullptr, nullptr, nullptr, nullptr};
    for (QTextBlock b = m_browser->document()->begin(); b.isValid(); b = b.next()) {
        int level = b.blockFormat().headingLevel();
        if (level < 1 || level > 3 || b.text().trimmed().isEmpty()) continue;
        QTreeWidgetItem* above = nullptr;
        // Finds the nearest heading of a higher level. An h3 right after an h1 hangs under the h1,
        // and a heading with none above it goes to the top.
        for (int l = level - 1; l >= 1 && !above; --l) above = parents[l];
        auto* item = above ? new QTreeWidgetItem(above) : new QTreeWidgetItem(m_contents);
        item->setText(0, b.text().trimmed());
        item->setData(0, kBlockRole, b.position());
        parents[level] = item;
        // Deeper slots are cleared, so a later h3 cannot attach to an h2 from an earlier section.
        for (int l = level + 1; l <= 3; ++l) parents[l] = nullptr;
    }
    m_contents->expandAll();
}

void CHelpWindow::ShowHeading(int position)
{
    QTextCursor cursor(m_browser->document());
    cursor.setPosition(position);
    m_browser->setTextCursor(cursor);
    // The heading at the top of the page, not merely somewhere visible.
    m_browser->verticalScrollBar()->setValue(m_browser->verticalScrollBar()->maximum());
    m_browser->ensureCursorVisible();
}
