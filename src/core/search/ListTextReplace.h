#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CListNode;
class CNode;

// "Ersetzen..." works on the texts a user types, in one list window: a text
// list, a step sequence list, the standard texts, the comments of a
// picture's V-fields, the header, footer and heading texts of a protocol
// list and the comment fields of a protocol's V-field line. Each kind of
// list whose window offers it registers how its entries' texts are reached.
bool CanReplaceInList(const CListNode* list);

struct DialogCheck;

// How the entry's own dialog would check a new text and store it.
struct TextBinding {
    std::function<DialogCheck(const std::string& display, std::string& device)> check;
    std::function<void(const std::string& device)> store;
};

// The texts of the entries of one kind of list window.
struct TextReplaceAccess {
    // The entry's text (device bytes); empty when it has none.
    std::function<std::string(CNode* entry)> text;
    // Binds the entry's text to its dialog's check; false for an entry that
    // has no text of its own.
    std::function<bool(CListNode& list, CNode* entry, TextBinding& change)> bind;
};
void RegisterTextReplaceAccess(int listType, TextReplaceAccess access);

// Registers the access of the list kinds built into the program (defined
// with the list of kinds in kinds/). Idempotent.
void RegisterBuiltInReplaceAccess();

// The new text of an entry as its dialog shows it (display bytes), or none
// when the text does not hold what is searched. The caller decides how texts
// match (case, the code page of the screen).
using TextRewrite = std::function<std::optional<std::string>(const std::string& display)>;

// A replacement in one list, decided before anything changes: every entry
// whose shown text the rewrite changes, with the new text checked as the
// entry's own dialog checks it (characters the module can show, length, no
// "@" in standard texts). All or nothing: when one check fails the plan is
// refused and Apply changes nothing.
class CListTextReplace {
public:
    // replacementUtf8 is the text that goes into every hit: a character the
    // module cannot show refuses the whole replacement before any entry is
    // looked at.
    CListTextReplace(CListNode& list, const std::string& replacementUtf8, const TextRewrite& rewrite);

    bool Refused() const { return m_refused; }
    // Why it was refused, as the message box says it; MessageIsUtf8 tells
    // UTF-8 (a character that may be in no code page) from display bytes.
    const std::string& Message() const { return m_message; }
    unsigned MessageStyle() const { return m_style; }
    bool MessageIsUtf8() const { return m_messageUtf8; }

    // Stores the new texts as the dialogs store them; entries whose stored
    // text stays the same are left alone. Returns the entries whose text
    // changed (0 when refused; a second call finds nothing left to do).
    int Apply();

private:
    struct TextChange {
        CNode* node = nullptr;
        std::string device;
        std::function<void(const std::string& device)> store;
    };
    CListNode& m_list;
    std::function<std::string(CNode* entry)> m_text;
    std::vector<TextChange> m_changes;
    bool m_refused = false;
    bool m_applied = false;
    std::string m_message;
    unsigned m_style = 0;
    bool m_messageUtf8 = false;
};
