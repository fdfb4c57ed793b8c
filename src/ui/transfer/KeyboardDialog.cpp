/*
 * Provides a modal keyboard dialog. It makes one button for each OperatorKeys entry, and each
 * button with a code sends that code as a single raw byte over the link. The log edit logs every
 * byte that was sent, and it forwards typed characters and navigation keys to OnChar and
 * OnKeyDown. Start must open the link before exec; Run does both. m_linkOpened records whether
 * Start opened the link, and the destructor closes the link only in that case.
 */
#include "transfer/KeyboardDialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/Application.h"
#include "app/QtUserInteraction.h"
#include "comm/Link.h"
#include "util/Charset.h"
#include "util/Format.h"
#include "util/StringTable.h"

namespace {
// KeyButton maps a key id to an index by subtracting this base, so id 2105 gives button 4.
constexpr int kFirstKeyId = 2101;
constexpr int kKeyCount = 40;

// The cursor is restored when the scope ends, even on an early return.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};
}  // namespace

// ------------------------------------------------------------ dialog

CBetriebstastaturDlg::CBetriebstastaturDlg(CLink& link, QWidget* parent) : QDialog(parent), m_link(link)
{
    setObjectName(QStringLiteral("CBetriebstastaturDlg"));
    setWindowTitle(QStringLiteral("PX920 Betriebstastatur"));
    setModal(true);

    // The function keys in the module's order, six rows of four, then the
    // sixteen error keys in a block of their own.
    auto* functionGrid = new QGridLayout;
    auto* errorGrid = new QGridLayout;
    const std::vector<OperatorKey>& keys = OperatorKeys();
    for (size_t i = 0; i < keys.size(); ++i) {
        const OperatorKey& k = keys[i];
        auto* b = new CTastenButton(QString::fromUtf8(k.caption), this, true);
        b->setObjectName(QStringLiteral("Taste%1").arg(k.id));
        b->setProperty("keyId", k.id);
        // A key with a negative code gets no handler, so clicking it sends nothing.
        if (k.code >= 0) {
            const uint8_t code = static_cast<uint8_t>(k.code);
            connect(b, &QPushButton::clicked, this, [this, code] { SendKey(code); });
        }
        m_keys.push_back(b);
        int n = static_cast<int>(i);
        // The first 24 buttons fill four columns (index 10 goes to row 2, column 2). The rest go
        // to the error grid, so index 29 goes to row 1, column 1.
        if (n < 24)
            functionGrid->addWidget(b, n / 4, n % 4);
        else
            errorGrid->addWidget(b, (n - 24) / 4, (n - 24) % 4);
    }
    m_log = new CTastenEdit(this);
    m_log->setObjectName(QStringLiteral("Protokoll"));
    // The log is at least six text lines high.
    m_log->setMinimumHeight(fontMetrics().height() * 6);
    m_close = new CTastenButton(QStringLiteral("Schließen"), this, false);
    m_close->setObjectName(QStringLiteral("Schliessen"));
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    auto* keysRow = new QHBoxLayout;
    // The function keys and the error keys share the row's stretch in the ratio 6 to 4.
    keysRow->addLayout(functionGrid, 6);
    keysRow->addSpacing(12);
    keysRow->addLayout(errorGrid, 4);
    // The error block stays at the top instead of centring against the taller function grid.
    keysRow->setAlignment(errorGrid, Qt::AlignTop);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(keysRow);
    layout->addWidget(m_log, 1);
    layout->addLayout(bottom);
}

CBetriebstastaturDlg::~CBetriebstastaturDlg()
{
    // In raw state closing sends no telegram; it only gives the port back.
    // A link this dialog was refused belongs to someone else and stays open.
    if (m_linkOpened) m_link.Close();
}

bool CBetriebstastaturDlg::Start()
{
    // The wait cursor shows while the link opens and any report is shown.
    WaitCursor wait;
    m_linkOpened = OpenLinkForUser(m_link, 1, LinkSettingsOf(App().Settings()), App().Ui());
    return m_linkOpened;
}

int CBetriebstastaturDlg::Run(CLink& link, QWidget* parent)
{
    // The dialog lives on the stack, so its destructor closes the link when Run returns.
    CBetriebstastaturDlg dlg(link, parent);
    // If Start fails, the dialog is never shown and Run returns Rejected.
    if (!dlg.Start()) return QDialog::Rejected;
    return dlg.exec();
}

CTastenButton* CBetriebstastaturDlg::KeyButton(int id) const
{
    // An id outside both kKeyCount and the buttons actually built gives null.
    int i = id - kFirstKeyId;
    return i >= 0 && i < kKeyCount && i < static_cast<int>(m_keys.size()) ? m_keys[i] : nullptr;
}

void CBetriebstastaturDlg::SendKey(uint8_t code)
{
    // Write failures of single bytes are not reported, but the log shows
    // only what went to the module.
    if (!m_link.SendRawByte(code)) return;
    // The log is scrolled to the cursor before and after the text goes in, so the new entry stays
    // visible.
    m_log->ensureCursorVisible();
    m_log->textCursor().insertText(FromDisplay(KeyLogText(code)));
    m_log->ensureCursorVisible();
}

void CBetriebstastaturDlg::OnChar(int code)
{
    // Negative codes and codes from 127 up are dropped; 'A' (65) is sent.
    if (code < 0 || code >= 127) return;
    SendKey(static_cast<uint8_t>(code));
}

void CBetriebstastaturDlg::OnKeyDown(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // A negative result means the key has no code with this Ctrl state, so nothing is sent.
    int code = NavigationKeyCode(qtKey, modifiers & Qt::ControlModifier);
    if (code >= 0) SendKey(static_cast<uint8_t>(code));
}
