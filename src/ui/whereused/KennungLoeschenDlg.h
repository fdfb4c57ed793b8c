#pragma once
#include <QDialog>
#include <string>
#include <vector>

#include "model/DocumentLink.h"
#include "project/Category.h"

class QTreeWidget;

// "Löschen Kennung": where the pictures name a text group or text list
// that is about to be deleted or renamed. OK goes on, Abbrechen stops.
class CKennungLoeschenDlg : public QDialog {
    Q_OBJECT
public:
    CKennungLoeschenDlg(const std::vector<CKennungVerwendung>& usages, const std::string& title,
                        QWidget* parent = nullptr);
    QTreeWidget* List() const { return m_list; }

private:
    QTreeWidget* m_list;
};

// The project tree's questions answered with the desktop's dialogs.
class CQtProjectUi : public IProjectUi {
public:
    bool ConfirmDeleteWithUsages(const std::string& title, const std::vector<CKennungVerwendung>& usages) override;
};
