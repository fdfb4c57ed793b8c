#pragma once
#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;

// "Ersetzen": what to look for in the texts of the active list, what to put
// in its place and whether letter case counts.
class CReplaceDialog : public QDialog {
    Q_OBJECT
public:
    CReplaceDialog(const QString& lastText, const QString& lastReplacement, bool caseSensitive,
                   QWidget* parent = nullptr);

    QString Text() const;
    QString Replacement() const;
    bool CaseSensitive() const;
    QLineEdit* TextEdit() const { return m_text; }
    QLineEdit* ReplacementEdit() const { return m_replacement; }
    QCheckBox* CaseBox() const { return m_case; }
    QPushButton* ReplaceButton() const { return m_replace; }

private:
    QLineEdit* m_text;
    QLineEdit* m_replacement;
    QCheckBox* m_case;
    QPushButton* m_replace;
};
