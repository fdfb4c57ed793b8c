/*
 * A directory browser for choosing a project directory. m_current holds the shown directory,
 * absolute, cleaned and ending in '/'; SetDirectory changes it and refills the list, the path
 * field and the project-name label together. List items reach it through Enter, typed paths
 * through GoToTypedPath and places directly. accept first follows a typed path, then a selected
 * list item, and closes only when TestProject finds a project in the resulting directory, storing
 * that directory in m_chosen.
 */
#include "project/OpenProjectDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "app/Application.h"
#include "app/QtUserInteraction.h"
#include "project/Projekt.h"
#include "util/StringTable.h"
#include "util/UserInteraction.h"

namespace {
// Appends '/' only when missing, so "/" stays "/" and "/home/a" becomes "/home/a/"; comparisons
// with m_current rely on this form.
QString WithSlash(QString dir)
{
    if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
    return dir;
}
}  // namespace

COpenProjectDialog::COpenProjectDialog(const QString& startDirectory, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(LoadQString(61347));
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("path"));
    // Shows where the walk is; a path typed or pasted in goes there with Enter or OK.
    m_path->setToolTip(QStringLiteral("Pfad eingeben oder einfügen und mit Eingabe bestätigen"));
    m_list = new QListWidget(this);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_places = new QComboBox(this);
    m_places->setObjectName(QStringLiteral("places"));
    // Places are keyed by directory: a later entry for an already listed directory is dropped, so
    // the first label wins (a recent project in the home directory keeps the home label).
    auto addPlace = [this](const QString& text, const QString& dir) {
        if (m_places->findData(dir) < 0) m_places->addItem(text, dir);
    };
    addPlace(QStringLiteral("/"), QStringLiteral("/"));
    QString home = QDir::homePath();
    if (home != QLatin1String("/")) addPlace(QStringLiteral("Persönlicher Ordner (%1)").arg(home), home);
    for (const QString& base : {QStringLiteral("/media"), QStringLiteral("/mnt")}) {
        if (!QFileInfo(base).isDir()) continue;
        addPlace(base, base);
        // Removable media sit one or two levels down (/media/<user>/<label>).
        for (const QFileInfo& fi : QDir(base).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            addPlace(fi.absoluteFilePath(), fi.absoluteFilePath());
            for (const QFileInfo& sub : QDir(fi.absoluteFilePath()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
                addPlace(sub.absoluteFilePath(), sub.absoluteFilePath());
        }
    }
    // The recent projects by their names.
    for (const std::string& entry : App().Settings().recentFiles) {
        // The directory is everything up to and including the last '/', the name what follows:
        // "/data/proj/ABC" gives "/data/proj/" and "ABC"; entries without '/' are skipped.
        size_t slash = entry.rfind('/');
        if (slash == std::string::npos) continue;
        QString dir = QString::fromStdString(entry.substr(0, slash + 1));
        QString name = FromDisplay(entry.substr(slash + 1));
        addPlace(QStringLiteral("Zuletzt: %1 (%2)").arg(name, dir), dir);
    }
    // activated fires on every user choice, even of the current item, so picking the same place
    // again still navigates.
    connect(m_places, &QComboBox::activated, this, [this](int i) { SetDirectory(m_places->itemData(i).toString()); });
    m_projectName = new QLabel(this);
    m_projectName->setObjectName(QStringLiteral("projectName"));
    m_projectName->setTextFormat(Qt::PlainText);
    m_projectName->setMinimumWidth(240);
    // Double-click or Enter on a row enters that directory.
    connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { Enter(item->text()); });

    auto* grid = new QGridLayout;
    auto* pathLabel = new QLabel(QStringLiteral("&Pfad:"), this);
    pathLabel->setBuddy(m_path);
    grid->addWidget(pathLabel, 0, 0);
    grid->addWidget(m_path, 0, 1);
    grid->addWidget(m_list, 1, 0, 1, 2);
    auto* placesLabel = new QLabel(QStringLiteral("&Orte:"), this);
    placesLabel->setBuddy(m_places);
    grid->addWidget(placesLabel, 2, 0);
    grid->addWidget(m_places, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Projektname:"), this), 3, 0, 1, 2);
    grid->addWidget(m_projectName, 4, 0, 1, 2);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &COpenProjectDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    resize(420, 420);

    // The start directory, or the nearest existing directory above it.
    QString start = QDir::cleanPath(startDirectory.isEmpty() ? QDir::homePath() : startDirectory);
    // Walks up until an existing directory is found; at the root absolutePath no longer changes
    // and the loop stops. "/home/a/gone/deeper" with only "/home/a" existing ends at "/home/a".
    while (!QFileInfo(start).isDir()) {
        QString parent = QFileInfo(start).absolutePath();
        if (parent == start) break;
        start = parent;
    }
    // Tried in turn: the start directory, then home, then the root.
    if (!SetDirectory(start) && !SetDirectory(QDir::homePath())) SetDirectory(QStringLiteral("/"));
}

bool COpenProjectDialog::SetDirectory(const QString& dirIn)
{
    QDir dir(dirIn);
    // A missing or unreadable directory is refused before any state changes, so callers can try
    // the next candidate.
    if (!dir.exists() || !dir.isReadable()) return false;
    m_current = WithSlash(QDir::cleanPath(dir.absolutePath()));
    m_list->clear();
    // ".." is listed everywhere but at the root; hidden directories are listed too, sorted by name
    // ignoring case.
    if (!dir.isRoot()) m_list->addItem(QStringLiteral(".."));
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                                             QDir::Name | QDir::IgnoreCase))
        m_list->addItem(name);
    // What the watcher shows: the path and the project name of this directory.
    m_path->setText(m_current);
    std::string name;
    // The label stays empty when the directory holds no project, which ProjectName reports.
    m_projectName->setText(TestProject(m_current.toStdString(), name) ? FromDisplay(name) : QString());
    return true;
}

