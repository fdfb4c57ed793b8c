/*
 * Compares the project's lists with the module's lists and shows the result. Run keeps only the
 * selected nodes that are categories or comparable lists, and opens the link. It then runs
 * CModuleComparison, takes the link's error, closes the link and reports the error. It opens the
 * dialog unless nothing was compared. The constructor turns each ListComparison into a top-level
 * tree row, with detail rows below it, and writes a summary line above the tree.
 */
#include "transfer/ModuleComparisonDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ImageDiff.h"
#include "app/Application.h"
#include "app/QtUserInteraction.h"
#include "comm/Link.h"
#include "model/FileList.h"
#include "project/Projekt.h"
#include "util/ErrorInfo.h"
#include "util/UserInteraction.h"

namespace {

// Ids of the items, for tests and for a look at a row's state.
constexpr int kStateRole = Qt::UserRole + 1;

// A state not listed in the switch gets an empty text.
QString StateText(ComparisonState state)
{
    switch (state) {
    case ComparisonState::Equal: return QStringLiteral("Gleich");
    case ComparisonState::Different: return QStringLiteral("Unterschiedlich");
    case ComparisonState::OnlyInModule: return QStringLiteral("Nur in PX920");
    case ComparisonState::OnlyInProject: return QStringLiteral("Nur im Projekt");
    case ComparisonState::Unreadable: return QStringLiteral("Nicht lesbar");
    }
    return {};
}

// A node counts if it is a category node or one of the comparable lists, which are matched by
// pointer identity. A null node never counts.
bool IsSelectable(CNode* node, const std::vector<CFileList*>& comparable)
{
    if (!node) return false;
    // This test relies on the category node types lying in one unbroken range from NT_CAT_BILDER
    // to NT_CAT_OPTIONEN.
    if (node->GetType() >= NT_CAT_BILDER && node->GetType() <= NT_CAT_OPTIONEN) return true;
    for (CFileList* l : comparable)
        if (l == node) return true;
    return false;
}

}  // namespace

CModuleComparisonDialog::CModuleComparisonDialog(const std::vector<ListComparison>& results, bool complete,
                                                 QWidget* parent)
    : QDialog(parent), m_tree(new QTreeWidget(this)), m_summary(new QLabel(this))
{
    setObjectName(QStringLiteral("CModuleComparisonDialog"));
    setWindowTitle(QStringLiteral("Vergleichen mit PX920"));
    m_tree->setColumnCount(3);
    m_tree->setHeaderLabels({QStringLiteral("Kennung"), QStringLiteral("Bezeichnung"), QStringLiteral("Ergebnis")});
    m_tree->setRootIsDecorated(true);
    m_tree->setUniformRowHeights(true);
    int differing = 0;
    for (const ListComparison& r : results) {
        auto* item = new QTreeWidgetItem(m_tree, {FromDisplay(r.identifier), FromDisplay(r.designation), StateText(r.state)});
        // The state is stored as an int on column 0, so the outcome of a row can be read without
        // parsing its text.
        item->setData(0, kStateRole, static_cast<int>(r.state));
        // Every state other than Equal counts as differing, including lists found on only one side
        // and unreadable ones.
        if (r.state != ComparisonState::Equal) ++differing;
        QStringList details;
        // Diff lines come only when a project list is present; a Different result without one gets
        // no detail rows.
        if (r.state == ComparisonState::Different && r.projectList) {
            for (const std::string& line : CImageDiff::Lines(*r.projectList, r.moduleImage, App().IsCyrillic()))
                details << QString::fromStdString(line);
        } else if (r.state == ComparisonState::Unreadable) {
            // An unreadable list shows its reason split at newlines, with one child row per line.
            details = FromDisplay(r.reason).split(QLatin1Char('\n'));
        }
        for (const QString& d : details) {
            auto* child = new QTreeWidgetItem(item, {QString(), d});
            // The detail text spans all the columns, so long diff lines are not cut off at the
            // first column's width.
            child->setFirstColumnSpanned(true);
        }
        // Only rows that have details open expanded.
        item->setExpanded(!details.isEmpty());
    }
    m_tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // For example, 5 results with 2 differing give "2 von 5 Listen sind nicht gleich."
    QString summary = differing == 0 ? QStringLiteral("Alle %1 Listen sind gleich.").arg(results.size())
                                     : QStringLiteral("%1 von %2 Listen sind nicht gleich.").arg(differing).arg(results.size());
    // When the comparison did not finish, the summary says it was cancelled, after the counts.
    if (!complete) summary += QStringLiteral(" Der Vergleich wurde abgebrochen.");
    m_summary->setText(summary);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_tree);
    layout->addWidget(buttons);
    resize(640, 420);
}

void CModuleComparisonDialog::Run(QWidget* parent, CLink& link, CModuleServices& services, CProjekt& project,
                                  const std::vector<CNode*>& selection)
{
    IUserInteraction& ui = App().Ui();
    // The comparable lists are taken from the project before the selection is filtered against
    // them.
    std::vector<CFileList*> comparable = CModuleComparison::ComparableLists(project);
    std::vector<CNode*> nodes;
    for (CNode* n : selection)
        if (IsSelectable(n, comparable)) nodes.push_back(n);

    CModuleComparison comparison(link, services);
    bool complete = false;
    {
        // The cursor is set by hand here, not with a scoped guard, so that it can be restored
        // before any error is reported.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        bool open = OpenLinkForUser(link, 2, LinkSettingsOf(App().Settings()), ui);
        if (open) {
            complete = comparison.Run(project, nodes);
            // The error is copied and cleared before Close, so any error from closing does not mix
            // with the comparison's error.
            CErrorInfo error = link.ErrorInfo();
            link.ErrorInfo().Clear();
            link.Close();
            QApplication::restoreOverrideCursor();
            if (!complete) error.Report(ui);
        } else {
            // If the link does not open, Run returns without comparing and no dialog appears.
            QApplication::restoreOverrideCursor();
            return;
        }
    }
    // A directory that could not be read leaves nothing to show but the error.
    if (!complete && comparison.Results().empty()) return;
    // Results from a run that stopped part-way are still shown, marked as incomplete in the
    // summary.
    CModuleComparisonDialog dialog(comparison.Results(), complete, parent);
    dialog.exec();
}
