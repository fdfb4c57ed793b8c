/*
 * Edits a message-protocol or step-chain heading. The shared text-line base provides attributes,
 * first column and text, and this dialog adds a line offset row. Commit reads the common fields,
 * adds the offset, checks all of them with CheckUeberschriftForm into a detached heading of the
 * same type, and copies them on success.
 */
#include "protocol/UeberschriftDlg.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "app/QtUserInteraction.h"
#include "protocol/Ueberschrift.h"

namespace {
constexpr int kIdsStepHeadingTitle = 63286;
}

CUeberschriftDlg::CUeberschriftDlg(CUeberschrift& line, QWidget* parent)
    : CProtocolTextLineDlg(TextLineFormFrom(line), protctl::HeadingText, parent), m_line(line)
{
    setWindowTitle(line.GetType() == NT_PROT_SCHRITT_HEADING ? LoadQString(kIdsStepHeadingTitle)
                                                             : QStringLiteral("Meldeprotokoll-Überschrift"));
    // The validator admits digits only, and an empty text is accepted by it.
    m_offset = new QLineEdit(QString::fromStdString(TextLineFormFrom(line).lineOffset), this);
    m_offset->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_offset));
    m_offset->setMaximumWidth(60);
    LayOut({{QStringLiteral("&Zeilen-Offset:"), m_offset}});
}

QWidget* CUeberschriftDlg::Control(int id) const
{
    return id == protctl::LineOffset ? m_offset : CProtocolTextLineDlg::Control(id);
}

bool CUeberschriftDlg::Commit()
{
    TextLineForm f;
    // ReadForm refuses text the device cannot print, and the dialog then stays open.
    if (!ReadForm(f)) return false;
    f.lineOffset = m_offset->text().toStdString();
    // The detached heading takes the edited line's type, so the check sees the same kind.
    CUeberschrift values(nullptr, m_line.GetType());
    DialogCheck check = CheckUeberschriftForm(f, values);
    if (!check.ok) return Refuse(check);
    TakeCommon(m_line, values);
    m_line.m_lineOffset = values.m_lineOffset;
    return true;
}
