/*
 * Declares the group dialog, which edits a group's prefix, identifier and name and hands those
 * edits out by control id.
 */
#pragma once
#include "texts/TextDialogBase.h"

class CCategory;
class CSchrittkettenGruppe;

// Dialog 155: "Neue Schrittkettengruppe" / "Eigenschaften Schrittkettengruppen".
class CSchrittkettenGruppeDlg : public CTextDialogBase {
    Q_OBJECT
public:
    CSchrittkettenGruppeDlg(CSchrittkettenGruppe& group, CCategory* category, bool isNew, QWidget* parent = nullptr);
    QWidget* Control(int id) const override;
    bool Commit() override;

    QLineEdit* IdEdit() const { return m_id; }
    QLineEdit* NameEdit() const { return m_name; }

private:
    // The edited group is held by reference, so the dialog must not outlive it.
    CSchrittkettenGruppe& m_node;
    CCategory* m_category;
    QLineEdit* m_prefix;
    QLineEdit* m_id;
    QLineEdit* m_name;
};
