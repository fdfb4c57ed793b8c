/*
 * Links a picture open in its window to the device link while the picture is configured online.
 * Start opens the link, uploads the picture and sets the session as the picture's online handler;
 * the destructor removes it again and closes the link. Describe turns each element into the link's
 * description and skips elements outside their dialogs' ranges; the lists, dialogs and views then
 * send single requests through Send. The start and upload calls are handed the session and read
 * the picture through its IOnlinePicture methods, whose element descriptions stay alive in
 * m_upload until the send returns.
 */
#include "pictures/PictureOnlineSession.h"

#include <QApplication>

#include "app/Application.h"
#include "comm/Link.h"
#include "comm/OnlinePictureProtocol.h"
#include "model/NodeTypes.h"
#include "pictures/Balken.h"
#include "pictures/BalkenListe.h"
#include "pictures/Bild.h"
#include "pictures/EinzelSymbol.h"
#include "pictures/EinzelSymbolListe.h"
#include "pictures/ElementDescriptions.h"
#include "pictures/Fenster.h"
#include "pictures/FensterListe.h"
#include "pictures/GSymbol.h"
#include "pictures/GSymbolListe.h"
#include "pictures/Symbol.h"
#include "pictures/rules/FensterElementValues.h"
#include "pictures/rules/GSymbolElementValues.h"
#include "pictures/rules/SymbolElementValues.h"
#include "pictures/SymbolListe.h"
#include "pictures/VFeld.h"
#include "pictures/VFeldListe.h"
#include "pictures/rules/ElementRanges.h"
#include "pictures/rules/ElementValues.h"
#include "project/Projekt.h"
#include "symbols/AnwenderSymboltabelle.h"
#include "symbols/SymbolEintrag.h"
#include "sysdata/SystemdatenListe.h"
#include "texts/StandardTextListe.h"
#include "util/ErrorInfo.h"
#include "util/UserInteraction.h"

namespace {
// Mode handed to link.Open in Start; SendPictureAgain later sends only while the link reports
// LinkState::Procedure.
constexpr int kProcedureMode = 2;
// Message ids shown by Info: the first when Start finds the link not closed, the second whenever
// Start leaves the picture offline after trying.
constexpr int kLinkBusyPictureOffline = 62065, kPictureOffline = 62066;
// Symbol record flags as the link reads them.
constexpr uint8_t kExchangeFlag = 0x01, kShiftFlag = 0x02, kSizeFlag = 0x04;
// Bits 4 and 5 of the record flags carry the colour mode: mode 3 gives (3 & 3) << 4 = 0x30.
constexpr int kColourModeShift = 4;

// Shows the wait cursor for the scope's lifetime; the destructor restores it on every way out of
// the scope.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// Inclusive at both ends.
bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Position and magnification inside the dialogs' ranges.
bool PlaceInRange(int x, int y, int sx, int sy)
{
    using namespace picrange;
    // Both magnification factors share one range; x and y have separate upper bounds.
    return InRange(x, kMinPos, kMaxPosX) && InRange(y, kMinPos, kMaxPosY) && InRange(sx, kMinSize, kMaxSize) &&
           InRange(sy, kMinSize, kMaxSize);
}

// The place, colours and magnification that symbols, windows and single
// symbols share; false when the element lies outside its dialog's ranges.
template <class E>
bool DescribePlace(const E& e, OnlineElementKind kind, OnlineElementDesc& d)
{
    if (!PlaceInRange(e.m_posX, e.m_posY, e.m_sizeX, e.m_sizeY)) return false;
    d.kind = kind;
    d.x = e.m_posX;
    d.y = e.m_posY;
    // Colours are cut to their low three bits, so 9 is sent as 1.
    d.foreground = e.m_foreground & 7;
    d.background = e.m_background & 7;
    d.widthFactor = e.m_sizeX;
    d.heightFactor = e.m_sizeY;
    return true;
}

// Reports a message id as an information box with only an OK button.
void Info(IUserInteraction& ui, int id)
{
    CErrorInfo info;
    info.Set(id);
    info.Report(ui, mb::OK | mb::ICONINFORMATION);
}

// Appends a description for each child that Describe accepts; out-of-range or unknown children are
// left out without notice, so fewer elements can be sent than the list holds.
template <class List>
void Collect(const List* list, unsigned maxDw, std::vector<std::unique_ptr<IOnlineElement>>& out)
{
    if (!list) return;
    for (int i = 0; i < list->GetChildCount(); ++i) {
        OnlineElementDesc d;
        if (CPictureOnlineSession::Describe(*list->GetChild(i), maxDw, d))
            out.push_back(std::make_unique<CDescribedElement>(d));
    }
}
}  // namespace

