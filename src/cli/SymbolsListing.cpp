/*
 * Prints a single user symbol, or a user or fixed symbol table, straight to stdout as
 * tab-separated lines. Any other node type returns false with nothing printed.
 */
#include "SymbolsListing.h"

#include "CliCommon.h"
#include "model/ListNode.h"
#include "symbols/SymbolEintrag.h"
#include "symbols/SymbolPatternText.h"

namespace {
const char* YesNo(bool b) { return b ? "ja" : "nein"; }
}  // namespace

bool PrintSymbolListing(CNode& node)
{
    int type = node.GetType();
    if (type == NT_USER_SYMBOL) {
        auto& sym = static_cast<CSymbolEintrag&>(node);
        // The symbol's number comes first, followed by the text lines of its pattern.
        PrintLine(sym.GetColumnText(0), false);
        for (const std::string& line : PatternToLines(sym.m_pattern)) PrintLine(line, false);
        return true;
    }
    if (type != NT_USER_SYMBOLS && type != NT_FIXED_SYMBOLS) return false;
    // The header line comes first; each row gives the number and then ja or nein for defined and
    // for empty.
    PrintLine("Nummer\tDefiniert\tLeer", false);
    for (CNode* c : static_cast<CListNode&>(node).m_children) {
        auto* sym = static_cast<CSymbolEintrag*>(c);
        PrintLine(sym->GetColumnText(0) + "\t" + YesNo(sym->m_valid) + "\t" + YesNo(sym->IsEmpty()), false);
    }
    return true;
}
