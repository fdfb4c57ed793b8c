#pragma once
#include <QDialog>

class CKaertchenInhalt;
class QTreeWidget;

// Dialog 183 "Inhalt Eprom-Kärtchen": the lists a card holds.
class CKaertchenInhaltDlg : public QDialog {
    Q_OBJECT
public:
    CKaertchenInhaltDlg(const CKaertchenInhalt& content, QWidget* parent = nullptr);
    QTreeWidget* List() const { return m_list; }

private:
    QTreeWidget* m_list;
};
