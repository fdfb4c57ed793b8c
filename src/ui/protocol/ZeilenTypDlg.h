#pragma once
#include <QDialog>
#include <array>

#include "protocol/ProtocolDialogRules.h"

class CProtokollListe;
class QRadioButton;

// Dialog 174 "Protokollzeilen-Typauswahl": the kind of a new line; kinds
// the list has already (but V-field lines) cannot be chosen.
class CZeilenTypDlg : public QDialog {
    Q_OBJECT
public:
    CZeilenTypDlg(const CProtokollListe& list, QWidget* parent = nullptr);
    // NodeType of the chosen kind.
    int ChosenType() const;
    QRadioButton* Button(int index) const { return m_buttons[static_cast<size_t>(index)]; }

private:
    std::array<QRadioButton*, kLineKindCount> m_buttons {};
};
