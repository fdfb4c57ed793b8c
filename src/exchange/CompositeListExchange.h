#pragma once
#include <memory>

#include "ImportContext.h"
#include "JsonFields.h"
#include "PreparedList.h"

class CVerbundListe;

// A load or EPROM composite list (LDAT1..3, ROMGEN1..3) as a document: the
// base names of its member lists.
class CCompositeListExchange {
public:
    static constexpr const char* kKind = "composite-list";
    static Json Export(const CVerbundListe& list);
    // Members must be lists of the project or of the same import (62100),
    // each named once (62101). Raises CExchangeError.
    static std::unique_ptr<CPreparedList> Prepare(CJsonFields& doc, const ImportContext& ctx);
};

// Registers the mapper of the kind with the exchange.
void RegisterCompositeListExchange();
