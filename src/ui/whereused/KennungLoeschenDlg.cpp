/*
 * Builds a modal question listing each place where pictures use a list identifier, one row per
 * usage with the picture's file base name, its name, the element text and the entry position, and
 * answers it yes or no. CQtProjectUi::ConfirmDeleteWithUsages shows the dialog under DialogParent
 * and turns the result into true only for OK. RegisterWhereUsedUi installs one static instance of
 * that interface into App(), so the project tree's where-used question ends at this dialog.
 */
#include "whereused/KennungLoeschenDlg.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/Application.h"
#include "app/QtUserInteraction.h"
#include "pictures/whereused/PictureReferences.h"

namespace {
// Column widths in average characters of the list's font.
constexpr int kColumnChars[] = {7, 30, 20, 10};
}  // namespace

CKennungLoeschenDlg::CKennungLoeschenDlg(const std::vector<CKennungVerwendung>& usages, const std::string& title,
                                         QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(FromDisplay(title));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral(
        "Diese Listenkennung wird in einigen Prozessbildern verwendet, soll sie trotzdem gelöscht werden?"));
    text->setWordWrap(true);
    layout->addWidget(text);

    m_list = new QTreeWidget(this);
    m_list->setRootIsDecorated(false);
    m_list->setAllColumnsShowFocus(true);
    m_list->setUniformRowHeights(true);
    m_list->setHeaderLabels({QStringLiteral("Datei"), QStringLiteral("Bezeichnung"), QStringLiteral("Bilder"),
                             QStringLiteral("Funktion Nr.")});
    // The floor of 1 keeps columns from collapsing to zero width with an odd font; with an average
    // of 7 pixels the columns become 49, 210, 140 and 70, total 469.
    const int avg = std::max(1, m_list->fontMetrics().averageCharWidth());
    int total = 0;
    for (int c = 0; c < 4; ++c) {
        m_list->setColumnWidth(c, kColumnChars[c] * avg);
        total += kColumnChars[c] * avg;
    }
    for (const CKennungVerwendung& u : usages) {
        auto* row = new QTreeWidgetItem(m_list);
        row->setText(0, FromDisplay(u.pictureBaseName));
        row->setText(1, FromDisplay(u.pictureName));
        row->setText(2, QString::fromStdString(KennungVerwendungElementText(u)));
        row->setText(3, QString::number(u.entryPosition));
    }
    // With no usages the list stays empty and no row is made current.
    if (m_list->topLevelItemCount() > 0) m_list->setCurrentItem(m_list->topLevelItem(0));
    // Room for every column and a vertical scroll bar.
    m_list->setMinimumWidth(total + 2 * m_list->frameWidth() + m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4);
    layout->addWidget(m_list);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The keyboard focus starts on OK rather than on the list, so Enter confirms at once.
    ok->setFocus();
}

bool CQtProjectUi::ConfirmDeleteWithUsages(const std::string& title, const std::vector<CKennungVerwendung>& usages)
{
    CKennungLoeschenDlg dlg(usages, title, DialogParent());
    // Any way of leaving other than OK, whether Abbrechen, Escape or closing the window, counts as
    // no.
    return dlg.exec() == QDialog::Accepted;
}

// The desktop answers the project tree's where-used question with the dialog.
void RegisterWhereUsedUi()
{
    // Static, so the pointer handed to App stays valid for the rest of the program; a repeated
    // call hands over the same object again.
    static CQtProjectUi projectUi;
    App().SetProjectUi(&projectUi);
}
