/*
 * Lets the generic search-and-replace read and rewrite step-sequence texts: TextOf gives the text
 * to search, and Bind attaches a check and a store callback to one text node.
 */
#include "stepseq/StepSeqReplace.h"

#include "app/Application.h"
#include "model/NodeTypes.h"
#include "model/ProjectContext.h"
#include "search/ListTextReplace.h"
#include "stepseq/SchrittkettenListe.h"
#include "stepseq/SchrittkettenText.h"
#include "stepseq/SchrittkettenTyp.h"
#include "stepseq/StepSeqDialogRules.h"
#include "util/Charset.h"

namespace {
std::string TextOf(CNode* node)
{
    if (auto* t = dynamic_cast<CSchrittkettenText*>(node)) return t->m_text;
    return {};
}

bool Bind(CListNode& list, CNode* node, TextBinding& change)
{
    auto* t = dynamic_cast<CSchrittkettenText*>(node);
    if (!t) return false;
    auto* owner = dynamic_cast<CSchrittkettenListe*>(&list);
    // The replacement's length is checked in its display form, and it is converted to the device
    // charset only when the check passes.
    change.check = [](const std::string& display, std::string& device) {
        DialogCheck c = CheckMaxChars(stepctl::Text, display, kMaxSchrittTextLength);
        if (c.ok) device = ToDeviceCharset(display);
        return c;
    };
    change.store = [t, owner](const std::string& device) {
        // Keeps the node's address, bit and protocol settings and swaps only the text; owner is
        // null when the list is not a CSchrittkettenListe.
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
}  // namespace

void RegisterStepSequenceReplaceAccess() { RegisterTextReplaceAccess(NT_SCHRITTKETTE, {TextOf, Bind}); }
