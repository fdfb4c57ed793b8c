// The document text writes its values itself (for speed): every string and
// number must come out exactly as the JSON library writes it, and the text
// must read back to the same document.
#include <gtest/gtest.h>

#include <climits>

#include "ExchangeDocument.h"

namespace {
std::string LibraryText(const Json& v) { return v.dump(-1, ' ', false, Json::error_handler_t::replace); }
}  // namespace

TEST(DocumentText, ValuesAreWrittenAsTheJsonLibraryWritesThem)
{
    std::string controls;
    for (int c = 0; c < 0x20; ++c) controls += static_cast<char>(c);
    const Json values[] = {
        "",
        "Pumpe 1 St\xC3\xB6rung @005",
        controls,
        "\"quoted\" back\\slash / slash \x7F delete",
        "\xE2\x82\xAC \xD0\x96 \xF0\x9F\x98\x80",  // three-, two- and four-byte sequences
        "bad \xFF byte",                            // not UTF-8: replaced by the library's rule
        "cut \xE2\x82",
        "overlong \xC0\xAF",
        "surrogate \xED\xA0\x80",
        0,
        -17,
        255,
        LLONG_MIN,
        ULLONG_MAX,
        true,
        false,
        nullptr,
        1.5,
    };
    for (const Json& v : values) {
        SCOPED_TRACE(LibraryText(v));
        // A value in an entry of a list (one line) and as a field of an object (indented).
        Json doc = Json::object();
        doc["v"] = v;
        doc["list"] = Json::array({Json::object({{"k", v}, {"n", 1}})});
        std::string expected = "{\n  \"v\": " + LibraryText(v) + ",\n  \"list\": [\n    {\"k\": " + LibraryText(v) +
                               ", \"n\": 1}\n  ]\n}\n";
        std::string text = exchange::DocumentText(doc);
        EXPECT_EQ(text, expected);
        EXPECT_EQ(exchange::ParseDocumentText(text), exchange::ParseDocumentText(expected));
    }
}
