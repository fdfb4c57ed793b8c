/*
 * Adds the demonstration symbol tables to a project: the fixed table from a template copy, and a
 * user table built from kUserSymbols, written to disk and then attached to the root.
 */
#include "symbols/SymbolsDemo.h"

#include <vector>

#include "project/NewProject.h"
#include "project/Projekt.h"
#include "symbols/AnwenderSymboltabelle.h"
#include "symbols/FesteSymboltabelle.h"
#include "symbols/SymbolPatternText.h"

namespace {
// The plant's user symbols 128 and up, top row first.
const std::vector<std::vector<std::string>> kUserSymbols = {
    {".###..", "#...#.", "#.#.#.", "#.##.#", "#.#.#.", "#...#.", ".###..", "......"},  // 128 pump off
    {".###..", "#####.", "######", "######", "######", "#####.", ".###..", "......"},  // 129 pump running
    {".###..", "#...#.", "##.##.", "#.#.#.", "##.##.", "#...#.", ".###..", "......"},  // 130 pump fault
    {".###..", "#...#.", "#.#.#.", "#.##.#", "#.#.#.", "#...#.", ".###..", "#.#.#."},  // 131 pump in manual mode
    {"......", "#...#.", "##.##.", "#.#.#.", "##.##.", "#...#.", "......", "......"},  // 132 valve open
    {"......", "#...#.", "##.##.", "######", "##.##.", "#...#.", "......", "......"},  // 133 valve closed
    {"#...#.", ".#.#..", "#.#.#.", "##.##.", "#.#.#.", ".#.#..", "#...#.", "......"},  // 134 valve fault
    {".###..", "#...#.", "##.##.", "#.#.#.", "#...#.", "#...#.", ".###..", "......"},  // 135 motor off
    {".###..", "#####.", "#.#.#.", "##.##.", "#####.", "#####.", ".###..", "......"},  // 136 motor on
    {"#....#", "#....#", "#....#", "#....#", "#....#", "#....#", "######", "######"},  // 137 tank low
    {"#....#", "#....#", "######", "######", "######", "######", "######", "######"},  // 138 tank high
    {"..#...", ".###..", ".###..", ".###..", "#####.", "#####.", "..#...", "......"},  // 139 alarm bell
};

bool AddUserTable(CProjekt& root)
{
    auto* table = new CAnwenderSymboltabelle(&root, root.MakeFileName("ASYM"));
    // MakeEmpty gives 128 placeholders and marks the table loaded, which Save requires; the count
    // of 12 then defines entries 128 to 139.
    table->MakeEmpty();
    table->SetSymbolCount(static_cast<int>(kUserSymbols.size()));
    for (size_t i = 0; i < kUserSymbols.size(); ++i) LinesToPattern(kUserSymbols[i], table->Symbol(static_cast<int>(i))->m_pattern);
    // The constructor's probe can leave m_valid at 0 while no file has been written yet.
    table->m_valid = 1;
    if (!table->Save()) {
        // A table that could not be saved is never added to the root.
        delete table;
        return false;
    }
    // The patterns are now in the file; the root gets the table unloaded.
    table->Unload();
    root.AddChild(table);
    return true;
}
}  // namespace

bool AddDemoSymbols(CProjekt& root, const std::string& templateDir, std::string& failedFile)
{
    if (!root.FindFixedList(NT_FIXED_SYMBOLS) && !templateDir.empty() &&
        CopyTemplatePlain(templateDir, "FSYM", root.GetDirectory(), root.GetExtension())) {
        auto* fixed = new CFesteSymboltabelle(&root, root.MakeFileName("FSYM"));
        // A template copy that fails the probe is dropped; a missing fixed table never makes the
        // function fail.
        if (fixed->m_valid)
            root.AddChild(fixed);
        else
            delete fixed;
    }
    // An existing user table is kept, and nothing is reported as changed.
    if (root.FindFixedList(NT_USER_SYMBOLS)) return true;
    if (!AddUserTable(root)) {
        failedFile = root.MakeFileName("ASYM");
        return false;
    }
    root.ChildChanged(nullptr);
    return true;
}
