/*
 * Declares the variable-field dialog. The accessors expose its controls for code that drives the
 * dialog, and private slots keep type, format, comment, digits range and data words consistent.
 * m_field is the edited field, written only by a successful Commit. m_types holds the four
 * data-type buttons in type-index order. m_digitsHi holds the current upper digits limit set by
 * UpdateRanges.
 */
#pragma once
#include <array>

#include "texts/TextDialogBase.h"
#include "texts/UpDownEdit.h"

class CProtokollVFeld;
class CZeichengroesseBox;
class CSpaceEdit;
class QCheckBox;
class QRadioButton;

// Dialog 179 "Neues Protokoll-Variablenfeld" / "Protokoll-Variablenfeld-
// Projektierung": an output field (data type, format, digits, data words)
// or a comment field, with column and print attributes.
class CProtokollVFeldDlg : public CTextDialogBase {
    Q_OBJECT
public:
    CProtokollVFeldDlg(CProtokollVFeld& field, bool isNew, QWidget* parent = nullptr);
    QWidget* Control(int id) const override;
    bool Commit() override;

    // The index is used unchecked and must be 0 to 3.
    QRadioButton* TypeButton(int index) const { return m_types[static_cast<size_t>(index)]; }
    QRadioButton* BcdButton() const { return m_bcd; }
    QRadioButton* DualButton() const { return m_dual; }
    CUpDownEdit* ColumnEdit() const { return m_column; }
    CUpDownEdit* DbEdit() const { return m_db; }
    CUpDownEdit* FirstDwEdit() const { return m_firstDw; }
    QLineEdit* LastDwEdit() const { return m_lastDw; }
    CUpDownEdit* DigitsEdit() const { return m_digits; }
    CUpDownEdit* DecimalsEdit() const { return m_decimals; }
    QCheckBox* CommentBox() const { return m_commentFlag; }
    CSpaceEdit* CommentEdit() const { return m_comment; }
    // The digits range the up-down offers now.
    int DigitsHigh() const { return m_digitsHi; }

private:
    int TypeIndex() const;
    void SetFormatButtons(bool enabled, bool clear);
    void OnTypeChosen(int index);
    void OnCommentToggled(bool on);
    void UpdateRanges();
    void UpdateDataWords();
    CProtokollVFeld& m_field;
    CZeichengroesseBox* m_attributes;
    std::array<QRadioButton*, 4> m_types {};
    QRadioButton* m_bcd;
    QRadioButton* m_dual;
    CUpDownEdit* m_column;
    CUpDownEdit* m_db;
    CUpDownEdit* m_firstDw;
    QLineEdit* m_lastDw;
    CUpDownEdit* m_digits;
    CUpDownEdit* m_decimals;
    QCheckBox* m_commentFlag;
    CSpaceEdit* m_comment;
    // Starts at 80, the digits upper bound used at construction until UpdateRanges sets another.
    int m_digitsHi = 80;
    bool m_opening = true;
};
