#pragma once
#include <QCheckBox>
#include <QDialog>
#include <array>

#include "eprom/VerbundAuswahl.h"

// A three-state box that goes unchecked, checked, indeterminate when clicked.
class CVerbundCheckBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override;
};

// Dialog 142 "Aufnahme in Lade/Eprom-Verbundverzeichnis": whether the
// selected lists belong to each of the three load or EPROM composite lists.
class CVerbundDlg : public QDialog {
    Q_OBJECT
public:
    enum ControlId { Box1 = 1000, Box2 = 1001, Box3 = 1002 };

    CVerbundDlg(const CVerbundAuswahl& selection, QWidget* parent = nullptr);

    CVerbundCheckBox* Box(int k) const { return m_boxes[static_cast<size_t>(k)]; }
    std::array<CVerbundAuswahl::BoxState, CVerbundAuswahl::kBoxCount> States() const;

private:
    std::array<CVerbundCheckBox*, CVerbundAuswahl::kBoxCount> m_boxes {};
};
