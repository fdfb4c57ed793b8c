#pragma once
#include <string>

#include "pictures/rules/BearbeitungsfunktionRules.h"
#include "texts/TextDialogBase.h"
#include "texts/UpDownEdit.h"

class CProjekt;
class QComboBox;
class QPushButton;

// Dialog 175: a work function of a symbol or G-symbol. The text group and
// list are chosen with "Textliste..." in the text selection dialog; their
// names are looked up when the dialog opens and after each choice. It edits
// a copy; Values() holds what OK accepted.
class CWorkFunctionDlg : public CTextDialogBase {
    Q_OBJECT
public:
    CWorkFunctionDlg(const BearbeitungsfunktionValues& values, CProjekt* project, QWidget* parent = nullptr);
    QWidget* Control(int id) const override;
    bool Commit() override;
    const BearbeitungsfunktionValues& Values() const { return m_values; }

    BearbeitungsfunktionForm Form() const;
    // "Textliste...": the text selection dialog without "Alle Listen".
    void ChooseList();
    QLineEdit* NumberEdit() const { return m_number; }
    QComboBox* ForegroundBox() const { return m_foreground; }
    QComboBox* BackgroundBox() const { return m_background; }
    CUpDownEdit* PriorityEdit() const { return m_priority; }
    CUpDownEdit* SymbolNumberEdit() const { return m_symbolNumber; }
    QLineEdit* GroupIdEdit() const { return m_groupId; }
    QLineEdit* GroupNameEdit() const { return m_groupName; }
    QLineEdit* ListIdEdit() const { return m_listId; }
    QLineEdit* ListNameEdit() const { return m_listName; }
    QPushButton* ChooseListButton() const { return m_chooseList; }

private:
    QLineEdit* MakeReadOnly(int width);
    void ShowIdentifiers();
    void LookUpNames();

    BearbeitungsfunktionValues m_before;
    BearbeitungsfunktionValues m_values;
    CProjekt* m_project;
    std::string m_textGroup, m_textList;

    QLineEdit* m_number;
    QComboBox *m_foreground, *m_background;
    CUpDownEdit *m_priority, *m_symbolNumber;
    QLineEdit *m_groupId, *m_groupName, *m_listId, *m_listName;
    QPushButton* m_chooseList;
};
