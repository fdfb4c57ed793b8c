#pragma once
#include <cstddef>
#include <string>

#include "JsonFields.h"

// The envelope every exchange document shares, and reading and writing
// documents as files.
namespace exchange {

constexpr const char* kListFormat = "px920-list";
constexpr const char* kProjectFormat = "px920-project";
constexpr int kDocumentVersion = 1;

// The largest list file is 65535 bytes; its document is a few megabytes at
// most. Anything far beyond is refused before it is read, so a stray huge
// file costs neither time nor memory.
constexpr size_t kMaxDocumentBytes = 16u * 1024u * 1024u;
// Lists nest three levels deep; deeper documents are refused before parsing.
constexpr int kMaxNestingDepth = 16;

// {"format": "px920-list", "version": 1, "kind": kind, "identifier": ..., "name": ...}
Json NewListDocument(const std::string& kind, const std::string& identifierUtf8, const std::string& nameUtf8);

// Parses document text; refuses text that is not JSON (naming line and
// column) or nests too deeply.
Json ParseDocumentText(const std::string& text);
// Reads and parses a document file; the size is checked before reading.
Json ReadDocumentFile(const std::string& path);
// The document as the files hold it: indented by two, UTF-8, final line end.
std::string DocumentText(const Json& doc);
// Writes a document file atomically; false with a message (display bytes).
bool WriteDocumentFile(const std::string& path, const Json& doc, std::string& message);

// Checks "format" and "version" of a document and answers its "kind"
// (empty for a project document).
std::string CheckEnvelope(CJsonFields& fields, const std::string& expectedFormat);

}  // namespace exchange
