#pragma once
#include <memory>

#include "ImportContext.h"
#include "JsonFields.h"
#include "PreparedList.h"

class CProtokollListe;

// A protocol list as a document: number, compatibility and page layout, and
// its lines in list order with their print attributes; V-field lines carry
// their fields.
class CProtocolListExchange {
public:
    static constexpr const char* kKind = "protocol-list";
    static Json Export(const CProtokollListe& list, bool cyrillic);
    // Builds the list with the ranges of its dialogs, one line of each kind
    // but V-field lines, and the list's own check. Raises CExchangeError.
    static std::unique_ptr<CPreparedList> Prepare(CJsonFields& doc, const ImportContext& ctx);
};

// Registers the mapper of the kind with the exchange.
void RegisterProtocolListExchange();
