/*
 * Edits a protocol header or footer line through the shared text-line dialog, starting from the
 * line's values; Commit checks the entered form on a detached object before copying the values
 * into the line.
 */
#include "protocol/KopfFussDlg.h"

#include "app/QtUserInteraction.h"
#include "protocol/ProtokollKopfFuss.h"

namespace {
constexpr int kIdsFooterTitle = 63285;
}

CKopfFussDlg::CKopfFussDlg(CProtokollKopfFuss& line, QWidget* parent)
    : CProtocolTextLineDlg(TextLineFormFrom(line), protctl::HeaderText, parent), m_line(line)
{
    setWindowTitle(line.GetType() == NT_PROT_FOOTER ? LoadQString(kIdsFooterTitle)
                                                    : QStringLiteral("Protokollkopf-Projektierung"));
    LayOut({});
}

bool CKopfFussDlg::Commit()
{
    TextLineForm f;
    if (!ReadForm(f)) return false;
    // A detached object of the same type, so a refused form leaves m_line unchanged.
    CProtokollKopfFuss values(nullptr, m_line.GetType());
    DialogCheck check = CheckKopfFussForm(f, values);
    if (!check.ok) return Refuse(check);
    TakeCommon(m_line, values);
    return true;
}
