#pragma once
#include "pictures/rules/EinzelSymbolRules.h"
#include "texts/TextDialogBase.h"
#include "texts/UpDownEdit.h"

class QComboBox;
class QRadioButton;
class IElementEditLink;

// Dialog 176 "Neues Einzelsymbol" / "Einzelsymbol Parametrierung". It edits
// a copy; Values() holds what OK accepted. Online, sizes, number and kind
// are shown on the module as they change, and the position as it is typed.
class CEinzelSymbolDlg : public CTextDialogBase {
    Q_OBJECT
public:
    CEinzelSymbolDlg(const EinzelSymbolValues& values, bool isNew, IElementEditLink* online,
                     QWidget* parent = nullptr);
    QWidget* Control(int id) const override;
    bool Commit() override;
    const EinzelSymbolValues& Values() const { return m_values; }

    EinzelSymbolForm Form() const;
    QRadioButton* AsciiRadio() const { return m_ascii; }
    QRadioButton* SymbolRadio() const { return m_pattern; }
    QLineEdit* NumberEdit() const { return m_number; }
    QComboBox* ForegroundBox() const { return m_foreground; }
    QComboBox* BackgroundBox() const { return m_background; }

private:
    CUpDownEdit* MakeNumber(int lo, int hi);
    void SendUpdate();
    void SendPosition();

    EinzelSymbolValues m_before;
    EinzelSymbolValues m_values;
    IElementEditLink* m_online;

    QLineEdit* m_index;
    CUpDownEdit *m_posX, *m_posY, *m_sizeX, *m_sizeY;
    QComboBox *m_foreground, *m_background;
    QRadioButton *m_ascii, *m_pattern;
    QLineEdit* m_number;
};
