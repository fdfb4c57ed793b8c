/*
 * Reads the fields of one JSON object with type and range checks; each refusal is a CExchangeError
 * carrying the field's JSON path. Each accessor finds its member through Field, which marks it
 * used, and Finish throws on the first member nothing has read, so every accessor for an object
 * must be called before Finish. Object wraps a nested member under its extended path, or an empty
 * object when the member is missing, so nested reads fall back to their defaults.
 */
#include "JsonFields.h"

#include <cmath>

#include "texts/TextDialogRules.h"
#include "DeviceString.h"
#include "util/Charset.h"

namespace {
const Json& EmptyArray()
{
    static const Json empty = Json::array();
    return empty;
}
const Json& EmptyObject()
{
    static const Json empty = Json::object();
    return empty;
}
std::string Msg(const char* utf8) { return Utf8ToCp1252(utf8); }
std::string FormatReal(double v)
{
    std::string s = std::to_string(v);
    // Trailing zeros of to_string's six decimals are dropped, then a bare point: 0.5 gives 0.5,
    // 10.0 gives 10 and 0.0 gives 0.
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
}  // namespace

CJsonFields::CJsonFields(const Json& object, std::string path) : m_object(object), m_path(std::move(path))
{
    if (!m_object.is_object()) throw CExchangeError(m_path, Msg("Ein Objekt { ... } erwartet."));
    // There is one used flag per member, indexed in the object's iteration order, the same order
    // that Field and Finish walk.
    m_used.assign(m_object.size(), false);
}

std::string CJsonFields::PathOf(const std::string& name) const { return m_path.empty() ? name : m_path + "." + name; }

std::string CJsonFields::ItemPath(const std::string& name, size_t index) const
{
    return PathOf(name) + "[" + std::to_string(index) + "]";
}

void CJsonFields::Fail(const std::string& name, const std::string& message) const
{
    throw CExchangeError(name.empty() ? m_path : PathOf(name), message);
}

// Has only looks; unlike Field, it does not mark the member as used.
bool CJsonFields::Has(const std::string& name) const { return m_object.contains(name); }

const Json* CJsonFields::Field(const std::string& name)
{
    // The members keep their order in a plain sequence: a large document has
    // thousands of small objects, so no set of names is built per object.
    const auto& members = m_object.get_ref<const Json::object_t&>();
    size_t i = 0;
    for (auto it = members.begin(); it != members.end(); ++it, ++i) {
        if (it->first == name) {
            m_used[i] = true;
            return &it->second;
        }
    }
    return nullptr;
}

long CJsonFields::Int(const std::string& name, long lo, long hi, long defaultValue)
{
    const Json* v = Field(name);
    if (!v) return defaultValue;
    if (!v->is_number_integer()) Fail(name, MsgNotAnInteger());
    // Compare as 64-bit values so that huge numbers cannot wrap into the range.
    long long x = v->is_number_unsigned() && v->get<unsigned long long>() > static_cast<unsigned long long>(hi)
                      ? static_cast<long long>(hi) + 1
                      : v->get<long long>();
    // For example, with hi 255 the unsigned value 18446744073709551615 becomes 256 and fails here
    // instead of being read as -1.
    if (x < lo || x > hi) Fail(name, MsgIntegerRange(lo, hi));
    return static_cast<long>(x);
}

double CJsonFields::Real(const std::string& name, double lo, double defaultValue)
{
    const Json* v = Field(name);
    if (!v) return defaultValue;
    // Integers are accepted too; NaN, infinities and values below lo are refused, and there is no
    // upper bound.
    if (!v->is_number() || !std::isfinite(v->get<double>()) || v->get<double>() < lo)
        Fail(name, Msg("Eine Zahl ab ") + FormatReal(lo) + Msg(" erwartet."));
    return v->get<double>();
}

bool CJsonFields::Bool(const std::string& name, bool defaultValue)
{
    const Json* v = Field(name);
    if (!v) return defaultValue;
    if (!v->is_boolean()) Fail(name, Msg("true oder false erwartet."));
    return v->get<bool>();
}

std::string CJsonFields::Utf8(const std::string& name, const std::string& defaultValue)
{
    const Json* v = Field(name);
    if (!v) return defaultValue;
    if (!v->is_string()) Fail(name, Msg("Ein Text in Anführungszeichen erwartet."));
    return v->get<std::string>();
}

std::string CJsonFields::DeviceText(const std::string& name, size_t maxChars, bool cyrillic, const std::string& defaultValue)
{
    // Has is used rather than Field, so a missing text gives the default, while Utf8 below marks a
    // present one used.
    if (!Has(name)) return defaultValue;
    std::string utf8 = Utf8(name, {});
    std::string device, bad;
    if (!JsonToDevice(utf8, cyrillic, device, bad))
        Fail(name, Msg("Zeichen „") + DescribeCharacter(bad, cyrillic) + Msg("“ ist im Zeichensatz des Geräts nicht darstellbar."));
    // The limit counts device bytes after conversion; a zero byte is refused because allowZero
    // keeps its default of false.
    if (device.size() > maxChars) Fail(name, MsgMaxChars(static_cast<long>(maxChars)));
    return device;
}

int CJsonFields::Choice(const std::string& name, const std::vector<std::string>& items, int defaultIndex)
{
    const Json* v = Field(name);
    if (!v) return defaultIndex;
    // Only a string equal to an item, case included, matches; otherwise the message lists every
    // item, as "a", "b".
    for (size_t i = 0; i < items.size(); ++i)
        if (v->is_string() && v->get<std::string>() == items[i]) return static_cast<int>(i);
    std::string list;
    for (const std::string& item : items) list += (list.empty() ? "\"" : ", \"") + item + "\"";
    Fail(name, Msg("Einer der Werte ") + Utf8ToCp1252(list) + Msg(" erwartet."));
}

const Json& CJsonFields::Array(const std::string& name)
{
    const Json* v = Field(name);
    // The shared empty array lives for the whole program, so the returned reference stays valid.
    if (!v) return EmptyArray();
    if (!v->is_array()) Fail(name, Msg("Eine Liste [ ... ] erwartet."));
    return *v;
}

CJsonFields CJsonFields::Object(const std::string& name)
{
    const Json* v = Field(name);
    return CJsonFields(v ? *v : EmptyObject(), PathOf(name));
}

void CJsonFields::Finish() const
{
    const auto& members = m_object.get_ref<const Json::object_t&>();
    size_t i = 0;
    for (auto it = members.begin(); it != members.end(); ++it, ++i)
        if (!m_used[i]) throw CExchangeError(PathOf(it->first), Msg("Unbekanntes Feld."));
}
