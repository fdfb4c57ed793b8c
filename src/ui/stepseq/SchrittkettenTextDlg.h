/*
 * Declares the step-text dialog. The list type is fixed at construction in m_listType and decides
 * the address range, the bit field and the shown type name.
 */
#pragma once
#include "texts/TextDialogBase.h"
#include "texts/UpDownEdit.h"

class QComboBox;
class CSpaceEdit;
class CSchrittkettenListe;
class CSchrittkettenText;

// Dialog 154: "Neuer Schrittkettentext" / "Schrittkettentext Parametrierung".
class CSchrittkettenTextDlg : public CTextDialogBase {
    Q_OBJECT
public:
    // text: the node edited (a new one is not yet in list); list: its list.
    CSchrittkettenTextDlg(CSchrittkettenText& text, CSchrittkettenListe* list, bool isNew, QWidget* parent = nullptr);
    QWidget* Control(int id) const override;
    bool Commit() override;

    QLineEdit* TypeEdit() const { return m_typeName; }
    CUpDownEdit* AddressEdit() const { return m_address; }
    CUpDownEdit* BitEdit() const { return m_bit; }
    QComboBox* ModeBox() const { return m_mode; }
    CUpDownEdit* NumberEdit() const { return m_number; }
    CSpaceEdit* TextEdit() const { return m_text; }

private:
    // Keeps the protocol number edit in step with the mode box.
    void OnModeChanged(int index);
    CSchrittkettenText& m_node;
    CSchrittkettenListe* m_list;
    // Taken from the list once in the constructor, so later changes to the list do not reach the
    // dialog.
    int m_listType;
    QLineEdit* m_typeName;
    CUpDownEdit* m_address;
    CUpDownEdit* m_bit;
    QComboBox* m_mode;
    CUpDownEdit* m_number;
    CSpaceEdit* m_text;
};
