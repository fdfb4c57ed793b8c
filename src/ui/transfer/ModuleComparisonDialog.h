#pragma once
#include <QDialog>
#include <vector>

#include "transfer/ModuleComparison.h"

class CLink;
class CModuleServices;
class CNode;
class CProjekt;
class QLabel;
class QTreeWidget;

// "Vergleichen mit PX920...": the result of comparing the project's lists
// with the module's, one row per list, the first differences (or why a
// list could not be read) below its row.
class CModuleComparisonDialog : public QDialog {
    Q_OBJECT
public:
    CModuleComparisonDialog(const std::vector<ListComparison>& results, bool complete, QWidget* parent);

    // Opens the link, compares (the selection as CModuleComparison takes it;
    // nodes that are neither a category nor a list the module can hold are
    // left out, and nothing left means the whole project), closes the link
    // and shows the result. A link that cannot be opened, or fails on the
    // way, is reported first; what was compared before is still shown.
    static void Run(QWidget* parent, CLink& link, CModuleServices& services, CProjekt& project,
                    const std::vector<CNode*>& selection);

    QTreeWidget* Tree() const { return m_tree; }
    QLabel* Summary() const { return m_summary; }

private:
    QTreeWidget* m_tree;
    QLabel* m_summary;
};
