#pragma once
#include <QString>

#include "search/ListTextReplace.h"

class CListNode;
class IUserInteraction;

struct ListReplaceOutcome {
    int changedTexts = 0;  // entries whose text changed
    bool refused = false;  // a check failed; the list is as it was
};

// Replaces every occurrence of find in the entries' texts, as their dialogs
// show them, by the core's all-or-nothing replacement (CListTextReplace):
// the first refusal is reported and nothing changes. The whole replacement
// is one step of the list's undo history.
ListReplaceOutcome ReplaceInList(CListNode& list, const QString& find, const QString& replacement, bool caseSensitive,
                                 IUserInteraction& ui);
