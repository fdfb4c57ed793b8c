#pragma once
#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;

// "Suchen": what to look for in the open project and whether letter case counts.
class CSearchDialog : public QDialog {
    Q_OBJECT
public:
    explicit CSearchDialog(const QString& lastText, bool caseSensitive, QWidget* parent = nullptr);

    QString Text() const;
    bool CaseSensitive() const;
    QLineEdit* TextEdit() const { return m_text; }
    QCheckBox* CaseBox() const { return m_case; }
    QPushButton* SearchButton() const { return m_search; }

private:
    QLineEdit* m_text;
    QCheckBox* m_case;
    QPushButton* m_search;
};
