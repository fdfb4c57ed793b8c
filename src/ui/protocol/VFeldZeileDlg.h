#pragma once
#include "texts/TextDialogBase.h"
#include "texts/UpDownEdit.h"

class CProtokollListe;
class CVFeldZeile;

// Dialog 180 "Neue V-Feld Zeile" / "V-Feld Zeile Projektierung": page and
// line number; the line's range follows the page typed.
class CVFeldZeileDlg : public CTextDialogBase {
    Q_OBJECT
public:
    CVFeldZeileDlg(CVFeldZeile& line, CProtokollListe* list, bool isNew, QWidget* parent = nullptr);
    QWidget* Control(int id) const override;
    bool Commit() override;
    CUpDownEdit* PageEdit() const { return m_page; }
    CUpDownEdit* LineEdit() const { return m_line; }
    // The range the line's up-down offers now.
    int LineLow() const { return m_lo; }
    int LineHigh() const { return m_hi; }

private:
    void UpdateLineRange();
    CVFeldZeile& m_node;
    CProtokollListe* m_list;
    CUpDownEdit* m_page;
    CUpDownEdit* m_line;
    int m_lo = 1, m_hi = 255;
};
