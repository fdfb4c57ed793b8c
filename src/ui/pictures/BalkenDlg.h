#pragma once
#include <array>

#include "pictures/rules/BalkenRules.h"
#include "texts/TextDialogBase.h"
#include "texts/UpDownEdit.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class IElementEditLink;

// Dialog 162 "Neuer Balken" / "Balken-Parametrierung". It edits a copy;
// Values() holds what OK accepted.
class CBalkenDlg : public CTextDialogBase {
    Q_OBJECT
public:
    CBalkenDlg(const BalkenValues& values, bool isNew, unsigned maxDw, IElementEditLink* online,
               QWidget* parent = nullptr);
    QWidget* Control(int id) const override;
    bool Commit() override;
    const BalkenValues& Values() const { return m_values; }

    BalkenForm Form() const;
    QCheckBox* DynamicBox() const { return m_dynamic; }
    QRadioButton* DirectionRadio(int i) const { return m_direction[static_cast<size_t>(i)]; }
    CUpDownEdit* FirstDwEdit() const { return m_firstDw; }
    QLineEdit* Value100Edit() const { return m_value100; }
    QLineEdit* LastDwEdit() const { return m_lastDw; }
    QComboBox* BaseColourBox() const { return m_baseColour; }
    QPushButton* ZonesButton() const { return m_zonesButton; }
    // The zone sets as the colour-zone dialog last left them.
    const BalkenValues& Working() const { return m_working; }

    // Runs the colour-zone dialog (the button's handler).
    void OnZones();

private:
    CUpDownEdit* MakeNumber(int lo, int hi);
    void ApplyEnable();
    void RefreshLastDw();
    void SendUpdate();
    void SendPosition();

    BalkenValues m_before;
    BalkenValues m_working;  // zones taken from the colour-zone dialog
    BalkenValues m_values;
    unsigned m_maxDw;
    IElementEditLink* m_online;

    QLineEdit* m_number;
    QCheckBox* m_dynamic;
    CUpDownEdit *m_posX, *m_posY, *m_width, *m_length;
    QComboBox *m_baseColour, *m_background;
    std::array<QRadioButton*, kBalkenDirectionCount> m_direction {};
    QLineEdit* m_value100;
    CUpDownEdit *m_db, *m_firstDw;
    QLineEdit* m_lastDw;
    QPushButton* m_zonesButton;
};
