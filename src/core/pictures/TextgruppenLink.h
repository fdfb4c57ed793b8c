#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model/Node.h"

class CFenster;

// A window's link to a text group (and optionally one of its text lists).
class CTextgruppenLink : public CNode {
public:
    explicit CTextgruppenLink(CNode* parent);

    int GetType() const override { return NT_TEXT_UNION; }
    std::string GetColumnText(int column) const override;
    bool WriteRecord(std::vector<uint8_t>& out) const override;
    bool ReadRecord(std::span<const uint8_t> record) override;
    uint16_t GetRecordSize() const override { return 8; }

    CFenster* GetWindow() const;
    // Takes both identifiers, looks up the names and tells the window.
    void Set(const std::string& textGroup, const std::string& textList);
    // Names of the group and list from the project's text groups (trailing
    // blanks removed); reports 88 / 89 when they are missing and 62001 when
    // the text groups cannot be read.
    void LookUpNames();

    uint8_t m_index = 1;
    std::string m_textGroup;   // 3 characters
    std::string m_textList;    // 3 characters or empty: all lists of the group
    std::string m_groupName;   // looked up, not stored
    std::string m_listName;
};
