#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ExchangeError.h"

using Json = nlohmann::ordered_json;

// Reads the fields of one JSON object of a document. Every refusal raises
// CExchangeError with the JSON path of the bad value ("lists[2].texts[5].dw")
// and the message the dialogs show for it. Missing optional fields give the
// caller's default (the value of a new entry); Finish refuses every field
// that was not asked for, so a misspelt name never passes silently.
class CJsonFields {
public:
    CJsonFields(const Json& object, std::string path);

    const std::string& Path() const { return m_path; }
    // Path of a field of this object, and of an element of an array field.
    std::string PathOf(const std::string& name) const;
    std::string ItemPath(const std::string& name, size_t index) const;
    [[noreturn]] void Fail(const std::string& name, const std::string& message) const;

    bool Has(const std::string& name) const;
    // Integer in [lo, hi]; the dialogs' messages for "no integer" and "out of range".
    long Int(const std::string& name, long lo, long hi, long defaultValue);
    bool Bool(const std::string& name, bool defaultValue);
    // A finite number (integer or not) of at least lo.
    double Real(const std::string& name, double lo, double defaultValue);
    // A JSON string as it is (UTF-8).
    std::string Utf8(const std::string& name, const std::string& defaultValue);
    // A string in the device character set, at most maxChars characters;
    // refuses characters the device cannot hold.
    std::string DeviceText(const std::string& name, size_t maxChars, bool cyrillic, const std::string& defaultValue);
    // Index of the string among items (as the dialog's list box offers them).
    int Choice(const std::string& name, const std::vector<std::string>& itemsUtf8, int defaultIndex);
    // An array field (empty when missing); its elements are read by the caller.
    const Json& Array(const std::string& name);
    // A nested object (an empty one when missing).
    CJsonFields Object(const std::string& name);

    // Refuses every field that no reader asked for.
    void Finish() const;

private:
    const Json* Field(const std::string& name);

    const Json& m_object;
    std::string m_path;
    // Which of the object's members a reader asked for, by position.
    std::vector<bool> m_used;
};
