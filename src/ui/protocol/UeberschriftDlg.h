#pragma once
#include "protocol/ProtocolTextLineDlg.h"

class CUeberschrift;
class QLineEdit;

// Dialog 172 "Meldeprotokoll-Überschrift" / "Schrittketten-Überschrift":
// print attributes, first column, line offset and text of a heading.
class CUeberschriftDlg : public CProtocolTextLineDlg {
    Q_OBJECT
public:
    CUeberschriftDlg(CUeberschrift& line, QWidget* parent = nullptr);
    QWidget* Control(int id) const override;
    bool Commit() override;
    QLineEdit* OffsetEdit() const { return m_offset; }

private:
    CUeberschrift& m_line;
    QLineEdit* m_offset;
};
