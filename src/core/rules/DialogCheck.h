#pragma once
// The outcome of a dialog's OK checks and the standard field checks every
// dialog uses, kept free of any window so that the dialog rules of all list
// kinds can share them.
#include <cstddef>
#include <string>

// The outcome of a dialog's OK checks: either passed, or the field that keeps
// the focus with the message the user sees (display bytes) and its box style.
struct DialogCheck {
    bool ok = true;
    int control = 0;
    std::string message;
    unsigned style = 0;

    static DialogCheck Pass() { return {}; }
    static DialogCheck Fail(int control, std::string message, unsigned style);
    // A string-table message (error icon), formatted with its number argument.
    static DialogCheck FailId(int control, int messageId, long number = 0);
};

// The standard validation messages of the dialogs (display bytes).
std::string MsgNotAnInteger();                 // "Geben Sie bitte eine ganze Zahl ein."
std::string MsgIntegerRange(long lo, long hi); // "... zwischen %1 und %2 ein."
std::string MsgMaxChars(long n);               // "Geben Sie bitte nicht mehr als %1 Zeichen ein."

// An edit box's text as an integer: blanks around an optional sign and
// digits; anything else (or a value beyond 32 bits) is no integer.
bool ParseDialogInt(const std::string& text, long& value);

// Standard checks: integer in [lo, hi]; at most n characters.
DialogCheck CheckInt(int control, const std::string& text, long lo, long hi, long& value);
DialogCheck CheckIntegerOnly(int control, const std::string& text, long& value);
DialogCheck CheckMaxChars(int control, const std::string& text, size_t n);
