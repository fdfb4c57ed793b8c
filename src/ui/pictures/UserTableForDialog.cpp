/*
 * Finds the user symbol table through the node's root and loads it if needed, dropping it when
 * loading fails. The destructor unloads it only when it is loaded, unmodified and has no document.
 */
#include "pictures/UserTableForDialog.h"

#include "pictures/rules/SymbolElementValues.h"
#include "project/Projekt.h"
#include "symbols/AnwenderSymboltabelle.h"

CUserTableForDialog::CUserTableForDialog(const CNode& node)
{
    CProjekt* root = node.GetRoot();
    m_table = root ? static_cast<CAnwenderSymboltabelle*>(root->FindFixedList(NT_USER_SYMBOLS)) : nullptr;
    if (m_table && !m_table->m_loaded && !m_table->Load()) m_table = nullptr;
}

CUserTableForDialog::~CUserTableForDialog()
{
    if (m_table && m_table->m_loaded && !m_table->m_modified && !m_table->m_document) m_table->Unload();
}

SymbolPatternTest CUserTableForDialog::Visible() const { return VisiblePatternTest(m_table); }
SymbolPatternTest CUserTableForDialog::Defined() const { return DefinedPatternTest(m_table); }
