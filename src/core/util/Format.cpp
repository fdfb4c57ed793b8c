/*
 * Expands a printf-style pattern against a typed argument list. Literal text is copied, and each
 * directive is rebuilt from the characters it allows, so only s, d, i, u, x, X and c reach
 * snprintf, with width and precision of at most three digits each. Arguments are taken in order
 * through one index. A directive with no argument left formats an empty string or 0. An unknown
 * conversion is copied as written and takes no argument.
 */
#include "util/Format.h"

#include <cstdio>

std::string FormatString(const std::string& pattern, const std::vector<FormatArg>& args)
{
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        char ch = pattern[i];
        if (ch != '%') {
            out += ch;
            continue;
        }
        // %% gives one percent sign and uses no argument.
        if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // Parse "%[flags][width][.precision][l|h]conv" into a safe directive.
        size_t j = i + 1;
        std::string directive = "%";
        while (j < pattern.size() && std::string("-0+ #").find(pattern[j]) != std::string::npos)
            directive += pattern[j++];
        int digits = 0;
        // At most three width digits are taken; a fourth digit becomes the conversion character.
        // So "%1234d" falls to the default case and prints literally.
        while (j < pattern.size() && isdigit(static_cast<unsigned char>(pattern[j])) && digits < 3) {
            directive += pattern[j++];
            ++digits;
        }
        if (j < pattern.size() && pattern[j] == '.') {
            directive += pattern[j++];
            digits = 0;
            while (j < pattern.size() && isdigit(static_cast<unsigned char>(pattern[j])) && digits < 3) {
                directive += pattern[j++];
                ++digits;
            }
        }
        // Length modifiers are dropped; the rebuilt directive gets its own l below to match the
        // long argument.
        while (j < pattern.size() && (pattern[j] == 'l' || pattern[j] == 'h'))
            ++j;
        // A pattern that ends inside a directive is copied as it stands.
        if (j >= pattern.size()) {
            out += pattern.substr(i);
            break;
        }
        char conv = pattern[j];
        const FormatArg* arg = next < args.size() ? &args[next] : nullptr;
        char buf[512];
        switch (conv) {
        case 's': {
            std::string s;
            // A numeric argument for %s prints as decimal text.
            if (arg) s = std::holds_alternative<std::string>(*arg) ? std::get<std::string>(*arg)
                                                                   : std::to_string(std::get<long>(*arg));
            ++next;
            // Width and precision handled by hand so that long texts are never cut by the buffer.
            if (directive.size() == 1) {
                out += s;
            } else {
                size_t prec = std::string::npos;
                size_t dot = directive.find('.');
                // The "0" prefix makes an empty precision, as in "%.s", read as zero.
                if (dot != std::string::npos) prec = std::stoul("0" + directive.substr(dot + 1));
                if (prec < s.size()) s.resize(prec);
                size_t width = 0;
                size_t k = 1;
                bool left = false;
                while (k < directive.size() && std::string("-0+ #").find(directive[k]) != std::string::npos) {
                    if (directive[k] == '-') left = true;
                    ++k;
                }
                while (k < directive.size() && isdigit(static_cast<unsigned char>(directive[k]))) width = width * 10 + (directive[k++] - '0');
                // Width is read back from the directive after the flags: "%-8s" with "abc" gives
                // "abc" followed by five blanks.
                if (s.size() < width) {
                    if (left) s.append(width - s.size(), ' ');
                    else s.insert(0, width - s.size(), ' ');
                }
                out += s;
            }
            break;
        }
        case 'd': case 'i': case 'u': case 'x': case 'X': case 'c': {
            long v = 0;
            if (arg && std::holds_alternative<long>(*arg)) v = std::get<long>(*arg);
            else if (arg) v = std::strtol(std::get<std::string>(*arg).c_str(), nullptr, 10);
            ++next;
            std::string fmt = directive;
            if (conv == 'c') {
                fmt += 'c';
                // %c receives an int, matching what the variadic call expects for that conversion.
                std::snprintf(buf, sizeof buf, fmt.c_str(), static_cast<int>(v));
            } else if (conv == 'd' || conv == 'i') {
                fmt += "ld";
                std::snprintf(buf, sizeof buf, fmt.c_str(), v);
            } else {
                // Unsigned and hex conversions get the l modifier and an unsigned long value, so
                // the argument type matches the directive.
                fmt += 'l';
                fmt += conv;
                // Shown 32 bits wide whatever the width of long: -1 prints as ffffffff.
                std::snprintf(buf, sizeof buf, fmt.c_str(), static_cast<unsigned long>(static_cast<unsigned int>(v)));
            }
            out += buf;
            break;
        }
        default:
            // The directive is copied literally and no argument is consumed, so the next directive
            // still gets this argument.
            out += pattern.substr(i, j - i + 1);
            break;
        }
        // The loop's ++i then moves past the conversion character.
        i = j;
    }
    return out;
}
