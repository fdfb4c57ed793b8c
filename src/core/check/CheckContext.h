#pragma once
#include <memory>
#include <string>
#include <vector>

#include "check/CheckFinding.h"

class CAnwenderSymboltabelle;
class CFileList;
class CNode;
class CProjekt;
namespace preview {
struct CRenderSources;
}

// What a check run takes from outside the project.
struct CheckOptions {
    unsigned maxDwNumber = 255;  // the "MAX DW Number" setting
    int cardType = 0;            // the card type an EPROM composite is built for (0..5)
};

// The path of a node as "px920 ls" and the desktop's row selection reach it:
// categories by name, lists by base name (text and step-sequence lists by
// their identifier column), entries by their 1-based row, a G-symbol's
// single symbols under "Einzelsymbole".
std::string CheckNodePath(const CNode& node);
// The same node as the desktop's "go to" takes it: the list file under a
// category or the root, then the row of each level below it. A G-symbol's
// single symbol goes to its G-symbol (the desktop opens no window on it).
SearchLocation CheckNodeLocation(const CNode& node);

// What the rules of one check run share: the project, the options, the
// lists loaded for the run and the findings. Lists that were not loaded
// before the run are unloaded again when the context ends (unless they were
// changed meanwhile or a window shows them).
class CCheckContext {
public:
    CCheckContext(CProjekt& root, const CheckOptions& options);
    ~CCheckContext();
    CCheckContext(const CCheckContext&) = delete;
    CCheckContext& operator=(const CCheckContext&) = delete;

    CProjekt& Root() const { return m_root; }
    const CheckOptions& Options() const { return m_options; }

    // Every list of the project: the lists of the categories in category
    // order, then the lists of the root.
    std::vector<CFileList*> AllLists() const;
    // The lists of a category (NodeType 1..5) that are loaded or load now;
    // a list that cannot be loaded is left out (the list-damaged rule names it).
    std::vector<CFileList*> Lists(int categoryType);
    template <class T>
    std::vector<T*> ListsOf(int categoryType)
    {
        std::vector<T*> out;
        // A kind registered in the category's place (a stand-in) is not the class the rules know.
        for (CFileList* l : Lists(categoryType))
            if (auto* t = dynamic_cast<T*>(l)) out.push_back(t);
        return out;
    }
    // A fixed list of the root (system data, symbol tables, standard texts),
    // loaded; null when the project has none or it cannot be loaded.
    CFileList* FixedList(int nodeType);
    CAnwenderSymboltabelle* UserSymbols();
    // Loads a list for the run; false when it cannot be loaded.
    bool EnsureLoaded(CFileList& list);
    // Screen format, colours and patterns, as the preview draws pictures.
    const preview::CRenderSources& RenderSources();

    // The rule whose findings follow.
    void BeginRule(const std::string& ruleId) { m_rule = ruleId; }
    void Add(CheckSeverity severity, const CNode& node, const std::string& text);
    // A finding at no node of the tree (a file the project left out of the root).
    void Add(CheckSeverity severity, const std::string& path, const std::string& text);
    void Error(const CNode& node, const std::string& text) { Add(CheckSeverity::Fehler, node, text); }
    void Warning(const CNode& node, const std::string& text) { Add(CheckSeverity::Warnung, node, text); }
    const std::vector<CheckFinding>& Findings() const { return m_findings; }

private:
    CProjekt& m_root;
    CheckOptions m_options;
    std::string m_rule;
    std::vector<CheckFinding> m_findings;
    std::vector<CFileList*> m_loadedHere;
    std::vector<const CFileList*> m_unloadable;
    std::unique_ptr<preview::CRenderSources> m_sources;
};
