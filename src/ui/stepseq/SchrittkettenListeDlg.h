/*
 * Declares the list dialog, whose letter, identifier, type and name controls are reachable through
 * accessors and Control ids.
 */
#pragma once
#include "texts/TextDialogBase.h"

class QComboBox;
class CSchrittkettenGruppe;
class CSchrittkettenListe;

// Dialog 156: "Neue Schrittkettenliste" / "Eigenschaften Schrittkettenliste".
// The type is chosen once: editing an existing list keeps it.
class CSchrittkettenListeDlg : public CTextDialogBase {
    Q_OBJECT
public:
    CSchrittkettenListeDlg(CSchrittkettenListe& list, CSchrittkettenGruppe* group, bool isNew, QWidget* parent = nullptr);
    QWidget* Control(int id) const override;
    bool Commit() override;

    QLineEdit* IdEdit() const { return m_id; }
    QLineEdit* LetterEdit() const { return m_prefix; }
    QComboBox* TypeBox() const { return m_type; }
    QLineEdit* NameEdit() const { return m_name; }

private:
    CSchrittkettenListe& m_node;
    // The group the list is checked against and applied into.
    CSchrittkettenGruppe* m_group;
    QLineEdit* m_prefix;
    QLineEdit* m_id;
    // Disabled when an existing list is edited.
    QComboBox* m_type;
    QLineEdit* m_name;
};
