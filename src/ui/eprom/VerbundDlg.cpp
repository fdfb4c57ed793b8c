/*
 * Shows one tristate box per composite list for the selected rows; each box starts from the
 * selection's initial state, and States() turns the boxes back into BoxState values after the
 * dialog. In EPROM mode the box texts come from string resources; in load mode they are numbered 1
 * to kBoxCount.
 */
#include "eprom/VerbundDlg.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/QtUserInteraction.h"

namespace {
constexpr int kEpromBoxText = 63044;  // "Eprom-Verbund-Verzeichnis 1" .. 3

// Any state other than Checked or Indeterminate maps to Unchecked.
Qt::CheckState ToQt(CVerbundAuswahl::BoxState s)
{
    switch (s) {
    case CVerbundAuswahl::BoxState::Checked: return Qt::Checked;
    case CVerbundAuswahl::BoxState::Indeterminate: return Qt::PartiallyChecked;
    default: return Qt::Unchecked;
    }
}
}  // namespace

// Clicks cycle Unchecked, Checked, PartiallyChecked, then back to Unchecked, so the indeterminate
// state comes last in the cycle.
void CVerbundCheckBox::nextCheckState()
{
    switch (checkState()) {
    case Qt::Unchecked: setCheckState(Qt::Checked); break;
    case Qt::Checked: setCheckState(Qt::PartiallyChecked); break;
    default: setCheckState(Qt::Unchecked); break;
    }
}

CVerbundDlg::CVerbundDlg(const CVerbundAuswahl& selection, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Aufnahme in Lade/Eprom-Verbundverzeichnis"));
    auto* layout = new QVBoxLayout(this);
    bool eprom = selection.GetMode() == CVerbundAuswahl::EpromComposites;
    for (int k = 0; k < CVerbundAuswahl::kBoxCount; ++k) {
        // In EPROM mode box k takes resource kEpromBoxText + k.
        QString text = eprom ? LoadQString(kEpromBoxText + k) : QStringLiteral("Lade-Verbund-Verzeichnis %1").arg(k + 1);
        auto* box = new CVerbundCheckBox(text, this);
        box->setTristate(true);
        box->setCheckState(ToQt(selection.InitialState(k)));
        // Object names box1000 to box1002 carry the control ids, so a box can be found by its id.
        box->setObjectName(QStringLiteral("box%1").arg(Box1 + k));
        layout->addWidget(box);
        m_boxes[static_cast<size_t>(k)] = box;
    }
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addSpacing(6);
    layout->addWidget(buttons);
    m_boxes[0]->setFocus();
}

std::array<CVerbundAuswahl::BoxState, CVerbundAuswahl::kBoxCount> CVerbundDlg::States() const
{
    std::array<CVerbundAuswahl::BoxState, CVerbundAuswahl::kBoxCount> states {};
    // Each box maps back to the state it shows; PartiallyChecked becomes Indeterminate and
    // anything else not checked becomes Unchecked.
    for (size_t k = 0; k < states.size(); ++k) {
        switch (m_boxes[k]->checkState()) {
        case Qt::Checked: states[k] = CVerbundAuswahl::BoxState::Checked; break;
        case Qt::PartiallyChecked: states[k] = CVerbundAuswahl::BoxState::Indeterminate; break;
        default: states[k] = CVerbundAuswahl::BoxState::Unchecked; break;
        }
    }
    return states;
}
