#include "search/ListTextReplace.h"

#include "app/Application.h"
#include "model/NodeTypes.h"
#include "pictures/VFeld.h"
#include "pictures/rules/ElementValues.h"
#include "protocol/ProtocolDialogRules.h"
#include "protocol/ProtokollKopfFuss.h"
#include "protocol/ProtokollVFeld.h"
#include "protocol/Ueberschrift.h"
#include "stepseq/SchrittkettenListe.h"
#include "stepseq/SchrittkettenText.h"
#include "stepseq/SchrittkettenTyp.h"
#include "stepseq/StepSeqDialogRules.h"
#include "texts/Meldetext.h"
#include "texts/StandardText.h"
#include "texts/StandardTextListe.h"
#include "texts/TextDialogRules.h"
#include "texts/TextLimits.h"
#include "texts/Textliste.h"
#include "util/Charset.h"
#include "util/UserInteraction.h"

namespace {
// How the entry's own dialog would check a new text and store it.
struct TextBinding {
    std::function<DialogCheck(const std::string& display, std::string& device)> check;
    std::function<void(const std::string& device)> store;
};

std::string DeviceTextOf(CNode* node)
{
    if (auto* t = dynamic_cast<CMeldetext*>(node)) return t->m_text;
    if (auto* t = dynamic_cast<CSchrittkettenText*>(node)) return t->m_text;
    if (auto* t = dynamic_cast<CStandardText*>(node)) return t->m_text;
    // A picture's V-field and a protocol's field have a text only as a comment field.
    if (auto* f = dynamic_cast<CVFeld*>(node)) return f->m_fieldType == VFT_KOMMENTAR ? f->m_comment : std::string();
    if (auto* f = dynamic_cast<CProtokollVFeld*>(node)) return f->IsComment() ? f->m_comment : std::string();
    if (auto* l = dynamic_cast<CProtokollKopfFuss*>(node)) return l->m_text;
    if (auto* l = dynamic_cast<CUeberschrift*>(node)) return l->m_text;
    return {};
}

// False for an entry that has no text of its own.
// A protocol text line (header, footer, heading): its text passes the check
// of the line's own dialog.
template <class Line>
bool BindTextLine(CListNode& list, Line* l, DialogCheck (*checkForm)(const TextLineForm&, Line&), TextBinding& change)
{
    change.check = [l, checkForm](const std::string& display, std::string& device) {
        TextLineForm form = TextLineFormFrom(*l);
        form.text = display;
        Line values(nullptr, l->GetType());
        DialogCheck c = checkForm(form, values);
        if (c.ok) device = values.m_text;
        return c;
    };
    change.store = [l, &list](const std::string& device) {
        l->m_text = device;
        if (list.IndexOf(l) >= 0) list.ChildChanged(l);
    };
    return true;
}

bool BindChange(CListNode& list, CNode* node, TextBinding& change)
{
    if (auto* t = dynamic_cast<CMeldetext*>(node)) {
        auto* owner = dynamic_cast<CTextliste*>(&list);
        change.check = [](const std::string& display, std::string& device) {
            DialogCheck c = CheckMaxChars(textctl::Text, display, kMaxMeldetextLength);
            if (c.ok) device = ToDeviceCharset(display);
            return c;
        };
        change.store = [t, owner](const std::string& device) {
            CMeldetext values(nullptr);
            values.m_dw = t->m_dw;
            values.m_bit = t->m_bit;
            values.m_protocolNumber = t->m_protocolNumber;
            values.m_protocolMode = t->m_protocolMode;
            values.m_text = device;
            ApplyMeldetext(*t, values, owner);
        };
        return true;
    }
    if (auto* t = dynamic_cast<CSchrittkettenText*>(node)) {
        auto* owner = dynamic_cast<CSchrittkettenListe*>(&list);
        change.check = [](const std::string& display, std::string& device) {
            DialogCheck c = CheckMaxChars(stepctl::Text, display, kMaxSchrittTextLength);
            if (c.ok) device = ToDeviceCharset(display);
            return c;
        };
        change.store = [t, owner](const std::string& device) {
            CSchrittkettenText values(nullptr);
            values.m_address = t->m_address;
            values.m_bit = t->m_bit;
            values.m_protocolNumber = t->m_protocolNumber;
            values.m_protocolMode = t->m_protocolMode;
            values.m_text = device;
            ApplySchrittkettenText(*t, values, owner);
        };
        return true;
    }
    if (auto* f = dynamic_cast<CVFeld*>(node)) {
        if (f->m_fieldType != VFT_KOMMENTAR) return false;
        // The whole form of the V-field dialog with the new comment: every
        // other value stays as it is.
        change.check = [f](const std::string& display, std::string& device) {
            bool cyrillic = f->GetContext().IsCyrillic();
            VFeldValues before = VFeldValuesOf(*f);
            VFeldForm form = VFeldFormFrom(before, cyrillic);
            form.comment = display;
            VFeldValues out;
            DialogCheck c = CheckVFeldForm(form, App().Settings().maxDwNumber, cyrillic, before, out);
            if (c.ok) device = out.comment;
            return c;
        };
        change.store = [f](const std::string& device) {
            VFeldValues values = VFeldValuesOf(*f);
            values.comment = device;
            int oldType = f->m_fieldType;
            ApplyVFeldValues(*f, values);
            f->ParametersChanged(oldType);
        };
        return true;
    }
    if (auto* f = dynamic_cast<CProtokollVFeld*>(node)) {
        if (!f->IsComment()) return false;
        change.check = [f](const std::string& display, std::string& device) {
            ProtVFeldForm form = ProtVFeldFormFrom(*f);
            form.commentText = display;
            CProtokollVFeld values(nullptr);
            DialogCheck c = CheckProtVFeldForm(form, f->GetContext().GetMaxDwNumber(), values);
            if (c.ok) device = values.m_comment;
            return c;
        };
        change.store = [f, &list](const std::string& device) {
            f->m_comment = device;
            if (list.IndexOf(f) >= 0) list.ChildChanged(f);
        };
        return true;
    }
    if (auto* l = dynamic_cast<CProtokollKopfFuss*>(node)) return BindTextLine(list, l, CheckKopfFussForm, change);
    if (auto* l = dynamic_cast<CUeberschrift*>(node)) return BindTextLine(list, l, CheckUeberschriftForm, change);
    if (auto* t = dynamic_cast<CStandardText*>(node)) {
        change.check = [t](const std::string& display, std::string& device) {
            return CheckStandardTextForm(std::to_string(t->m_number), display, device);
        };
        change.store = [t, &list](const std::string& device) {
            t->SetText(device);
            if (list.IndexOf(t) >= 0) list.ChildChanged(t);
        };
        return true;
    }
    return false;
}
}  // namespace

