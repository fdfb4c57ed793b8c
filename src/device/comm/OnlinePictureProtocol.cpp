/*
 * Drives the online picture session over a CLink: StartOnlinePicture agrees on the standard lists
 * and sends the system block, SendPicture sends the background colour and then the elements, and
 * the other calls send single edits, each frame answered by an acknowledge that ReceiveAcknowledge
 * checks. SendPicture sets m_currentPicture, and SendElement and SwitchDisplay refuse while it is
 * null. m_editMode records an edit left open, which the next update or end of editing closes
 * first. Every public call fails at once while the link's error record holds an error, and reports
 * an internal error unless the link is in its procedure state.
 */
#include "comm/OnlinePictureProtocol.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "comm/ModuleServices.h"
#include "util/UserInteraction.h"

namespace {

// Message ids handed to the error record.
constexpr int IDS_ONLINE_REFUSED = 62064;
constexpr int IDS_UNEXPECTED_TELEGRAM = 62068;
constexpr int IDS_PICTURE_ERROR = 62069;

}  // namespace

// The error record is the link's own, so an error set here is the one the link reports. Attaching
// makes the link call LinkClosing.
COnlinePictureProtocol::COnlinePictureProtocol(CLink& link, CModuleServices& services)
    : m_link(link), m_services(services), m_error(link.ErrorInfo())
{
    m_link.Attach(*this);
}

COnlinePictureProtocol::~COnlinePictureProtocol() { m_link.Detach(*this); }

void COnlinePictureProtocol::LinkClosing()
{
    // After a close, SendElement and SwitchDisplay refuse until SendPicture runs again.
    m_currentPicture = nullptr;
    m_editMode = false;
}

bool COnlinePictureProtocol::ReceiveAcknowledge()
{
    // Zeroed so that ack[1] reads 0 when the frame held a single byte.
    uint8_t ack[2] = {};
    uint16_t len = 0;
    if (!m_link.ReceiveFrame(ack, 2, len)) return false;
    // Only exactly 03 00 is accepted; a frame starting with 07 is a picture error whose code is
    // the second byte.
    if (len == 2 && ack[0] == 0x03 && ack[1] == 0x00) return true;
    if (len >= 1 && ack[0] == 0x07)
        m_error.Set(IDS_PICTURE_ERROR, ack[1]);
    else
        m_error.Set(IDS_UNEXPECTED_TELEGRAM, ack[0]);
    return false;
}

bool COnlinePictureProtocol::StartOnlinePicture(const IOnlinePicture& picture, const std::string& dir, const std::string& ext)
{
    if (m_error.Id()) return false;
    if (m_link.State() != LinkState::Procedure) {
        m_link.InternalError(__LINE__);
        return false;
    }
    uint8_t answer[3];
    uint16_t len = 0;
    // The first answer byte selects the lists to load: 0 both, 1 FSYM only, 2 ERST only; 3 or a
    // length other than 2 is rejected, and larger values load none and go on.
    if (!m_link.Exchange({0x04}, answer, 2, len)) return false;
    if (len != 2 || answer[0] == 3) {
        m_error.Set(IDS_UNEXPECTED_TELEGRAM, answer[0]);
        return false;
    }
    bool needErst = answer[0] == 0 || answer[0] == 2;
    bool needFsym = answer[0] == 0 || answer[0] == 1;
    // ERST is always loaded before FSYM.
    if (needErst && !m_services.LoadNamedList(dir, ext, "ERST")) return false;
    if (needFsym && !m_services.LoadNamedList(dir, ext, "FSYM")) return false;

    // 0x01 asks to go online; a nonzero first status byte is a refusal.
    if (!m_link.Exchange({0x01}, answer, 2, len)) return false;
    if (!m_link.CheckStatusAnswer(answer, len)) return false;
    if (answer[0] != 0) {
        m_error.Set(IDS_ONLINE_REFUSED);
        return false;
    }
    // Cleared so that a short frame is checked against zeros, not the earlier status bytes.
    std::fill(answer, answer + 3, uint8_t(0));
    if (!m_link.ReceiveFrame(answer, 3, len)) return false;
    // Only 81 00 80 opens the picture; the system block must then be acknowledged too.
    if (len != 3 || answer[0] != 0x81 || answer[1] != 0x00 || answer[2] != 0x80) {
        m_error.Set(IDS_UNEXPECTED_TELEGRAM, answer[0]);
        return false;
    }
    return m_link.SendFrame(BuildSystemBlock(picture.SystemBlock())) && ReceiveAcknowledge();
}

