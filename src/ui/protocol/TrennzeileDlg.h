/*
 * Declares the separator dialog. Commit writes character, count and first column into the edited
 * line only after they pass the check.
 */
#pragma once
#include "texts/TextDialogBase.h"
#include "texts/UpDownEdit.h"

class CTrennzeile;

// Dialog 173 "Trennzeilen-Projektierung": separator character, count and first column.
class CTrennzeileDlg : public CTextDialogBase {
    Q_OBJECT
public:
    CTrennzeileDlg(CTrennzeile& line, QWidget* parent = nullptr);
    QWidget* Control(int id) const override;
    bool Commit() override;
    QLineEdit* CharEdit() const { return m_char; }
    CUpDownEdit* CountEdit() const { return m_count; }
    CUpDownEdit* ColumnEdit() const { return m_column; }

private:
    CTrennzeile& m_line;
    QLineEdit* m_char;
    CUpDownEdit* m_count;
    CUpDownEdit* m_column;
};
