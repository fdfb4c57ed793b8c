#pragma once
// A project with pictures and option lists for the card image, the card
// services and the composite editor rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/project/TestLists.h"
#include "project/VerbundListe.h"

// An option list file: the 12-byte header and a body up to `length` bytes.
inline std::vector<uint8_t> OptionBytes(uint8_t code, uint16_t length, const char* versionText = "DEMO",
                                        uint8_t version = 0x36)
{
    std::vector<uint8_t> v = {code};
    AppendU16(v, length);
    Append(v, {version, 0, 0, 0, 0});
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(versionText[i]));
    for (size_t i = v.size(); i < length; ++i) v.push_back(static_cast<uint8_t>(i * 7 + code));
    v.resize(length);
    return v;
}

class EpromFixture : public ProjectTreeFixture {
protected:
    // Writes the files, opens the project and puts the names into composite `index`.
    CVerbundListe* Composite(int index, const std::vector<std::string>& names)
    {
        if (!root) root = OpenRoot();
        EXPECT_TRUE(root->AddAllToComposite(index, names));
        return static_cast<CVerbundListe*>(root->GetComposite(index));
    }
    std::unique_ptr<CProjekt> root;
};
