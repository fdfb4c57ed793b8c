#pragma once
#include <string>

#include "pictures/rules/TextChoice.h"
#include "texts/TextDialogBase.h"

class QComboBox;

// Dialog 170 "Textgruppen-Verknüpfung festlegen": a text group of the
// project and one of its lists, or all lists when allowed. Run it only when
// Opened(): without text groups it has shown message 87 and ends cancelled.
class CSelectTextDlg : public CTextDialogBase {
    Q_OBJECT
public:
    CSelectTextDlg(CProjekt* project, const std::string& group, const std::string& list, bool allLists,
                   QWidget* parent = nullptr);
    bool Opened() const { return m_opened; }
    QWidget* Control(int id) const override;
    bool Commit() override;
    // The identifiers OK accepted; an empty list means all lists.
    const std::string& Group() const { return m_group; }
    const std::string& List() const { return m_list; }
    QComboBox* GroupBox() const { return m_groupBox; }
    QComboBox* ListBox() const { return m_listBox; }

private:
    void FillLists();
    // Typed text that names no entry counts as no choice.
    static int Chosen(const QComboBox* box);

    CTextChoice m_choice;
    bool m_opened = false;
    std::string m_group, m_list;
    QComboBox* m_groupBox;
    QComboBox* m_listBox;
};
