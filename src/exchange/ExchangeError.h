#pragma once
#include <stdexcept>
#include <string>

// A document that cannot become a list: where (the JSON path of the bad
// value, empty for the document as a whole) and why (display bytes, German,
// the program's own message wherever it has one).
class CExchangeError : public std::runtime_error {
public:
    CExchangeError(std::string path, std::string message);

    const std::string& Path() const { return m_path; }
    const std::string& Message() const { return m_message; }
    // "path: message", or the message alone for the whole document.
    std::string Format() const;

private:
    std::string m_path;
    std::string m_message;
};
