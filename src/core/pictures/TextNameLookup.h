#pragma once
// The names behind the identifiers of a window link or a work function: the
// designations of the text group "T" + identifier and of one of its lists.
#include <string>

class CProjekt;
class IUserInteraction;

struct TextNames {
    std::string group;  // trailing blanks removed
    std::string list;
};

// Loads the "Textgruppen" category and the group as needed. A list or group
// that cannot be loaded is reported as internal error 62001 naming source and
// line; a missing group with 88 ("T" + identifier), a missing list with 89.
// Nothing is looked up (and nothing reported) for an empty group identifier;
// an empty list identifier gives no list name.
TextNames LookUpTextNames(CProjekt* project, const std::string& group, const std::string& list, const char* source,
                          int line, IUserInteraction& ui);
