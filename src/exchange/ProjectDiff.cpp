/*
 * Compares two JSON documents and turns every difference into one report line. DiffDocuments
 * starts DiffValue at the empty path. DiffValue walks objects key by key, hands pairs of arrays to
 * DiffArray and reports any other unequal pair as a whole. DiffArray matches entries by what KeyOf
 * finds in them, or by position when that fails, and calls back into DiffValue for matched pairs.
 * Paths grow as "a.b" for keys and "a[key]" or "a[3]" for entries, and Show shortens every value
 * printed.
 */
#include "ProjectDiff.h"

#include <map>

namespace {
// Long values (an option list's body) are shortened in the report.
constexpr size_t kMaxShownValue = 72;

std::string Show(const Json& v)
{
    // Compact dump with no indentation; the replace handler puts a replacement character in place
    // of invalid UTF-8 bytes instead of throwing.
    std::string text = v.dump(-1, ' ', false, Json::error_handler_t::replace);
    // The length is counted in bytes: a 100-byte dump shows its first 72 bytes followed by "… (100
    // Zeichen)".
    if (text.size() > kMaxShownValue) text = text.substr(0, kMaxShownValue) + "… (" + std::to_string(text.size()) + " Zeichen)";
    return text;
}

// Top-level keys get no leading dot: "" and "lines" give "lines", "lines[3]" and "text" give
// "lines[3].text".
std::string Join(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }

// What identifies an entry among its siblings; empty when nothing does.
std::string KeyOf(const Json& entry)
{
    // A string entry is its own key, as in a list of names; numbers, booleans, null and nested
    // arrays get no key, which forces positional matching of their whole array.
    if (!entry.is_object()) return entry.is_string() ? entry.get<std::string>() : std::string();
    // Non-string key values are keyed by their dump, so a number 5 gives "5".
    auto text = [](const Json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); };
    if (entry.contains("identifier")) return text(entry["identifier"]);
    // Checked in this order, so an identifier wins over DW and bit: {"dw":3,"bit":1} gives "DW 3
    // Bit 1".
    if (entry.contains("dw") && entry.contains("bit")) return "DW " + text(entry["dw"]) + " Bit " + text(entry["bit"]);
    if (entry.contains("address"))
        return "Adresse " + text(entry["address"]) + (entry.contains("bit") ? " Bit " + text(entry["bit"]) : std::string());
    if (entry.contains("number")) return text(entry["number"]);
    if (entry.contains("colour")) return "Farbe " + text(entry["colour"]);
    return {};
}
}  // namespace

std::vector<std::string> CProjectDiff::DiffDocuments(const Json& a, const Json& b)
{
    std::vector<std::string> out;
    DiffValue({}, a, b, out);
    return out;
}

void CProjectDiff::DiffValue(const std::string& path, const Json& a, const Json& b, std::vector<std::string>& out)
{
    // Equal subtrees add nothing, and the recursion stops there.
    if (a == b) return;
    if (a.is_object() && b.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it) {
            auto other = b.find(it.key());
            if (other == b.end()) out.push_back("- " + Join(path, it.key()) + ": " + Show(it.value()));
            else DiffValue(Join(path, it.key()), it.value(), *other, out);
        }
        for (auto it = b.begin(); it != b.end(); ++it)
            if (!a.contains(it.key())) out.push_back("+ " + Join(path, it.key()) + ": " + Show(it.value()));
        return;
    }
    if (a.is_array() && b.is_array()) {
        DiffArray(path, a, b, out);
        return;
    }
    // Scalars that differ, or values of different JSON types (object against array, say), are
    // reported whole; at the top level the path is empty.
    out.push_back(path + ": " + Show(a) + " -> " + Show(b));
}

void CProjectDiff::DiffArray(const std::string& path, const Json& a, const Json& b, std::vector<std::string>& out)
{
    // Entries are matched by key when every entry on both sides has a distinct one.
    // A symbol's pattern rows are matched by their place: the place is the row.
    std::map<std::string, const Json*> left, right;
    bool keyed = !path.ends_with(".pattern");
    // Keying stays on only while every entry has a non-empty key and emplace finds no duplicate;
    // once it turns false, the short circuit skips all further KeyOf calls and insertions.
    for (const Json& e : a) keyed = keyed && !KeyOf(e).empty() && left.emplace(KeyOf(e), &e).second;
    for (const Json& e : b) keyed = keyed && !KeyOf(e).empty() && right.emplace(KeyOf(e), &e).second;
    if (!keyed) {
        // Positional fallback: a has 3 entries and b has 5, so indices 0 to 2 are compared and
        // b[3] and b[4] are reported as added.
        size_t common = std::min(a.size(), b.size());
        for (size_t i = 0; i < common; ++i) DiffValue(path + "[" + std::to_string(i) + "]", a[i], b[i], out);
        for (size_t i = common; i < a.size(); ++i) out.push_back("- " + path + "[" + std::to_string(i) + "]: " + Show(a[i]));
        for (size_t i = common; i < b.size(); ++i) out.push_back("+ " + path + "[" + std::to_string(i) + "]: " + Show(b[i]));
        return;
    }
    // In the order of the first side, then what only the second has, in its order.
    for (const Json& e : a) {
        std::string key = KeyOf(e);
        std::string at = path + "[" + key + "]";
        auto it = right.find(key);
        if (it == right.end()) out.push_back("- " + at + ": " + Show(e));
        else DiffValue(at, e, *it->second, out);
    }
    for (const Json& e : b) {
        std::string key = KeyOf(e);
        // Keys that only the second side has are reported as added; keys on both sides were
        // handled in the loop above.
        if (!left.count(key)) out.push_back("+ " + path + "[" + key + "]: " + Show(e));
    }
}