CPictureOnlineSession::CPictureOnlineSession(CBild& picture, CLink& link, COnlinePictureProtocol& online,
                                             IUserInteraction& ui)
    : m_picture(picture), m_link(link), m_online(online), m_ui(ui)
{
}

// Clears the picture's online pointer only while it still names this session, so another session
// set on the picture is kept; the link is closed in every case.
CPictureOnlineSession::~CPictureOnlineSession()
{
    if (m_picture.Online() == this) m_picture.SetOnline(nullptr);
    m_link.Close();
}

std::unique_ptr<CPictureOnlineSession> CPictureOnlineSession::Start(CBild& picture, CLink& link,
                                                                    COnlinePictureProtocol& online, IUserInteraction& ui)
{
    // Any state but Closed counts as busy; nothing is opened or changed then.
    if (link.State() != LinkState::Closed) {
        Info(ui, kLinkBusyPictureOffline);
        return nullptr;
    }
    // The session exists before the link opens because the start and upload calls take it and read
    // the picture through it.
    auto session = std::make_unique<CPictureOnlineSession>(picture, link, online, ui);
    bool connected = false;
    {
        WaitCursor wait;
        link.Configure(LinkSettingsOf(App().Settings()));
        if (link.Open(kProcedureMode)) {
            // Without a project the standard lists come from the program's templates.
            const CProjekt* project = picture.GetRoot();
            const std::string dir = project ? project->GetDirectory() : std::string();
            const std::string ext = project ? project->GetExtension() : App().Settings().projectExtension;
            // SendPicture runs only if StartOnlinePicture succeeded; either failing leaves
            // connected false.
            connected = online.StartOnlinePicture(*session, dir, ext) &&
                        online.SendPicture(*session, App().Settings().editSequence);
            // The descriptions gathered by Elements during the upload are released once the send
            // has returned, whether it succeeded or not.
            session->m_upload.clear();
        }
    }
    if (!connected) {
        // Only an error the link recorded is shown; the info is cleared either way so it does not
        // come up again on a later report.
        if (link.ErrorInfo().Id() != 0) link.ErrorInfo().Report(ui);
        link.ErrorInfo().Clear();
        // SetOnline has not been called yet, so the picture is left as it was.
        session.reset();  // closes the link
        Info(ui, kPictureOffline);
        return nullptr;
    }
    // The picture keeps a raw pointer; the caller owns the session, and its destructor clears the
    // pointer again.
    picture.SetOnline(session.get());
    return session;
}

bool CPictureOnlineSession::SendPictureAgain()
{
    // Without an open procedure-mode link nothing is sent and false comes back without a report.
    if (m_link.State() != LinkState::Procedure) return false;
    bool ok;
    {
        WaitCursor wait;
        ok = m_online.SendPicture(*this, App().Settings().editSequence);
        m_upload.clear();
    }
    if (!ok) {
        if (m_link.ErrorInfo().Id() != 0) m_link.ErrorInfo().Report(m_ui);
        m_link.ErrorInfo().Clear();
    }
    return ok;
}

CPictureOnlineSession* CPictureOnlineSession::Of(const CNode* node)
{
    CBild* picture = PictureOf(node);
    // Null for a node outside a picture and for a picture whose online handler is not a session.
    return picture ? dynamic_cast<CPictureOnlineSession*>(picture->Online()) : nullptr;
}

// ------------------------------------------------------------ descriptions