bool COnlinePictureProtocol::SendPicture(const IOnlinePicture& picture, const std::string& sequence)
{
    if (m_error.Id()) return false;
    if (m_link.State() != LinkState::Procedure || !picture.IsLoaded()) {
        m_link.InternalError(__LINE__);
        return false;
    }
    uint8_t answer[2];
    uint16_t len = 0;
    // 0x02 0x00 must be answered by 02 11 before the background colour may follow.
    if (!m_link.Exchange({0x02, 0x00}, answer, 2, len)) return false;
    if (len != 2 || answer[0] != 0x02 || answer[1] != 0x11) {
        m_error.Set(IDS_UNEXPECTED_TELEGRAM, answer[0]);
        return false;
    }
    if (!m_link.SendFrame({0x02, 0x11, picture.BackgroundColour()}) || !ReceiveAcknowledge()) return false;
    // Set only once the background has been acknowledged, so a failed start leaves the previous
    // picture in place.
    m_currentPicture = &picture;
    m_editMode = false;
    // Only the first five characters count, case-insensitively; unknown ones are skipped and a
    // repeated kind sends its elements again. Example: "vsxv" sends the V elements, then the S
    // elements, then the V elements again.
    for (size_t i = 0; i < 5 && i < sequence.size(); ++i) {
        char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(sequence[i])));
        if (kind != 'V' && kind != 'S' && kind != 'C' && kind != 'W' && kind != 'B') continue;
        // Null entries are skipped; the first element that fails ends the whole send.
        for (const IOnlineElement* e : picture.Elements(kind))
            if (e && !SendElement(*e, kElementNew)) return false;
    }
    return true;
}

bool COnlinePictureProtocol::SendElement(const IOnlineElement& element, int mode)
{
    if (m_error.Id()) return false;
    if (m_link.State() != LinkState::Procedure || !m_currentPicture) {
        m_link.InternalError(__LINE__);
        return false;
    }
    // An open edit is closed with 0x0B before an update or an end of editing.
    if ((mode == kElementUpdate || mode == kElementEndEdit) && m_editMode) {
        m_editMode = false;
        if (!m_link.SendFrame({0x0B}) || !ReceiveAcknowledge()) return false;
    }
    OnlineElementDesc d = element.Describe();
    std::vector<uint8_t> telegram;
    bool unknownKind = false;
    bool built = BuildElementTelegram(d, mode, *m_currentPicture, telegram, unknownKind);
    // An unknown element kind is an internal error; when nothing was built, no telegram goes out
    // but the mode handling below still runs.
    if (unknownKind) {
        m_link.InternalError(__LINE__);
        return false;
    }
    if (built) {
        // An update goes without a position telegram.
        if (mode != kElementUpdate) {
            if (!m_link.SendFrame(BuildPositionTelegram(d.x, d.y)) || !ReceiveAcknowledge()) return false;
        }
        if (!m_link.SendFrame(telegram) || !ReceiveAcknowledge()) return false;
    }
    // New, erase and end edit are closed with 0x0C; any other mode leaves the edit open, so the
    // next update or end edit sends 0x0B first.
    if (mode == kElementNew || mode == kElementErase || mode == kElementEndEdit) {
        if (!m_link.SendFrame({0x0C}) || !ReceiveAcknowledge()) return false;
        m_editMode = false;
    } else {
        m_editMode = true;
    }
    return true;
}

bool COnlinePictureProtocol::SendPosition(const std::string& xText, const std::string& yText)
{
    if (m_error.Id()) return false;
    if (m_link.State() != LinkState::Procedure) {
        m_link.InternalError(__LINE__);
        return false;
    }
    // Text that is not a number gives 0.
    int x = std::atoi(xText.c_str());
    int y = std::atoi(yText.c_str());
    return m_link.SendFrame(BuildPositionTelegram(x, y)) && ReceiveAcknowledge();
}

bool COnlinePictureProtocol::PositionDone()
{
    if (m_error.Id()) return false;
    if (m_link.State() != LinkState::Procedure) {
        m_link.InternalError(__LINE__);
        return false;
    }
    return m_link.SendFrame({0x03, 0x0A}) && ReceiveAcknowledge();
}

bool COnlinePictureProtocol::EndEditing()
{
    if (m_error.Id()) return false;
    if (m_link.State() != LinkState::Procedure) {
        m_link.InternalError(__LINE__);
        return false;
    }
    return m_link.SendFrame({0x0B}) && ReceiveAcknowledge();
}

bool COnlinePictureProtocol::SwitchDisplay(int n)
{
    if (m_error.Id()) return false;
    if (m_link.State() != LinkState::Procedure || !m_currentPicture) {
        m_link.InternalError(__LINE__);
        return false;
    }
    // n is cut to a byte, so 257 sends 1.
    return m_link.SendFrame({0x04, static_cast<uint8_t>(n)}) && ReceiveAcknowledge();
}

namespace {
// Clears first so that an earlier error does not make the operation refuse, and again after
// reporting so that later calls are not blocked.
template <class F>
bool ReportOnFailure(CErrorInfo& error, IUserInteraction& ui, F&& operation)
{
    error.Clear();
    if (operation()) return true;
    error.Report(ui);
    error.Clear();
    return false;
}
}  // namespace

bool COnlinePictureProtocol::DlgSendElement(const IOnlineElement& element, int mode, IUserInteraction& ui)
{
    return ReportOnFailure(m_error, ui, [&] { return SendElement(element, mode); });
}

bool COnlinePictureProtocol::DlgSendPosition(const std::string& xText, const std::string& yText, IUserInteraction& ui)
{
    return ReportOnFailure(m_error, ui, [&] { return SendPosition(xText, yText); });
}

bool COnlinePictureProtocol::DlgPositionDone(IUserInteraction& ui)
{
    return ReportOnFailure(m_error, ui, [&] { return PositionDone(); });
}

bool COnlinePictureProtocol::DlgEndEditing(IUserInteraction& ui)
{
    return ReportOnFailure(m_error, ui, [&] { return EndEditing(); });
}
