#pragma once
// What the text selection dialog "Textgruppen-Verknüpfung festlegen" offers
// and gives back, free of any window: the entries of its group and list
// boxes, sorted, and the identifiers read back from the chosen entries.
#include <string>
#include <vector>

#include "rules/DialogCheck.h"

class CProjekt;
class CTextgruppe;
class IUserInteraction;

namespace selctl {
constexpr int Group = 1400, List = 1401;
}  // namespace selctl

extern const char* const kAllListsEntry;  // "Alle Listen"

// "T" + identifier + five blanks + name as stored; "N" ... for a list.
std::string TextGroupEntry(const std::string& identifier, const std::string& name);
std::string TextListEntry(const std::string& identifier, const std::string& name);
// The identifier an entry names: characters 2 to 4; empty for no entry and
// for "Alle Listen" (any case).
std::string IdentifierOfEntry(const std::string& entry);

class CTextChoice {
public:
    CTextChoice(CProjekt* project, bool allLists, IUserInteraction& ui);

    // Fills the boxes for a group and list identifier. False (message 87
    // shown) when the project has no text group: the dialog ends cancelled.
    bool Open(const std::string& group, const std::string& list);
    // The user chose a group entry (-1: none): the list box is refilled and
    // its first entry chosen.
    void ChooseGroup(int index);
    // OK: the identifiers of the chosen entries; an empty group keeps the
    // dialog open with "Bitte Textgruppe und Textliste auswählen".
    DialogCheck Confirm(int groupIndex, int listIndex, std::string& group, std::string& list) const;

    const std::vector<std::string>& Groups() const { return m_groups; }
    const std::vector<std::string>& Lists() const { return m_lists; }
    int GroupSelection() const { return m_groupSelection; }
    int ListSelection() const { return m_listSelection; }

private:
    CTextgruppe* FindGroup(const std::string& identifier) const;
    // Loads the group if needed; 62001 naming the line on failure.
    bool LoadGroup(CTextgruppe& group, int line) const;
    void FillLists(const CTextgruppe* group);

    CProjekt* m_project;
    bool m_allLists;
    IUserInteraction& m_ui;
    std::vector<CTextgruppe*> m_groupNodes;
    std::vector<std::string> m_groups, m_lists;
    int m_groupSelection = -1, m_listSelection = -1;
};