bool CPictureOnlineSession::Describe(const CNode& element, unsigned maxDw, OnlineElementDesc& d)
{
    // V-fields and bars use their own range checks, which depend on maxDw; symbols, windows and
    // single symbols only need DescribePlace's position and size check. Any other type, a G-symbol
    // included, gives false.
    switch (element.GetType()) {
    case NT_VFELD: {
        VFeldValues v = VFeldValuesOf(static_cast<const CVFeld&>(element));
        if (!VFeldInRange(v, maxDw)) return false;
        d = DescribeVFeld(v);
        return true;
    }
    case NT_BALKEN: {
        BalkenValues v = BalkenValuesOf(static_cast<const CBalken&>(element));
        if (!BalkenInRange(v, maxDw)) return false;
        d = DescribeBalken(v);
        return true;
    }
    case NT_SYMBOL: {
        const auto& s = static_cast<const CSymbol&>(element);
        if (!DescribePlace(s, OnlineElementKind::symbol, d)) return false;
        d.symbolNumber = s.m_symbolNumber;
        // Example: exchange and size set, shift clear, colour mode 1 gives 0x01 | 0x04 | 0x10 =
        // 0x15.
        d.recordFlags = static_cast<uint8_t>((s.m_exchange ? kExchangeFlag : 0) | (s.m_shift ? kShiftFlag : 0) |
                                             (s.m_sizePresent ? kSizeFlag : 0) |
                                             ((s.m_colourMode & 3) << kColourModeShift));
        return true;
    }
    case NT_FENSTER: {
        const auto& w = static_cast<const CFenster&>(element);
        if (!DescribePlace(w, OnlineElementKind::window, d)) return false;
        d.widthPixels = w.m_width;
        d.heightPixels = w.m_height;
        return true;
    }
    case NT_EINZELSYMBOL: {
        const auto& s = static_cast<const CEinzelSymbol&>(element);
        if (!DescribePlace(s, OnlineElementKind::singleSymbol, d)) return false;
        // Character code and symbol number are both copied; isCharacter tells the link which of
        // them applies.
        d.isCharacter = !s.IsPattern();
        d.characterCode = s.m_character;
        d.symbolNumber = s.m_symbolNumber;
        d.colourBit6 = s.m_attribute;
        return true;
    }
    default: return false;
    }
}

// ------------------------------------------------------------ requests

void CPictureOnlineSession::Send(const OnlineElementDesc& d, int mode)
{
    // The description is wrapped in the protocol's element type for this one request.
    CDescribedElement e(d);
    m_online.DlgSendElement(e, mode, m_ui);
}

void CPictureOnlineSession::SendElement(const CNode& element, int mode)
{
    OnlineElementDesc d;
    // The settings' maxDw is read at every send; an element that does not describe is dropped
    // without notice.
    if (Describe(element, App().Settings().maxDwNumber, d)) Send(d, mode);
}

void CPictureOnlineSession::BeginEdit(const CNode& element, bool isNew)
{
    // An existing element is first erased on the module unless its m_skipDelete flag is set; the
    // flag is reset after one use in either case. Types without the flag get no erase.
    if (!isNew) {
        bool* skip = nullptr;
        switch (element.GetType()) {
        case NT_VFELD: skip = &const_cast<CVFeld&>(static_cast<const CVFeld&>(element)).m_skipDelete; break;
        case NT_BALKEN: skip = &const_cast<CBalken&>(static_cast<const CBalken&>(element)).m_skipDelete; break;
        case NT_SYMBOL: skip = &const_cast<CSymbol&>(static_cast<const CSymbol&>(element)).m_skipDelete; break;
        case NT_FENSTER: skip = &const_cast<CFenster&>(static_cast<const CFenster&>(element)).m_skipDelete; break;
        case NT_EINZELSYMBOL:
            skip = &const_cast<CEinzelSymbol&>(static_cast<const CEinzelSymbol&>(element)).m_skipDelete;
            break;
        default: break;
        }
        if (skip && !*skip) SendElement(element, POM_ERASE);
        if (skip) *skip = false;
    }
    // m_editing is set after the begin request and holds back selection positions until EndEdit or
    // EndNewElement.
    SendElement(element, POM_BEGIN_EDIT);
    m_editing = true;
}

