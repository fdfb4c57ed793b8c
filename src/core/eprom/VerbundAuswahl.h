#pragma once
#include <array>
#include <string>
#include <vector>

class CListNode;
class CProjekt;

// The rules of the composite editor: which lists a selection names, how the
// three boxes start, and what OK does to the composite lists.
class CVerbundAuswahl {
public:
    // Mode of the editor: the load composites (LDAT1..3) or the EPROM composites (ROMGEN1..3).
    enum Mode { EpromComposites = 0, LoadComposites = 1 };
    enum class BoxState { Unchecked, Checked, Indeterminate };
    static constexpr int kBoxCount = 3;

    // Takes the selected rows (row order) of the window showing `list`:
    // a folder contributes every list in it (loaded for the look and
    // unloaded again if it was not loaded), a composite list contributes
    // nothing and its row is to be deselected, any other row its base name.
    CVerbundAuswahl(CProjekt& root, CListNode& list, const std::vector<int>& selectedRows, Mode mode);

    Mode GetMode() const { return m_mode; }
    const std::vector<std::string>& Names() const { return m_names; }
    // The composite rows of the selection, which the window deselects.
    const std::vector<int>& RowsToDeselect() const { return m_deselect; }

    // The composite list a box stands for: box k is composite k for the
    // load composites and k + 3 for the EPROM composites.
    int CompositeIndexOfBox(int box) const;
    // Unchecked when the composite holds none of the names (or there are
    // none), checked when it holds all, indeterminate when it holds some.
    BoxState InitialState(int box) const;

    // OK: checked adds every name (lists that are no valid list are left
    // out), unchecked removes every name, indeterminate leaves the
    // composite as it is. The root saves every composite it changed.
    void Apply(const std::array<BoxState, kBoxCount>& states);

private:
    void AddNamesOf(CListNode& folder);

    CProjekt& m_root;
    Mode m_mode;
    std::vector<std::string> m_names;
    std::vector<int> m_deselect;
};
