#pragma once
#include <string>

#include "model/Node.h"

// The lists of one kind in the module ("B*", "T*", "G*", "P*", "C*").
class CVerzeichnisAbschnitt : public CListNode {
public:
    CVerzeichnisAbschnitt(CNode* parent, std::string selector, int categoryTextId, std::string extension);

    int GetType() const override { return NT_DEVICE_FOLDER; }
    std::string GetColumnText(int column) const override;
    bool IsCommandEnabled(int command, int selectedCount, int firstSelected) override;
    // A section is filled by reading the directory; on its own it only
    // answers whether that succeeded.
    bool Load() override { return m_loaded != 0; }
    // Closing its window keeps the entries: they cannot be loaded on their
    // own, and the window must open again.
    void Unload() override {}
    int GetColumnCount() const override { return 5; }
    int GetColumnWidth(int column) const override;
    std::string GetColumnHeaders() const override;

    const std::string& Extension() const { return m_extension; }
    const std::string& CategoryText() const { return m_categoryText; }
    int TotalLength() const;

    std::string m_title;
    // Entries of the module's answer that were malformed or named no usable
    // list; they are left out of the section.
    int m_skipped = 0;

private:
    std::string m_selector;
    std::string m_categoryText;
    std::string m_extension;
};