void CPictureOnlineSession::EndEdit(const CNode& element)
{
    // Cleared before the end request; selection positions are sent again from here on.
    m_editing = false;
    SendElement(element, POM_END_EDIT);
}

void CPictureOnlineSession::EndNewElement()
{
    m_editing = false;
    // A cancelled or refused new element has no description to send; only the editing is ended on
    // the module.
    m_online.DlgEndEditing(m_ui);
}

void CPictureOnlineSession::SendSelectionPosition(const CNode& element)
{
    // Held back while a dialog is open or HoldSelectionPositions is on.
    if (m_editing) return;
    const CNode* e = &element;
    if (element.GetType() == NT_GSYMBOL) {
        // A G-symbol is where its first single symbol is (0/0 without one).
        const CEinzelSymbolListe* singles = static_cast<const CGSymbol&>(element).Singles();
        // Only the first single symbol counts; if it is out of range, no position is sent at all.
        const CEinzelSymbol* first = singles ? singles->At(0) : nullptr;
        if (!first) {
            m_online.DlgSendPosition("0", "0", m_ui);
            return;
        }
        e = first;
    }
    OnlineElementDesc d;
    // x and y go as decimal text, the form Position also sends.
    if (Describe(*e, App().Settings().maxDwNumber, d))
        m_online.DlgSendPosition(std::to_string(d.x), std::to_string(d.y), m_ui);
}

void CPictureOnlineSession::SwitchDisplay(int n)
{
    WaitCursor wait;
    // Cleared first so that a report shows only this switch's failure.
    m_link.ErrorInfo().Clear();
    if (!m_online.SwitchDisplay(n)) {
        m_link.ErrorInfo().Report(m_ui);
        m_link.ErrorInfo().Clear();
    }
}

void CPictureOnlineSession::UpdateVFeld(const VFeldValues& values)
{
    // Out-of-range dialog values are not sent, so the module keeps the last values that were in
    // range.
    if (VFeldInRange(values, App().Settings().maxDwNumber)) Send(DescribeVFeld(values), POM_UPDATE);
}

void CPictureOnlineSession::UpdateBalken(const BalkenValues& values)
{
    if (BalkenInRange(values, App().Settings().maxDwNumber)) Send(DescribeBalken(values), POM_UPDATE);
}

void CPictureOnlineSession::UpdateSymbol(const SymbolValues& values)
{
    // A temporary symbol holding the dialog's values.
    CSymbol temporary(nullptr);
    ApplySymbolValues(temporary, values);
    SendElement(temporary, POM_UPDATE);
}

void CPictureOnlineSession::UpdateFenster(const FensterValues& values)
{
    // A temporary window holding the dialog's values.
    CFenster temporary(nullptr);
    ApplyFensterValues(temporary, values);
    SendElement(temporary, POM_UPDATE);
}

void CPictureOnlineSession::UpdateEinzelSymbol(const EinzelSymbolValues& values)
{
    // A temporary single symbol holding the dialog's values.
    CEinzelSymbol temporary(nullptr);
    ApplyEinzelSymbolValues(temporary, values);
    SendElement(temporary, POM_UPDATE);
}

void CPictureOnlineSession::Position(const std::string& xText, const std::string& yText)
{
    // Text that PositionSendable rejects is not sent.
    if (!PositionSendable(xText, yText)) return;
    // The done request follows only a successful send.
    if (m_online.DlgSendPosition(xText, yText, m_ui)) m_online.DlgPositionDone(m_ui);
}

// ------------------------------------------------------------ picture

bool CPictureOnlineSession::IsLoaded() const { return m_picture.m_loaded != 0; }

// Low three bits only, as for the element colours.
uint8_t CPictureOnlineSession::BackgroundColour() const { return m_picture.m_background & 7; }

