#pragma once
#include <memory>

#include "ImportContext.h"
#include "JsonFields.h"
#include "PreparedList.h"

class CBild;

// A picture as a document: its background colour and its five element
// lists with every field the file holds, the sub-lists (work functions,
// text-group links, single symbols) inside their owners.
class CPictureExchange {
public:
    static constexpr const char* kKindPicture = "picture";

    static Json Export(const CBild& picture, bool cyrillic);
    // Builds the picture with the ranges of the element dialogs and the
    // picture's own check (62098). Raises CExchangeError.
    static std::unique_ptr<CPreparedList> Prepare(CJsonFields& doc, const ImportContext& ctx);
};
