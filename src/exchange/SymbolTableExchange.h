#pragma once
#include <memory>

#include "ImportContext.h"
#include "JsonFields.h"
#include "PreparedList.h"

class CAnwenderSymboltabelle;
class CFesteSymboltabelle;

// The symbol tables as documents: per symbol its number and its pattern as
// eight strings of six characters ("#" set, "." clear), top row first.
class CSymbolTableExchange {
public:
    static constexpr const char* kKindUserSymbols = "user-symbols";
    static constexpr const char* kKindFixedSymbols = "fixed-symbols";

    // The defined symbols 128 and up, in order.
    static Json Export(const CAnwenderSymboltabelle& table);
    // All 128 symbols. Raises CExchangeError for a file that holds bytes
    // beyond the patterns, which the document could not give back.
    static Json Export(const CFesteSymboltabelle& table);
    // Raise CExchangeError with the path of the bad value.
    static std::unique_ptr<CPreparedList> PrepareUser(CJsonFields& doc, const ImportContext& ctx);
    static std::unique_ptr<CPreparedList> PrepareFixed(CJsonFields& doc, const ImportContext& ctx);
};

// Registers the mappers of both symbol tables with the exchange.
void RegisterSymbolTableExchange();
