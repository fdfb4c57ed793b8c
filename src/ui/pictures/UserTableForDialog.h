#pragma once
#include "pictures/rules/SymbolRules.h"  // SymbolPatternTest

class CNode;
class CAnwenderSymboltabelle;

// The project's user symbol table while a symbol dialog is open: loaded for
// the pattern tests and unloaded again afterwards unless it was changed or a
// view shows it. Without a table both tests are empty.
class CUserTableForDialog {
public:
    explicit CUserTableForDialog(const CNode& node);
    ~CUserTableForDialog();
    CUserTableForDialog(const CUserTableForDialog&) = delete;
    CUserTableForDialog& operator=(const CUserTableForDialog&) = delete;
    // A pattern of that number is visible / defined in the table.
    SymbolPatternTest Visible() const;
    SymbolPatternTest Defined() const;

private:
    CAnwenderSymboltabelle* m_table = nullptr;
};
