/*
 * Declares the window element dialog. It keeps the starting values in m_before for previews and
 * checks, the accepted ones in m_values, and an optional online link that may be null offline.
 * Each display type has its own radio in m_type. TypeRadio indexes that array unchecked.
 */
#pragma once
#include <array>

#include "pictures/rules/FensterRules.h"
#include "texts/TextDialogBase.h"
#include "texts/UpDownEdit.h"

class QComboBox;
class QRadioButton;
class IElementEditLink;

// Dialog 166 "Neues Fenster" / "Fenster-Parametrierung". It edits a copy;
// Values() holds what OK accepted.
class CFensterDlg : public CTextDialogBase {
    Q_OBJECT
public:
    CFensterDlg(const FensterValues& values, bool isNew, IElementEditLink* online, QWidget* parent = nullptr);
    QWidget* Control(int id) const override;
    bool Commit() override;
    const FensterValues& Values() const { return m_values; }

    FensterForm Form() const;
    QRadioButton* TypeRadio(int i) const { return m_type[static_cast<size_t>(i)]; }
    QComboBox* TextForegroundBox() const { return m_textForeground; }
    QComboBox* TextBackgroundBox() const { return m_textBackground; }

private:
    CUpDownEdit* MakeNumber(int lo, int hi);
    void ApplyEnable();
    void SendUpdate();
    void SendPosition();

    FensterValues m_before;
    FensterValues m_values;
    IElementEditLink* m_online;

    QLineEdit* m_number;
    CUpDownEdit *m_posX, *m_posY, *m_sizeX, *m_sizeY, *m_width, *m_height, *m_maxMessages;
    std::array<QRadioButton*, kFensterDisplayTypes> m_type {};
    QComboBox *m_foreground, *m_background, *m_textForeground, *m_textBackground;
};
