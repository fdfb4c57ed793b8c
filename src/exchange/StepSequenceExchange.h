#pragma once
#include <memory>

#include "ImportContext.h"
#include "JsonFields.h"
#include "PreparedList.h"

class CSchrittkettenGruppe;

// A step-sequence group as a document: its lists (with their type letter)
// and their step texts.
class CStepSequenceExchange {
public:
    static constexpr const char* kKind = "step-sequence-group";
    static Json Export(const CSchrittkettenGruppe& group, bool cyrillic);
    // Builds the group with the checks of the group and list dialogs, the
    // ranges of the step text dialog and the group's Validate. Raises CExchangeError.
    static std::unique_ptr<CPreparedList> Prepare(CJsonFields& doc, const ImportContext& ctx);
};

// Registers the mapper of the kind with the exchange.
void RegisterStepSequenceExchange();
