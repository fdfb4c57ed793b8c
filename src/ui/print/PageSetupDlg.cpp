/*
 * Builds the page-setup dialog from a Values set and turns the user's choices back into one. The
 * constructor matches the given paper against a fixed list of standard formats, adding a custom
 * entry when none is close enough. It fills four margin spin boxes whose lower bounds are the
 * given minimum margins. Result reads the chosen format or the stored custom size, swaps the sides
 * for landscape, and converts the spin values back to integer dialog units (hundredths of a
 * millimetre or thousandths of an inch, as the metric flag says).
 */
#include "print/PageSetupDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPageSize>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

namespace {
// The standard formats offered, in combo-box order; each item carries its QPageSize id as item
// data.
const QPageSize::PageSizeId kPapers[] = {QPageSize::A4, QPageSize::A3, QPageSize::A5, QPageSize::Letter,
                                         QPageSize::Legal};
// A paper of the list in the dialog's units, portrait.
QSize PaperUnits(QPageSize::PageSizeId id, bool metric)
{
    QSizeF s = QPageSize(id).size(metric ? QPageSize::Millimeter : QPageSize::Inch);
    double scale = metric ? 100.0 : 1000.0;
    // Rounds to the nearest 10 dialog units: A4 metric is 210 x 297 mm, times 100 gives 21000 x
    // 29700; a raw 21004 would become 21000 and 21006 would become 21010.
    auto ten = [](double v) { return static_cast<int>(std::lround(v / 10.0)) * 10; };
    return QSize(ten(s.width() * scale), ten(s.height() * scale));
}
// Sizes within 1 mm (or 0.04 inch) are the same paper.
bool Near(int a, int b, bool metric) { return std::abs(a - b) <= (metric ? 100 : 40); }
}  // namespace

// The paper is kept portrait (shorter side first), so matching against the portrait list ignores
// orientation: 29700 x 21000 is stored as 21000 x 29700.
CPageSetupDlg::CPageSetupDlg(const Values& v, const Values& minimum, bool metric, QWidget* parent)
    : QDialog(parent), m_metric(metric), m_customWidth(std::min(v.paperWidth, v.paperHeight)),
      m_customHeight(std::max(v.paperWidth, v.paperHeight))
{
    setWindowTitle(QStringLiteral("Seite einrichten"));
    m_paper = new QComboBox(this);
    int chosen = -1;
    for (QPageSize::PageSizeId id : kPapers) {
        QSize units = PaperUnits(id, metric);
        // The first standard paper within tolerance on both sides wins; count() is read before
        // addItem, so it is the index this item is about to get.
        if (chosen < 0 && Near(units.width(), m_customWidth, metric) && Near(units.height(), m_customHeight, metric))
            chosen = m_paper->count();
        m_paper->addItem(QPageSize::name(id), static_cast<int>(id));
    }
    // No standard format matched: a custom entry with item data -1 is appended, which Result
    // treats as the stored custom size; the label shows mm with one decimal or inches with two.
    if (chosen < 0) {
        QString unit = metric ? QStringLiteral("mm") : QStringLiteral("Zoll");
        m_paper->addItem(QStringLiteral("Benutzerdefiniert (%1 x %2 %3)")
                             .arg(m_customWidth / Scale(), 0, 'f', metric ? 1 : 2)
                             .arg(m_customHeight / Scale(), 0, 'f', metric ? 1 : 2)
                             .arg(unit),
                         -1);
        chosen = m_paper->count() - 1;
    }
    m_paper->setCurrentIndex(chosen);

    auto* paperBox = new QGroupBox(QStringLiteral("Papier"), this);
    auto* paperForm = new QFormLayout(paperBox);
    paperForm->addRow(QStringLiteral("&Format:"), m_paper);
    // Orientation follows the given paper: landscape is checked only when width is strictly
    // greater than height, so a square paper counts as portrait.
    m_portrait = new QRadioButton(QStringLiteral("&Hochformat"), paperBox);
    m_landscape = new QRadioButton(QStringLiteral("&Querformat"), paperBox);
    (v.paperWidth > v.paperHeight ? m_landscape : m_portrait)->setChecked(true);
    auto* orientation = new QHBoxLayout;
    orientation->addWidget(m_portrait);
    orientation->addWidget(m_landscape);
    paperForm->addRow(QStringLiteral("Ausrichtung:"), orientation);

    auto* marginBox = new QGroupBox(metric ? QStringLiteral("Ränder (mm)") : QStringLiteral("Ränder (Zoll)"), this);
    auto* marginForm = new QFormLayout(marginBox);
    // Left, top, right, bottom: the order of m_margins and of the outputs in Result.
    const char* labels[] = {"&Links:", "&Oben:", "&Rechts:", "&Unten:"};
    const int values[] = {v.left, v.top, v.right, v.bottom};
    const int minima[] = {minimum.left, minimum.top, minimum.right, minimum.bottom};
    for (int i = 0; i < 4; ++i) {
        auto* spin = new QDoubleSpinBox(marginBox);
        spin->setDecimals(metric ? 1 : 2);
        spin->setSingleStep(metric ? 1.0 : 0.1);
        // The lower bound is that side's minimum margin; the upper bound is fixed at 100 mm or 4
        // inches.
        spin->setRange(minima[i] / Scale(), (metric ? 100.0 : 4.0));
        // A margin below the minimum is raised to it: 0 with a minimum of 250 in inch units shows
        // as 0.25.
        spin->setValue(std::max(values[i], minima[i]) / Scale());
        m_margins[i] = spin;
        marginForm->addRow(QString::fromUtf8(labels[i]), spin);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(paperBox);
    layout->addWidget(marginBox);
    layout->addWidget(buttons);
}

CPageSetupDlg::Values CPageSetupDlg::Result() const
{
    Values r;
    // -1 is the custom entry.
    int id = m_paper->currentData().toInt();
    QSize paper = id < 0 ? QSize(m_customWidth, m_customHeight) : PaperUnits(static_cast<QPageSize::PageSizeId>(id), m_metric);
    bool landscape = m_landscape->isChecked();
    // Landscape swaps the portrait sides: A4 metric becomes width 29700, height 21000.
    r.paperWidth = landscape ? paper.height() : paper.width();
    r.paperHeight = landscape ? paper.width() : paper.height();
    int* out[] = {&r.left, &r.top, &r.right, &r.bottom};
    // Spin values go back to dialog units by rounding: 12.5 mm gives 1250.
    for (int i = 0; i < 4; ++i) *out[i] = static_cast<int>(std::lround(m_margins[i]->value() * Scale()));
    return r;
}
