#pragma once
#include <memory>

#include "ImportContext.h"
#include "JsonFields.h"
#include "PreparedList.h"

class COptionsListe;

// An option list as a document: the fields of its 12-byte header and the
// body as base64. The program never interprets the body.
class COptionListExchange {
public:
    static constexpr const char* kKind = "option-list";
    // Raises CExchangeError when the file cannot be read whole.
    static Json Export(const COptionsListe& list);
    static std::unique_ptr<CPreparedList> Prepare(CJsonFields& doc, const ImportContext& ctx);
};

// Registers the mapper of the kind with the exchange.
void RegisterOptionListExchange();
