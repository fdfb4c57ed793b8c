/*
 * Fills and renders an error record. Set and SetFormatted always start from Clear, so a new error
 * also drops the previous detail line. Format builds the report text from the string-table
 * pattern, the stored argument and number, the detail line and an optional extra line. Report
 * hands that text to the user-interaction interface.
 */
#include "util/ErrorInfo.h"

#include "util/Format.h"
#include "util/StringTable.h"
#include "util/UserInteraction.h"

void CErrorInfo::Clear()
{
    m_id = 0;
    m_text.clear();
    m_number = 0;
    m_detail.clear();
    m_formatted.clear();
}

void CErrorInfo::Set(int id, int number)
{
    Set(id, std::string(), number);
}

void CErrorInfo::Set(int id, const std::string& text, int number)
{
    // Clear empties m_text before it could be read, so the copy has to be taken first.
    std::string argument = text;  // text may be this record's own argument
    Clear();
    m_id = id;
    m_text = std::move(argument);
    m_number = number;
}

void CErrorInfo::SetFormatted(int id, const std::string& message)
{
    Clear();
    m_id = id;
    m_formatted = message;
}

std::string FormatMessageText(const std::string& pattern, const std::string& text, long number)
{
    // A pattern with %s takes both arguments in order. Otherwise the number is the only argument,
    // so a pattern like "Error %d" never receives the text as its number.
    if (pattern.find("%s") != std::string::npos)
        return FormatString(pattern, {text, number});
    return FormatString(pattern, {number});
}

std::string FormatMessageText(const std::string& pattern, long number)
{
    return FormatMessageText(pattern, std::string(), number);
}

std::string FormatMessageText(const std::string& pattern, const std::string& text)
{
    return FormatMessageText(pattern, text, 0);
}

std::string CErrorInfo::Format(const std::string& extra) const
{
    // An id of 0 means no error. A preformatted text takes precedence over the id's pattern.
    std::string msg = m_id == 0               ? LoadString(IDS_NO_ERROR)
                      : !m_formatted.empty() ? m_formatted
                                             : FormatMessageText(LoadString(m_id), m_text, m_number);
    if (!m_detail.empty()) {
        msg += '\n';
        msg += m_detail;
    }
    if (!extra.empty()) {
        msg += '\n';
        msg += extra;
    }
    return msg;
}

int CErrorInfo::Report(IUserInteraction& ui, unsigned style, const std::string& extra) const
{
    if (style == 0) style = mb::ICONERROR;
    return ui.MessageBox(Format(extra), style);
}
