#pragma once
#include <memory>

#include "ImportContext.h"
#include "JsonFields.h"
#include "PreparedList.h"

class CSystemdatenListe;

// The system data list (SDAT) as a document: every field of its file, in
// the units and item texts of its property pages.
class CSystemDataExchange {
public:
    static constexpr const char* kKind = "system-data";
    static Json Export(const CSystemdatenListe& list);
    // Builds the list with the checks of the property pages. Raises CExchangeError.
    static std::unique_ptr<CPreparedList> Prepare(CJsonFields& doc, const ImportContext& ctx);
    // The project name a prepared system data list carries (padded to 32).
    static std::string ProjectNameOf(const CPreparedList& prepared);
};

// Registers the mapper of the kind with the exchange.
void RegisterSystemDataExchange();
