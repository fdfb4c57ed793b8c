#pragma once
#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QRadioButton;

// "Seite einrichten" for output that has no page-setup dialog of the
// platform (PDF files, the only output without an installed printer): paper
// format, orientation and the four margins, in millimetres or inches as the
// setting Units says. Values are in the dialog's units: hundredths of a
// millimetre or thousandths of an inch, in steps of 10.
class CPageSetupDlg : public QDialog {
    Q_OBJECT
public:
    struct Values {
        int paperWidth = 0, paperHeight = 0;  // dialog units
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    CPageSetupDlg(const Values& values, const Values& minimumMargins, bool metric, QWidget* parent = nullptr);
    Values Result() const;

    QComboBox* m_paper;
    QRadioButton* m_portrait;
    QRadioButton* m_landscape;
    QDoubleSpinBox* m_margins[4];  // left, top, right, bottom

private:
    bool m_metric;
    int m_customWidth, m_customHeight;
    double Scale() const { return m_metric ? 100.0 : 1000.0; }
};
