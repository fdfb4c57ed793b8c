#include "ExchangeDocument.h"

#include <cstdint>

#include "util/Charset.h"
#include "util/FileSystem.h"

namespace exchange {

namespace {
std::string Msg(const char* utf8) { return Utf8ToCp1252(utf8); }

// Deepest nesting of objects and arrays, counted without building anything.
int NestingDepth(const std::string& text)
{
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}
}  // namespace

Json NewListDocument(const std::string& kind, const std::string& identifier, const std::string& name)
{
    Json doc = Json::object();
    doc["format"] = kListFormat;
    doc["version"] = kDocumentVersion;
    doc["kind"] = kind;
    doc["identifier"] = identifier;
    doc["name"] = name;
    return doc;
}

Json ParseDocumentText(const std::string& text)
{
    if (NestingDepth(text) > kMaxNestingDepth)
        throw CExchangeError({}, Msg("Kein Listendokument: zu tief verschachtelt."));
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        // Line and column of the byte where parsing stopped.
        size_t pos = std::min<size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
        size_t line = 1, column = 1;
        for (size_t i = 0; i < pos; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        throw CExchangeError({}, Msg("Kein gültiges JSON (Zeile ") + std::to_string(line) + ", Spalte " +
                                     std::to_string(column) + ").");
    }
}

Json ReadDocumentFile(const std::string& path)
{
    auto st = fsx::Stat(path);
    if (!st || !fsx::IsRegularFile(path)) throw CExchangeError({}, Msg("Datei nicht gefunden."));
    if (st->size > static_cast<int64_t>(kMaxDocumentBytes))
        throw CExchangeError({}, Msg("Datei zu groß (") + std::to_string(st->size) + Msg(" Byte, höchstens ") +
                                     std::to_string(kMaxDocumentBytes) + ").");
    std::vector<uint8_t> data;
    std::string error;
    if (!fsx::ReadWholeFile(path, data, &error)) throw CExchangeError({}, Utf8ToCp1252(error));
    // The file may have grown since the check.
    if (data.size() > kMaxDocumentBytes) throw CExchangeError({}, Msg("Datei zu groß."));
    return ParseDocumentText(std::string(data.begin(), data.end()));
}

namespace {
constexpr int kIndent = 2;

std::string Scalar(const Json& v) { return v.dump(-1, ' ', false, Json::error_handler_t::replace); }

bool IsFlat(const Json& v)
{
    if (!v.is_object() || v.empty()) return false;
    for (const auto& item : v.items())
        if (item.value().is_structured()) return false;
    return true;
}

// Indented as usual, except that an entry of a list whose fields are all plain values
// takes one line: a changed text is then a one-line change under version control.
void Print(const Json& v, int depth, bool element, std::string& out)
{
    std::string pad(static_cast<size_t>(depth + 1) * kIndent, ' ');
    std::string closePad(static_cast<size_t>(depth) * kIndent, ' ');
    if (IsFlat(v) && element) {
        out += "{";
        bool first = true;
        for (const auto& item : v.items()) {
            out += (first ? "" : ", ") + Scalar(Json(item.key())) + ": " + Scalar(item.value());
            first = false;
        }
        out += "}";
    } else if (v.is_object() && !v.empty()) {
        out += "{\n";
        bool first = true;
        for (const auto& item : v.items()) {
            out += (first ? "" : ",\n") + pad + Scalar(Json(item.key())) + ": ";
            Print(item.value(), depth + 1, false, out);
            first = false;
        }
        out += "\n" + closePad + "}";
    } else if (v.is_array() && !v.empty()) {
        out += "[\n";
        for (size_t i = 0; i < v.size(); ++i) {
            out += (i ? ",\n" : "") + pad;
            Print(v[i], depth + 1, true, out);
        }
        out += "\n" + closePad + "]";
    } else {
        out += Scalar(v);
    }
}
}  // namespace

std::string DocumentText(const Json& doc)
{
    std::string out;
    Print(doc, 0, false, out);
    return out + "\n";
}

bool WriteDocumentFile(const std::string& path, const Json& doc, std::string& message)
{
    std::string text = DocumentText(doc);
    std::string error;
    if (fsx::WriteFileAtomic(path, reinterpret_cast<const uint8_t*>(text.data()), text.size(), &error)) return true;
    message = Utf8ToCp1252(path + ": " + error);
    return false;
}

std::string CheckEnvelope(CJsonFields& fields, const std::string& expectedFormat)
{
    std::string format = fields.Utf8("format", {});
    if (format != expectedFormat)
        fields.Fail("format", Msg("\"") + expectedFormat + Msg("\" erwartet."));
    // A later version may mean fields this program would misread: refused, not guessed.
    const std::string versionText = "Version " + std::to_string(kDocumentVersion) + " erwartet.";
    if (!fields.Has("version")) fields.Fail("version", versionText);
    if (fields.Int("version", 0, INT32_MAX, 0) != kDocumentVersion) fields.Fail("version", versionText);
    if (expectedFormat != kListFormat) return {};
    if (!fields.Has("kind")) fields.Fail("kind", Msg("Fehlt."));
    return fields.Utf8("kind", {});
}

}  // namespace exchange
