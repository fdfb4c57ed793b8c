/*
 * Builds dialog check outcomes and the standard integer and length checks. ParseDialogInt turns
 * text into a number, CheckIntegerOnly and CheckInt wrap it in warning failures that name the
 * control to refocus, and CheckMaxChars limits the byte length.
 */
#include "rules/DialogCheck.h"

#include <cctype>
#include <climits>

#include "util/ErrorInfo.h"
#include "util/StringTable.h"
#include "util/Strings.h"
#include "util/UserInteraction.h"

namespace {
// Replaces only the first occurrence; each placeholder appears once in its message.
std::string Replace(std::string s, const std::string& what, const std::string& with)
{
    size_t p = s.find(what);
    if (p != std::string::npos) s.replace(p, what.size(), with);
    return s;
}
}  // namespace

DialogCheck DialogCheck::Fail(int control, std::string message, unsigned style)
{
    DialogCheck c;
    c.ok = false;
    c.control = control;
    c.message = std::move(message);
    c.style = style;
    return c;
}

DialogCheck DialogCheck::FailId(int control, int messageId, long number)
{
    return Fail(control, FormatMessageText(LoadString(messageId), number), mb::OK | mb::ICONERROR);
}

std::string MsgNotAnInteger() { return "Geben Sie bitte eine ganze Zahl ein."; }

std::string MsgIntegerRange(long lo, long hi)
{
    return Replace(Replace("Geben Sie bitte eine ganze Zahl zwischen %1 und %2 ein.", "%1", std::to_string(lo)), "%2",
                   std::to_string(hi));
}

std::string MsgMaxChars(long n) { return Replace("Geben Sie bitte nicht mehr als %1 Zeichen ein.", "%1", std::to_string(n)); }

bool ParseDialogInt(const std::string& text, long& value)
{
    std::string t = Trim(Trim(text), '\t');
    size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    // An empty text or a lone sign is refused here.
    if (i == t.size()) return false;
    long long v = 0;
    for (; i < t.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(t[i]))) return false;
        v = v * 10 + (t[i] - '0');
        // Accumulates in 64 bits and stops once past INT_MAX + 1. That value is still let through
        // so that -2147483648 parses; +2147483648 is then refused below.
        if (v > static_cast<long long>(INT_MAX) + 1) return false;
    }
    if (negative) v = -v;
    if (v > INT_MAX || v < INT_MIN) return false;
    value = static_cast<long>(v);
    return true;
}

DialogCheck CheckIntegerOnly(int control, const std::string& text, long& value)
{
    if (!ParseDialogInt(text, value)) return DialogCheck::Fail(control, MsgNotAnInteger(), mb::OK | mb::ICONWARNING);
    return DialogCheck::Pass();
}

DialogCheck CheckInt(int control, const std::string& text, long lo, long hi, long& value)
{
    DialogCheck c = CheckIntegerOnly(control, text, value);
    if (!c.ok) return c;
    // The range is inclusive: with lo 1 and hi 132, both 1 and 132 pass. value is already set even
    // when this check fails.
    if (value < lo || value > hi) return DialogCheck::Fail(control, MsgIntegerRange(lo, hi), mb::OK | mb::ICONWARNING);
    return DialogCheck::Pass();
}

DialogCheck CheckMaxChars(int control, const std::string& text, size_t n)
{
    // Counts bytes of the text, not characters.
    if (text.size() > n) return DialogCheck::Fail(control, MsgMaxChars(static_cast<long>(n)), mb::OK | mb::ICONWARNING);
    return DialogCheck::Pass();
}
