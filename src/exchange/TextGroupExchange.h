#pragma once
#include <memory>

#include "ImportContext.h"
#include "JsonFields.h"
#include "PreparedList.h"

class CTextgruppe;

// A text group as a document: its lists with their message texts.
class CTextGroupExchange {
public:
    static constexpr const char* kKind = "text-group";
    static Json Export(const CTextgruppe& group, bool cyrillic);
    // Builds the group with the checks of the group, list and message text
    // dialogs and the group's Validate. Raises CExchangeError.
    static std::unique_ptr<CPreparedList> Prepare(CJsonFields& doc, const ImportContext& ctx);
};

// Registers the mapper of the kind with the exchange.
void RegisterTextGroupExchange();
