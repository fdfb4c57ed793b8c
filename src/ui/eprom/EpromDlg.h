#pragma once
#include <QDialog>
#include <string>
#include <vector>

class QComboBox;
class QPushButton;
class QRadioButton;

// Dialog 168 "Eprom-Kärtchen bearbeiten": the EPROM composite list, the
// card type and the programmer. It ends with Write ("Schreiben"), Read
// ("Lesen") or Rejected ("Schließen").
class CEpromDlg : public QDialog {
    Q_OBJECT
public:
    enum Result { Write = 2, Read = 3 };
    enum ControlId { CompositeCombo = 1348, CardCombo = 1349, BuiltIn = 1101, External = 1102, ReadButton = 1350 };

    // composites: the identifiers of the EPROM composite lists that exist.
    CEpromDlg(const std::vector<std::string>& composites, int prommerType, int cardType, QWidget* parent = nullptr);

    QString Composite() const;
    int CardType() const;
    int PrommerType() const;  // 0 built in, 1 external

    QComboBox* CompositeBox() const { return m_composite; }
    QComboBox* CardBox() const { return m_card; }
    QRadioButton* ExternalButton() const { return m_external; }
    QPushButton* WriteButton() const { return m_write; }
    QPushButton* ReadButtonWidget() const { return m_read; }

private:
    QComboBox* m_composite;
    QComboBox* m_card;
    QRadioButton* m_builtIn;
    QRadioButton* m_external;
    QPushButton* m_write;
    QPushButton* m_read;
};
