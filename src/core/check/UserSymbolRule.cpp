/*
 * Checks the user symbol numbers that pictures use against the project's user symbol table, which
 * comes from the context. It checks the number of each plain symbol, of every work function under
 * a symbol, and of each pattern single symbol inside a group symbol.
 */
#include "check/UserSymbolRule.h"

#include "check/CheckContext.h"
#include "pictures/Bearbeitungsfunktion.h"
#include "pictures/Bild.h"
#include "pictures/EinzelSymbol.h"
#include "pictures/EinzelSymbolListe.h"
#include "pictures/ElementListe.h"
#include "pictures/GSymbol.h"
#include "pictures/Symbol.h"
#include "project/Projekt.h"
#include "symbols/AnwenderSymboltabelle.h"

namespace {
constexpr int kFirstUserSymbol = 128;

void CheckNumber(CCheckContext& context, const CNode& node, int number, const CAnwenderSymboltabelle* table)
{
    // Numbers below 128 are not user symbols and need no table.
    if (number < kFirstUserSymbol) return;
    // With no table, every user symbol is an error. Otherwise the table covers 128 up to 128 plus
    // its count minus 1. Example: with 2 symbols, 130 gives 2, which is not below 2, so it is
    // reported with "128 bis 129".
    if (!table)
        context.Error(node, "Anwendersymbol " + std::to_string(number) + ": keine Anwender-Symboltabelle ASYM im Projekt");
    else if (number - kFirstUserSymbol >= table->SymbolCount())
        context.Error(node, "Anwendersymbol " + std::to_string(number) + " ist in ASYM nicht definiert (definiert: " +
                                (table->SymbolCount() ? "128 bis " + std::to_string(kFirstUserSymbol + table->SymbolCount() - 1)
                                                      : std::string("keines")) +
                                ")");
}
}  // namespace

void CheckUserSymbols(CCheckContext& context)
{
    const CAnwenderSymboltabelle* table = context.UserSymbols();
    for (CBild* picture : context.ListsOf<CBild>(NT_CAT_BILDER)) {
        for (CNode* n : picture->List(CBild::kSymbole)->m_children) {
            auto* symbol = static_cast<CSymbol*>(n);
            // A support point names an undefined symbol on purpose: it is never drawn.
            if (symbol->Kind(table) == SymbolKind::plain) CheckNumber(context, *symbol, symbol->m_symbolNumber, table);
            for (CNode* f : symbol->m_children)
                CheckNumber(context, *f, static_cast<CBearbeitungsfunktion*>(f)->m_symbolNumber, table);
        }
        for (CNode* n : picture->List(CBild::kGSymbole)->m_children) {
            auto* g = static_cast<CGSymbol*>(n);
            for (CNode* s : g->Singles()->m_children) {
                auto* single = static_cast<CEinzelSymbol*>(s);
                if (single->IsPattern()) CheckNumber(context, *single, single->m_symbolNumber, table);
            }
        }
    }
}
