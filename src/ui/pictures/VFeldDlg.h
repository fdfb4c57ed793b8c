#pragma once
#include <array>

#include "pictures/rules/VFeldRules.h"
#include "texts/TextDialogBase.h"
#include "texts/UpDownEdit.h"

class QCheckBox;
class QComboBox;
class QRadioButton;
class IElementEditLink;

// Dialog 160 "V-Feld Parameter": every value of a V-field with the enable
// rules of its type and data type. It edits a copy; Values() holds what OK
// accepted.
class CVFeldDlg : public CTextDialogBase {
    Q_OBJECT
public:
    // online: null when the picture is not configured online.
    CVFeldDlg(const VFeldValues& values, unsigned maxDw, IElementEditLink* online, QWidget* parent = nullptr);
    QWidget* Control(int id) const override;
    bool Commit() override;
    const VFeldValues& Values() const { return m_values; }

    // The dialog's current state as the rules see it.
    VFeldForm Form() const;
    QComboBox* TypeBox() const { return m_type; }
    QRadioButton* DataTypeRadio(int i) const { return m_dataType[static_cast<size_t>(i)]; }
    QRadioButton* DualRadio() const { return m_dual; }
    QRadioButton* BcdRadio() const { return m_bcd; }
    CUpDownEdit* DigitsEdit() const { return m_digits; }
    QLineEdit* LastDwEdit() const { return m_lastDw; }

private:
    CUpDownEdit* MakeNumber(int lo, int hi);
    QComboBox* MakeColourBox(int index);
    void Show(const VFeldForm& form);
    void ApplyEnable();
    void OnTypeOrDataTypeChanged();
    void RefreshLastDw();
    void SendUpdate();
    void SendPosition();

    VFeldValues m_before;
    VFeldValues m_values;
    VFeldForm m_full;  // every control filled, for controls that become enabled again
    unsigned m_maxDw;
    IElementEditLink* m_online;
    bool m_filling = false;

    QComboBox* m_type;
    QLineEdit* m_number;
    CUpDownEdit *m_posX, *m_posY, *m_sizeX, *m_sizeY;
    QComboBox *m_foreground, *m_background;
    CUpDownEdit *m_digits, *m_decimals, *m_db, *m_firstDw;
    QLineEdit* m_lastDw;
    QCheckBox *m_italic, *m_keySwitch, *m_autoCursor, *m_mandatory;
    std::array<QRadioButton*, 4> m_dataType {};
    QRadioButton *m_bcd, *m_dual;
    QLineEdit* m_comment;
};
