#pragma once
#include "pictures/rules/SymbolRules.h"
#include "texts/TextDialogBase.h"
#include "texts/UpDownEdit.h"

class QCheckBox;
class QComboBox;
class QRadioButton;
class IElementEditLink;

// Dialog 161 "Neues Symbol" / "Symbol-Parametrierung". It edits a copy;
// Values() holds what OK accepted. visible tells whether a symbol-table
// number shows a pattern of the user symbol table.
class CSymbolDlg : public CTextDialogBase {
    Q_OBJECT
public:
    CSymbolDlg(const SymbolValues& values, bool isNew, unsigned maxDw, SymbolPatternTest visible,
               IElementEditLink* online, QWidget* parent = nullptr);
    QWidget* Control(int id) const override;
    bool Commit() override;
    const SymbolValues& Values() const { return m_values; }
    // The symbol had work functions and dynamic parameters: they were
    // cleared in the dialog (message 81 is due).
    bool Repaired() const { return m_repaired; }

    SymbolForm Form() const;
    CUpDownEdit* SymbolNumberEdit() const { return m_symbolNumber; }
    CUpDownEdit* SizeYEdit() const { return m_sizeY; }
    CUpDownEdit* FirstDwEdit() const { return m_firstDw; }
    CUpDownEdit* DbEdit() const { return m_db; }
    QLineEdit* LastDwEdit() const { return m_lastDw; }
    QCheckBox* ExchangeBox() const { return m_exchange; }
    QCheckBox* ShiftBox() const { return m_shift; }
    QCheckBox* AxisXBox() const { return m_axisX; }
    QCheckBox* AxisYBox() const { return m_axisY; }
    QComboBox* PointCountBox() const { return m_points; }
    QComboBox* BackgroundBox() const { return m_background; }
    QRadioButton* KindRadio(SymbolKind kind) const;

private:
    CUpDownEdit* MakeNumber(int lo, int hi);
    // Shows a form: texts, ticks and the enable rules.
    void Show(const SymbolForm& form);
    // Runs a rule on the current form and shows the result.
    template <class Change>
    void Update(Change change);
    void SendUpdate();
    void SendPosition();

    SymbolValues m_before;
    SymbolValues m_values;
    unsigned m_maxDw;
    SymbolPatternTest m_visible;
    IElementEditLink* m_online;
    bool m_repaired = false;
    bool m_showing = false;
    SymbolKind m_kind = SymbolKind::plain;  // the kind last shown

    QLineEdit* m_number;
    CUpDownEdit *m_symbolNumber, *m_posX, *m_posY, *m_sizeX, *m_sizeY;
    QCheckBox *m_exchange, *m_shift, *m_indirect;
    QComboBox *m_foreground, *m_background;
    CUpDownEdit *m_db, *m_firstDw;
    QLineEdit* m_lastDw;
    QRadioButton *m_kindPlain, *m_kindCurve, *m_kindScaling;
    QCheckBox *m_axisX, *m_axisY;
    QComboBox* m_points;
};
