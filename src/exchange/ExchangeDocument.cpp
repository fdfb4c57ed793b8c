/*
 * Turns exchange documents to and from text and files and checks the envelope they share. Reading
 * goes from ReadDocumentFile, which enforces the size limit, to ParseDocumentText, which scans
 * nesting cheaply before the JSON parser runs and reports parse errors by line and column. Writing
 * goes from DocumentText to Print, which indents by two but puts each flat array element on one
 * line, with AppendString escaping strings as the JSON library does. CheckEnvelope reads its
 * fields through CJsonFields, so each failure is a CExchangeError naming the field.
 */
#include "ExchangeDocument.h"

#include <cstdint>

#include "util/Charset.h"
#include "util/FileSystem.h"

namespace exchange {

namespace {
// Messages are written as UTF-8 literals and passed on as CP1252 display bytes, the form
// CExchangeError carries.
std::string Msg(const char* utf8) { return Utf8ToCp1252(utf8); }

// Deepest nesting of objects and arrays, counted without building anything.
int NestingDepth(const std::string& text)
{
    // Brackets inside strings are not counted, and a backslash skips the next character so an
    // escaped quote does not end the string; for example {"a":["]"]} has depth 2.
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
    // This runs first, so text nested deeper than kMaxNestingDepth never reaches the parser.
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
    // A missing path, a directory or any other non-regular file all give the same not-found error.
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
constexpr size_t kInitialTextBytes = 64 * 1024;

// Whether text is well-formed UTF-8 (no overlong forms, no surrogates,
// nothing beyond U+10FFFF).
bool IsWellFormedUtf8(const std::string& text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        // cont checks that byte k of the sequence exists and lies in lo..hi, which is 80..BF
        // unless given.
        auto cont = [&](size_t k, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
            return i + k < n && p[i + k] >= lo && p[i + k] <= hi;
        };
        // C2..DF excludes overlong two-byte forms, E0 needs A0 or more, ED at most 9F (no
        // surrogates), F0 at least 90, F4 at most 8F (nothing past U+10FFFF); C0, C1 and F5 and
        // above fail, as does a sequence cut off by the end.
        if (c >= 0xC2 && c <= 0xDF && cont(1)) i += 2;
        else if (c == 0xE0 && cont(1, 0xA0) && cont(2)) i += 3;
        else if (((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) && cont(1) && cont(2)) i += 3;
        else if (c == 0xED && cont(1, 0x80, 0x9F) && cont(2)) i += 3;
        else if (c == 0xF0 && cont(1, 0x90) && cont(2) && cont(3)) i += 4;
        else if (c >= 0xF1 && c <= 0xF3 && cont(1) && cont(2) && cont(3)) i += 4;
        else if (c == 0xF4 && cont(1, 0x80, 0x8F) && cont(2) && cont(3)) i += 4;
        else return false;
    }
    return true;
}

// A string as the JSON library writes it (UTF-8 kept, control characters
// escaped), without building a serializer per value; text that is not
// well-formed UTF-8 goes through the library for its replacement rules.
void AppendString(const std::string& text, std::string& out)
{
    // Malformed text goes to the library with the replace handler, which writes invalid bytes as
    // U+FFFD instead of throwing.
    if (!IsWellFormedUtf8(text)) {
        out += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
        return;
    }
    static const char hex[] = "0123456789abcdef";
    out += '"';
    const char* run = text.data();
    const char* const end = run + text.size();
    for (const char* p = run; p != end; ++p) {
        auto c = static_cast<unsigned char>(*p);
        // Bytes from 0x20 up pass unescaped, DEL and all UTF-8 multi-byte bytes included; only a
        // quote, a backslash or a control byte ends the run.
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        // Whatever needs no escape goes over in one piece.
        out.append(run, p);
        run = p + 1;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    out.append(run, end);
    out += '"';
}

void AppendScalar(const Json& v, std::string& out)
{
    // Signed and unsigned integers are handled apart so that a value above the signed range is not
    // printed as negative; floats, null and empty containers go to the library's dump.
    if (v.is_string()) AppendString(v.get_ref<const std::string&>(), out);
    else if (v.is_number_integer() && !v.is_number_unsigned()) out += std::to_string(v.get<long long>());
    else if (v.is_number_unsigned()) out += std::to_string(v.get<unsigned long long>());
    else if (v.is_boolean()) out += v.get<bool>() ? "true" : "false";
    else out += v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool IsFlat(const Json& v)
{
    if (!v.is_object() || v.empty()) return false;
    for (const auto& item : v.items())
        if (item.value().is_structured()) return false;
    return true;
}

void AppendPad(int columns, std::string& out) { out.append(static_cast<size_t>(columns), ' '); }

// Indented as usual, except that an entry of a list whose fields are all plain values
// takes one line: a changed text is then a one-line change under version control.
void Print(const Json& v, int depth, bool element, std::string& out)
{
    // Members sit one indent deeper than depth and the closing bracket at depth; an object folds
    // onto one line only as an array element, since members pass element as false. At depth 0,
    // [{"a":1,"b":"x"}] prints as "[", then a line holding two spaces and {"a": 1, "b": "x"}, then
    // "]".
    const int pad = (depth + 1) * kIndent, closePad = depth * kIndent;
    if (element && IsFlat(v)) {
        out += '{';
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (!first) out += ", ";
            AppendString(it.key(), out);
            out += ": ";
            AppendScalar(it.value(), out);
            first = false;
        }
        out += '}';
    } else if (v.is_object() && !v.empty()) {
        out += "{\n";
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (!first) out += ",\n";
            AppendPad(pad, out);
            AppendString(it.key(), out);
            out += ": ";
            Print(it.value(), depth + 1, false, out);
            first = false;
        }
        out += '\n';
        AppendPad(closePad, out);
        out += '}';
    } else if (v.is_array() && !v.empty()) {
        out += "[\n";
        for (size_t i = 0; i < v.size(); ++i) {
            if (i) out += ",\n";
            AppendPad(pad, out);
            Print(v[i], depth + 1, true, out);
        }
        out += '\n';
        AppendPad(closePad, out);
        out += ']';
    } else {
        AppendScalar(v, out);
    }
}
}  // namespace

std::string DocumentText(const Json& doc)
{
    std::string out;
    // The text of a large list runs to a few hundred kilobytes: grown in few steps.
    out.reserve(kInitialTextBytes);
    Print(doc, 0, false, out);
    out += '\n';
    return out;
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
    // A missing format reads as empty and fails like a wrong one; Fail throws, so the first bad
    // field ends the check.
    std::string format = fields.Utf8("format", {});
    if (format != expectedFormat)
        fields.Fail("format", Msg("\"") + expectedFormat + Msg("\" erwartet."));
    // A later version may mean fields this program would misread: refused, not guessed.
    const std::string versionText = "Version " + std::to_string(kDocumentVersion) + " erwartet.";
    if (!fields.Has("version")) fields.Fail("version", versionText);
    // Int refuses a non-integer with its own message first; any other integer, higher or lower
    // than kDocumentVersion, is refused.
    if (fields.Int("version", 0, INT32_MAX, 0) != kDocumentVersion) fields.Fail("version", versionText);
    // For a project document any kind field stays unread, so a later Finish on these fields would
    // report it as unknown.
    if (expectedFormat != kListFormat) return {};
    if (!fields.Has("kind")) fields.Fail("kind", Msg("Fehlt."));
    return fields.Utf8("kind", {});
}

}  // namespace exchange
