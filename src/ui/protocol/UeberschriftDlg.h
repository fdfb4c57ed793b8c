#pragma once
#include "texts/TextDialogBase.h"
#include "texts/UpDownEdit.h"

class CUeberschrift;
class CZeichengroesseBox;
class CSpaceEdit;

// Dialog 172 "Meldeprotokoll-Überschrift" / "Schrittketten-Überschrift":
// print attributes, first column, line offset and text of a heading.
class CUeberschriftDlg : public CTextDialogBase {
    Q_OBJECT
public:
    CUeberschriftDlg(CUeberschrift& line, QWidget* parent = nullptr);
    QWidget* Control(int id) const override;
    bool Commit() override;
    CUpDownEdit* ColumnEdit() const { return m_column; }
    QLineEdit* OffsetEdit() const { return m_offset; }
    CSpaceEdit* TextEdit() const { return m_text; }

private:
    CUeberschrift& m_line;
    CZeichengroesseBox* m_attributes;
    CUpDownEdit* m_column;
    QLineEdit* m_offset;
    CSpaceEdit* m_text;
};
