#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <string>

#include "util/FileSystem.h"

namespace {
// Runs the cases in UTC under a given locale and puts both back afterwards.
class FileTimeEnvironment {
public:
    explicit FileTimeEnvironment(const char* locale)
    {
        if (const char* tz = std::getenv("TZ")) m_oldTz = tz, m_hadTz = true;
        m_oldLocale = std::setlocale(LC_ALL, nullptr);
        setenv("TZ", "UTC", 1);
        tzset();
        m_localeSet = std::setlocale(LC_ALL, locale) != nullptr;
    }
    ~FileTimeEnvironment()
    {
        if (m_hadTz) setenv("TZ", m_oldTz.c_str(), 1);
        else unsetenv("TZ");
        tzset();
        std::setlocale(LC_ALL, m_oldLocale.c_str());
    }
    bool LocaleSet() const { return m_localeSet; }

private:
    std::string m_oldTz, m_oldLocale;
    bool m_hadTz = false, m_localeSet = false;
};
}  // namespace

// List views show file dates in German order with a two-digit year whatever
// locale the program runs under; the C locale used to give 12/31/99.
TEST(FormatFileTime, GermanOrderUnderEveryLocale)
{
    struct Case {
        std::time_t t;
        const char* expected;
    } cases[] = {
        {0, "01.01.70 00:00:00"},
        {946684799, "31.12.99 23:59:59"},
        {1700000000, "14.11.23 22:13:20"},
        {1709251199, "29.02.24 23:59:59"},  // leap day
    };
    for (const char* locale : {"C", "C.UTF-8", "POSIX"}) {
        FileTimeEnvironment env(locale);
        if (!env.LocaleSet()) continue;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(locale) + " " + std::to_string(c.t));
            EXPECT_EQ(fsx::FormatFileTime(c.t), c.expected);
        }
    }
}