bool CanReplaceInList(const CListNode* list)
{
    if (!list) return false;
    switch (list->GetType()) {
    case NT_TEXTLISTE:
    case NT_SCHRITTKETTE:
    case NT_STANDARD_TEXTS:
    case NT_VFELD_LIST:        // comments of a picture's V-fields
    case NT_PROTOKOLL_LISTE:   // header, footer and heading texts
    case NT_PROT_VFELD_LINE:   // comment fields of a protocol line
        return true;
    default: return false;
    }
}

CListTextReplace::CListTextReplace(CListNode& list, const std::string& replacementUtf8, const TextRewrite& rewrite)
    : m_list(list)
{
    if (!CanReplaceInList(&list) || !rewrite) return;
    if (std::string bad = FirstCharNotInDeviceSet(replacementUtf8); !bad.empty()) {
        m_refused = true;
        m_message = CharNotInDeviceSetMessage(bad);
        m_style = mb::ICONERROR;
        m_messageUtf8 = true;
        return;
    }
    // The nodes are taken first: storing a text may sort the list.
    std::vector<CNode*> entries(list.m_children.begin(), list.m_children.end());
    for (size_t row = 0; row < entries.size(); ++row) {
        std::optional<std::string> display = rewrite(ToDisplayCharset(DeviceTextOf(entries[row])));
        if (!display) continue;
        TextBinding binding;
        if (!BindChange(list, entries[row], binding)) continue;
        std::string device;
        DialogCheck c = binding.check(*display, device);
        if (!c.ok) {
            // The row as the window numbers it, then the dialog's own message.
            m_refused = true;
            m_message = "Zeile " + std::to_string(row + 1) + ": " + c.message;
            m_style = c.style ? c.style : mb::ICONERROR;
            m_changes.clear();
            return;
        }
        m_changes.push_back({entries[row], std::move(device), std::move(binding.store)});
    }
}

int CListTextReplace::Apply()
{
    if (m_refused || m_applied) return 0;
    m_applied = true;
    int changed = 0;
    for (TextChange& change : m_changes) {
        if (change.device == DeviceTextOf(change.node)) continue;
        change.store(change.device);
        ++changed;
    }
    return changed;
}
