#pragma once
#include "texts/TextDialogBase.h"
#include "texts/UpDownEdit.h"

class CProtokollKopfFuss;
class CZeichengroesseBox;
class CSpaceEdit;

// Dialog 171 "Protokollkopf-Projektierung" (header) / "Protokoll-Fuß
// Projektierung" (footer): print attributes, first column and text.
class CKopfFussDlg : public CTextDialogBase {
    Q_OBJECT
public:
    CKopfFussDlg(CProtokollKopfFuss& line, QWidget* parent = nullptr);
    QWidget* Control(int id) const override;
    bool Commit() override;
    CUpDownEdit* ColumnEdit() const { return m_column; }
    CSpaceEdit* TextEdit() const { return m_text; }
    CZeichengroesseBox* Attributes() const { return m_attributes; }

private:
    CProtokollKopfFuss& m_line;
    CZeichengroesseBox* m_attributes;
    CUpDownEdit* m_column;
    CSpaceEdit* m_text;
};
