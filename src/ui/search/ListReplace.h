#pragma once
#include <QString>

class CListNode;
class IUserInteraction;

// "Ersetzen..." works on the texts a user types, in one list window: a text
// list, a step sequence list, the standard texts, the comments of a
// picture's V-fields, the header, footer and heading texts of a protocol
// list and the comment fields of a protocol's V-field line.
bool CanReplaceInList(const CListNode* list);

struct ListReplaceOutcome {
    int changedTexts = 0;  // entries whose text changed
    bool refused = false;  // a check failed; the list is as it was
};

// Replaces every occurrence of find in the entries' texts, as their dialogs
// show them. All or nothing: the new texts pass the checks of the entry
// dialog (characters the module can show, length, no "@" in standard texts)
// before any is stored; the first refusal is reported and nothing changes.
// The texts are stored as the dialogs store them, and the whole replacement
// is one step of the list's undo history.
ListReplaceOutcome ReplaceInList(CListNode& list, const QString& find, const QString& replacement, bool caseSensitive,
                                 IUserInteraction& ui);
