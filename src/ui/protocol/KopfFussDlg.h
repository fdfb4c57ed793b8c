#pragma once
#include "protocol/ProtocolTextLineDlg.h"

class CProtokollKopfFuss;

// Dialog 171 "Protokollkopf-Projektierung" (header) / "Protokoll-Fuß
// Projektierung" (footer): print attributes, first column and text.
class CKopfFussDlg : public CProtocolTextLineDlg {
    Q_OBJECT
public:
    CKopfFussDlg(CProtokollKopfFuss& line, QWidget* parent = nullptr);
    bool Commit() override;

private:
    CProtokollKopfFuss& m_line;
};
