#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "listfile/OptionHeader.h"
#include "model/Node.h"

// An option list: a ready-made block of the module's optional functions,
// shown with its name, version and length and never edited.
class COptionsListe : public CFileList {
public:
    COptionsListe(CListNode* parent, const std::string& fileName);

    int GetType() const override { return NT_OPTION_LIST; }
    int Compare(const CNode& other) const override;
    bool Load() override { return false; }
    int GetColumnCount() const override { return 0; }
    int GetColumnWidth(int) const override { return 0; }
    std::string GetColumnHeaders() const override { return {}; }
};