QString COpenProjectDialog::ProjectName() const { return m_projectName->text(); }
QString COpenProjectDialog::PathText() const { return m_path->text(); }

void COpenProjectDialog::Enter(const QString& name)
{
    if (name == QLatin1String("..")) {
        QDir d(m_current);
        // cdUp fails at the root, and then nothing changes.
        if (d.cdUp()) SetDirectory(d.absolutePath());
        return;
    }
    // m_current ends in '/', so appending the name gives the subdirectory; if SetDirectory refuses
    // it the view stays as it was.
    SetDirectory(m_current + name);
}

bool COpenProjectDialog::GoToTypedPath()
{
    QString typed = m_path->text().trimmed();
    // An empty field, or one naming the current directory, counts as success without reloading.
    if (typed.isEmpty() || WithSlash(QDir::cleanPath(typed)) == m_current) return true;
    // "~" and "~/..." expand to the home directory; other forms starting with "~" are taken
    // literally.
    if (typed == QLatin1String("~") || typed.startsWith(QLatin1String("~/"))) typed = QDir::homePath() + typed.mid(1);
    // A pasted path may name a list file of the project: its directory is meant.
    QFileInfo info(typed);
    if (info.isFile()) typed = info.absolutePath();
    if (SetDirectory(typed)) return true;
    // The message quotes the text as typed (trimmed), not the expanded path.
    App().Ui().MessageBoxUtf8(QStringLiteral("Das Verzeichnis \"%1\" gibt es nicht oder es ist nicht lesbar.")
                                  .arg(m_path->text().trimmed()).toStdString(),
                              mb::ICONERROR);
    m_path->setFocus();
    m_path->selectAll();
    return false;
}

void COpenProjectDialog::accept()
{
    // A path typed or pasted in counts before the list.
    if (m_path->hasFocus() || WithSlash(QDir::cleanPath(m_path->text().trimmed())) != m_current) {
        if (!GoToTypedPath()) return;
        m_list->clearSelection();
    }
    // A selected item is entered first: OK on a subdirectory opens it, and if it holds no project
    // the dialog stays open there.
    if (QListWidgetItem* item = m_list->currentItem(); item && item->isSelected()) Enter(item->text());
    std::string name;
    // Without a project the dialog stays open and says nothing.
    if (!TestProject(m_current.toStdString(), name)) return;
    m_chosen = m_current;
    QDialog::accept();
}
