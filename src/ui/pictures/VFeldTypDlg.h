#pragma once
#include <QDialog>
#include <vector>

class QRadioButton;

// Dialog 159 "V-Feld Typauswahl": the field type of a new V-field.
class CVFeldTypDlg : public QDialog {
    Q_OBJECT
public:
    explicit CVFeldTypDlg(QWidget* parent = nullptr);
    // The field type of the chosen option (1..12).
    int FieldType() const;
    QRadioButton* Option(int index) const { return m_options[static_cast<size_t>(index)]; }

private:
    std::vector<QRadioButton*> m_options;
};
