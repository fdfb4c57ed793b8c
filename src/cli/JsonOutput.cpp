/*
 * Writes a JSON document to stdout, indented two spaces, replacing invalid UTF-8.
 */
#include "JsonOutput.h"

#include <cstdio>

void PrintJson(const Json& doc)
{
    std::string text = doc.dump(2, ' ', false, Json::error_handler_t::replace);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
}
