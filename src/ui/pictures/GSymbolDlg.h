#pragma once
#include "pictures/rules/GSymbolRules.h"
#include "texts/TextDialogBase.h"
#include "texts/UpDownEdit.h"

class QCheckBox;

// Dialog 167 "Neues Groß-Symbol" / "Groß-Symbol Parametrierung". It edits a
// copy; Values() holds what OK accepted. It tells the module nothing: a
// G-symbol shows on the module only through its single symbols.
class CGSymbolDlg : public CTextDialogBase {
    Q_OBJECT
public:
    CGSymbolDlg(const GSymbolValues& values, bool isNew, unsigned maxDw, QWidget* parent = nullptr);
    QWidget* Control(int id) const override;
    bool Commit() override;
    const GSymbolValues& Values() const { return m_values; }

    GSymbolForm Form() const;
    QCheckBox* ExchangeBox() const { return m_exchange; }
    QCheckBox* ShiftBox() const { return m_shift; }
    QCheckBox* IndirectBox() const { return m_indirect; }
    CUpDownEdit* DbEdit() const { return m_db; }
    CUpDownEdit* FirstDwEdit() const { return m_firstDw; }
    QLineEdit* LastDwEdit() const { return m_lastDw; }
    QLineEdit* PosXEdit() const { return m_posX; }
    QLineEdit* PosYEdit() const { return m_posY; }

private:
    QLineEdit* MakeReadOnly(int width);
    CUpDownEdit* MakeNumber(int lo, int hi);
    void Show(const GSymbolForm& form);
    void Update();

    GSymbolValues m_before;
    GSymbolValues m_values;
    unsigned m_maxDw;
    bool m_showing = false;

    QLineEdit *m_number, *m_posX, *m_posY, *m_lastDw;
    QCheckBox *m_exchange, *m_shift, *m_indirect;
    CUpDownEdit *m_db, *m_firstDw;
};
