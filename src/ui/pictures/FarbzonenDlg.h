/*
 * Declares the bar colour-zone dialog. Each of its two sides keeps a count combo plus one percent
 * edit and one colour combo per zone in fixed arrays, with side 0 positive and side 1 negative.
 * Positive() and Negative() return the accepted sets after OK and the sets given to the
 * constructor otherwise. The accessors index side and zone unchecked, so callers must keep both in
 * range.
 */
#pragma once
#include <array>

#include "pictures/rules/BalkenRules.h"
#include "texts/TextDialogBase.h"
#include "texts/UpDownEdit.h"

class QComboBox;

// Dialog 164 "Farbe Parametrierung": the colour zones of both sides of a
// bar. The negative side is disabled unless the bar grows both ways.
class CFarbzonenDlg : public CTextDialogBase {
    Q_OBJECT
public:
    CFarbzonenDlg(const ZoneSetValues& positive, const ZoneSetValues& negative, bool negativeEnabled, int baseColour,
                  QWidget* parent = nullptr);
    QWidget* Control(int id) const override;
    bool Commit() override;
    const ZoneSetValues& Positive() const { return m_positive; }
    const ZoneSetValues& Negative() const { return m_negative; }

    QComboBox* CountBox(int side) const { return m_sides[static_cast<size_t>(side)].count; }
    CUpDownEdit* PercentEdit(int side, int zone) const
    {
        return m_sides[static_cast<size_t>(side)].percent[static_cast<size_t>(zone)];
    }
    QComboBox* ColourBox(int side, int zone) const
    {
        return m_sides[static_cast<size_t>(side)].colour[static_cast<size_t>(zone)];
    }

private:
    struct Side {
        QComboBox* count = nullptr;
        std::array<CUpDownEdit*, kMaxZones> percent {};
        std::array<QComboBox*, kMaxZones> colour {};
        bool enabled = true;
        int shownCount = 1;  // the count the rows show
    };
    QWidget* MakeSide(int index, const QString& title, const ZoneSetValues& zones);
    ZoneSideForm Read(int side) const;
    void Show(int side, const ZoneSideForm& form);
    void OnCountChanged(int side);

    std::array<Side, 2> m_sides;
    ZoneSetValues m_positive, m_negative;
    int m_baseColour;
    // True only while Show writes widgets, so the count-change handler ignores signals it causes.
    bool m_filling = false;
};
