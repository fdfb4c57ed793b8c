#pragma once
#include <cstdint>
#include <string>
#include <vector>

class CFileList;
class CLink;
class CModuleServices;
class CNode;
class CProjekt;

// How one list of the project stands against the module.
enum class ComparisonState { Equal, Different, OnlyInModule, OnlyInProject, Unreadable };

struct ListComparison {
    std::string identifier;     // upper-case base name ("TBEL", "SDAT")
    std::string designation;    // the project's, else the module's
    ComparisonState state = ComparisonState::Equal;
    CFileList* projectList = nullptr;  // null when only in the module
    std::vector<uint8_t> projectImage;
    std::vector<uint8_t> moduleImage;  // as received and checked (Different only)
    std::string reason;                // Unreadable: why, as a message (display bytes)
};

// Compares the lists of a project with those the module holds, byte for
// byte, without changing either: reads the module's directory, then each
// list that both hold, checked as every read is (CheckReceivedList). A list
// the module sends garbage for is Unreadable and the comparison goes on;
// only a failing link ends it.
class CModuleComparison {
public:
    CModuleComparison(CLink& link, CModuleServices& services) : m_link(link), m_services(services) {}

    // The link must be open in procedure mode. selection: nodes of the
    // project (categories, lists); empty means the whole project, and only
    // then (or for a whole category) are lists that just the module holds
    // reported. False when the link failed: its error record says why and
    // the results hold what was compared before.
    bool Run(CProjekt& project, const std::vector<CNode*>& selection);

    const std::vector<ListComparison>& Results() const { return m_results; }
    bool AllEqual() const;

    // Lists of the project the module could hold, in tree order: the lists
    // of the five categories, then SDAT, ASYM and XTEX.
    static std::vector<CFileList*> ComparableLists(CProjekt& project);

private:
    CLink& m_link;
    CModuleServices& m_services;
    std::vector<ListComparison> m_results;
};

// A short German word for the state ("gleich", "verschieden", ...).
const char* ComparisonStateText(ComparisonState state);
