#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ImportContext.h"
#include "JsonFields.h"
#include "PreparedList.h"

class CBild;
class CTextgruppe;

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

    // The text group "T" + identifier a reference names, loaded; null when
    // there is none.
    using GroupLookup = std::function<const CTextgruppe*(const std::string& identifier)>;
    // Work functions and window links that name a text group or text list
    // the lookup does not find: a group deleted while pictures still named
    // it leaves such references behind, and the picture keeps them, so they
    // are reported (88, 89), not refused. Appends "source: path: message".
    static void NoteMissingTexts(const CBild& picture, const std::string& source, const GroupLookup& find,
                                 std::vector<std::string>& notices);
};

// Registers the mapper of the kind with the exchange.
void RegisterPictureExchange();
