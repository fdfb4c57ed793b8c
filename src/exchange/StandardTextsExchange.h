#pragma once
#include <memory>

#include "ImportContext.h"
#include "JsonFields.h"
#include "PreparedList.h"

class CStandardTextListe;

// The standard text list (XTEX) as a document: its numbered texts.
class CStandardTextsExchange {
public:
    static constexpr const char* kKind = "standard-texts";
    static Json Export(const CStandardTextListe& list, bool cyrillic);
    // Builds the list with the checks of the standard text dialog and the
    // list's Validate. Raises CExchangeError.
    static std::unique_ptr<CPreparedList> Prepare(CJsonFields& doc, const ImportContext& ctx);
};

// Registers the mapper of the kind with the exchange.
void RegisterStandardTextsExchange();
