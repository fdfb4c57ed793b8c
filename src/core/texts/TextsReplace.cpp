/*
 * Lets replace reach the texts of text lists and of the standard texts. TextOf reads a node's
 * text, and Bind fills a check and a store function for one node. Both choose by the node's class
 * through dynamic_cast, so one pair serves both list types. The check validates the display form
 * and yields the device form, and the store writes that device text back.
 */
#include "texts/TextsReplace.h"

#include "app/Application.h"
#include "model/NodeTypes.h"
#include "model/ProjectContext.h"
#include "search/ListTextReplace.h"
#include "texts/Meldetext.h"
#include "texts/StandardText.h"
#include "texts/StandardTextListe.h"
#include "texts/TextDialogRules.h"
#include "texts/TextLimits.h"
#include "texts/Textliste.h"
#include "util/Charset.h"

namespace {
std::string TextOf(CNode* node)
{
    // Any other node yields an empty text.
    if (auto* t = dynamic_cast<CMeldetext*>(node)) return t->m_text;
    if (auto* t = dynamic_cast<CStandardText*>(node)) return t->m_text;
    return {};
}

// Returns false and leaves change untouched when the node is neither kind of text.
bool Bind(CListNode& list, CNode* node, TextBinding& change)
{
    if (auto* t = dynamic_cast<CMeldetext*>(node)) {
        // owner is null when the list is not a CTextliste, and it is passed on to ApplyMeldetext
        // as is.
        auto* owner = dynamic_cast<CTextliste*>(&list);
        change.check = [](const std::string& display, std::string& device) {
            // The device text is written only when the length check passes, so a refused text
            // leaves device unchanged.
            DialogCheck c = CheckMaxChars(textctl::Text, display, kMaxMeldetextLength);
            if (c.ok) device = ToDeviceCharset(display);
            return c;
        };
        change.store = [t, owner](const std::string& device) {
            // A detached copy takes every field from t except the text, so ApplyMeldetext changes
            // only the text.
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
    if (auto* t = dynamic_cast<CStandardText*>(node)) {
        change.check = [t](const std::string& display, std::string& device) {
            // A standard text is checked together with its number, passed as a decimal string.
            return CheckStandardTextForm(std::to_string(t->m_number), display, device);
        };
        // list is captured by reference, so this store must not be called after the list is gone.
        change.store = [t, &list](const std::string& device) {
            t->SetText(device);
            // ChildChanged is called only while t is still in the list.
            if (list.IndexOf(t) >= 0) list.ChildChanged(t);
        };
        return true;
    }
    return false;
}
}  // namespace

void RegisterTextListReplaceAccess()
{
    RegisterTextReplaceAccess(NT_TEXTLISTE, {TextOf, Bind});
    RegisterTextReplaceAccess(NT_STANDARD_TEXTS, {TextOf, Bind});
}
