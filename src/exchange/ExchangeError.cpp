/*
 * Holds an import error's JSON path and message, joined as "path: message" when a path exists.
 */
#include "ExchangeError.h"

CExchangeError::CExchangeError(std::string path, std::string message)
    : std::runtime_error(message), m_path(std::move(path)), m_message(std::move(message))
{
}

std::string CExchangeError::Format() const { return m_path.empty() ? m_message : m_path + ": " + m_message; }
