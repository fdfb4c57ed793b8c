/*
 * Offers every entry of VFeldTypeOptions as a radio button in a two-column grid, then checks and
 * focuses the default entry. FieldType maps the checked button back to its field type. m_options
 * keeps the buttons in the order of the options, so an index into one is an index into the other.
 */
#include "pictures/VFeldTypDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/QtUserInteraction.h"
#include "pictures/rules/VFeldRules.h"

CVFeldTypDlg::CVFeldTypDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("V-Feld Typauswahl"));
    auto* group = new QGroupBox(QStringLiteral("V-Feld-Typen"), this);
    auto* grid = new QGridLayout(group);
    const auto& options = VFeldTypeOptions();
    // Rows are half the option count, rounded up. With 12 options there are 6 rows, so option 7
    // lands in row 1 of column 1.
    const int rows = static_cast<int>(options.size() + 1) / 2;
    for (size_t i = 0; i < options.size(); ++i) {
        auto* b = new QRadioButton(FromDisplay(options[i].text), group);
        grid->addWidget(b, static_cast<int>(i) % rows, static_cast<int>(i) / rows);
        m_options.push_back(b);
    }
    m_options[static_cast<size_t>(DefaultVFeldTypeOption())]->setChecked(true);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
    m_options[static_cast<size_t>(DefaultVFeldTypeOption())]->setFocus();
}

int CVFeldTypDlg::FieldType() const
{
    const auto& options = VFeldTypeOptions();
    for (size_t i = 0; i < m_options.size(); ++i)
        if (m_options[i]->isChecked()) return options[i].fieldType;
    // Reached only when no button is checked. It falls back to the default option's field type.
    return options[static_cast<size_t>(DefaultVFeldTypeOption())].fieldType;
}