std::vector<const IOnlineElement*> CPictureOnlineSession::Elements(char kind) const
{
    const unsigned maxDw = App().Settings().maxDwNumber;
    // m_upload grows over the calls of one upload; from marks where this call's descriptions
    // start, so each call returns only its own kind. The pointers stay valid until Start or
    // SendPictureAgain clears the vector.
    size_t from = m_upload.size();
    switch (kind) {
    case 'V': Collect(m_picture.VFelder(), maxDw, m_upload); break;
    case 'S': Collect(m_picture.Symbole(), maxDw, m_upload); break;
    case 'W': Collect(m_picture.Fenster(), maxDw, m_upload); break;
    case 'B': Collect(m_picture.Balken(), maxDw, m_upload); break;
    // 'C' gathers the single symbols of every G-symbol, G-symbol by G-symbol and row by row;
    // G-symbols add nothing of their own.
    case 'C':
        if (const CGSymbolListe* g = m_picture.GSymbole())
            for (int i = 0; i < g->GetChildCount(); ++i)
                Collect(static_cast<const CGSymbol*>(g->GetChild(i))->Singles(), maxDw, m_upload);
        break;
    default: break;
    }
    std::vector<const IOnlineElement*> out;
    for (size_t i = from; i < m_upload.size(); ++i) out.push_back(m_upload[i].get());
    return out;
}

OnlineSystemBlock CPictureOnlineSession::SystemBlock() const
{
    OnlineSystemBlock block;
    CProjekt* root = m_picture.GetRoot();
    if (!root) return block;
    // System data is loaded on demand; if it is missing or cannot be loaded, the block keeps its
    // default colour table and format.
    if (auto* sdat = static_cast<CSystemdatenListe*>(root->FindFixedList(NT_SYSDATA))) {
        if (sdat->m_loaded || sdat->Load()) {
            for (size_t i = 0; i < sdat->m_colours.size(); ++i) {
                // Each 16-bit colour goes low byte first: 0x1234 becomes 0x34 then 0x12.
                block.colourTable[2 * i] = static_cast<uint8_t>(sdat->m_colours[i] & 0xFF);
                block.colourTable[2 * i + 1] = static_cast<uint8_t>(sdat->m_colours[i] >> 8);
            }
            block.pictureFormat = sdat->m_pictureFormat;
        }
    }
    // Patterns are appended in table order; rows without a symbol entry are skipped, so a position
    // in userSymbols can differ from the table index.
    if (auto* user = static_cast<CAnwenderSymboltabelle*>(root->FindFixedList(NT_USER_SYMBOLS))) {
        if (user->m_loaded || user->Load())
            for (int i = 0; i < user->GetChildCount(); ++i)
                if (const CSymbolEintrag* s = user->Symbol(i)) block.userSymbols.push_back(s->m_pattern);
    }
    return block;
}

bool CPictureOnlineSession::UserSymbolPattern(int index, std::array<uint8_t, 6>& pattern) const
{
    CProjekt* root = m_picture.GetRoot();
    auto* user = root ? static_cast<CAnwenderSymboltabelle*>(root->FindFixedList(NT_USER_SYMBOLS)) : nullptr;
    // False without a project, without a user table, or when the table cannot be loaded.
    if (!user || (!user->m_loaded && !user->Load())) return false;
    // An index outside 0 to count - 1 gives false instead of a lookup.
    const CSymbolEintrag* s = index >= 0 && index < user->GetChildCount() ? user->Symbol(index) : nullptr;
    if (!s) return false;
    pattern = s->m_pattern;
    return true;
}

bool CPictureOnlineSession::StandardText(int number, std::string& text) const
{
    CProjekt* root = m_picture.GetRoot();
    auto* list = root ? static_cast<CStandardTextListe*>(root->FindFixedList(NT_STANDARD_TEXTS)) : nullptr;
    if (!list || (!list->m_loaded && !list->Load())) return false;
    // Linear search; the first text with the number wins, and false comes back when none matches.
    for (CNode* n : list->m_children) {
        auto* t = static_cast<CStandardText*>(n);
        if (t->m_number == number) {
            text = t->m_text;
            return true;
        }
    }
    return false;
}
