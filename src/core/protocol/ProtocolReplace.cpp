/*
 * Gives list-wide search and replace access to protocol texts. TextOf reads a node's replaceable
 * text. Bind fills a TextBinding with two closures: a check closure that runs a candidate through
 * the same validation as the node's edit dialog, and a store closure that writes the accepted
 * device text back. Both functions are registered for the protocol list and for the V-field line,
 * whose comment fields they reach. Output fields and other nodes give an empty text and are not
 * bound.
 */
#include "protocol/ProtocolReplace.h"

#include "app/Application.h"
#include "model/NodeTypes.h"
#include "model/ProjectContext.h"
#include "protocol/ProtocolDialogRules.h"
#include "protocol/ProtokollKopfFuss.h"
#include "protocol/ProtokollVFeld.h"
#include "protocol/Ueberschrift.h"
#include "search/ListTextReplace.h"

namespace {
// A protocol's field has a text only as a comment field.
std::string TextOf(CNode* node)
{
    if (auto* f = dynamic_cast<CProtokollVFeld*>(node)) return f->IsComment() ? f->m_comment : std::string();
    if (auto* l = dynamic_cast<CProtokollKopfFuss*>(node)) return l->m_text;
    if (auto* l = dynamic_cast<CUeberschrift*>(node)) return l->m_text;
    return {};
}

// A protocol text line (header, footer, heading): its text passes the check
// of the line's own dialog.
template <class Line>
bool BindTextLine(CListNode& list, Line* l, DialogCheck (*checkForm)(const TextLineForm&, Line&), TextBinding& change)
{
    // The candidate is checked on a scratch line of the same kind, so a rejected text leaves the
    // real line untouched; only an accepted check hands back the converted device text.
    change.check = [l, checkForm](const std::string& display, std::string& device) {
        TextLineForm form = TextLineFormFrom(*l);
        form.text = display;
        Line values(nullptr, l->GetType());
        DialogCheck c = checkForm(form, values);
        if (c.ok) device = values.m_text;
        return c;
    };
    // The closures keep the line pointer and a reference to list, so they may run only while both
    // exist; ChildChanged runs only when the line is still a child of list.
    change.store = [l, &list](const std::string& device) {
        l->m_text = device;
        if (list.IndexOf(l) >= 0) list.ChildChanged(l);
    };
    return true;
}

bool Bind(CListNode& list, CNode* node, TextBinding& change)
{
    if (auto* f = dynamic_cast<CProtokollVFeld*>(node)) {
        if (!f->IsComment()) return false;
        change.check = [f](const std::string& display, std::string& device) {
            ProtVFeldForm form = ProtVFeldFormFrom(*f);
            form.commentText = display;
            CProtokollVFeld values(nullptr);
            // The comment is checked against the project's highest data word number, as in the
            // field's own dialog.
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
    return false;
}
}  // namespace

void RegisterProtocolReplaceAccess()
{
    RegisterTextReplaceAccess(NT_PROTOKOLL_LISTE, {TextOf, Bind});  // header, footer and heading texts
    RegisterTextReplaceAccess(NT_PROT_VFELD_LINE, {TextOf, Bind});  // comment fields of a protocol line
}
