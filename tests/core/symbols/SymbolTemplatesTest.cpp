/*
 * Keeps the committed template files under resources/920 in step with the program. Each test
 * copies the four files into a temporary project and opens them with the application's own list
 * classes. The fixed symbol table must match, pattern for pattern, the designs parsed from
 * fsym.txt. The user symbol table and the standard text list must load empty. SDAT.920 must equal
 * the bytes a default system data list writes. The project root gets a 32-blank name, the same
 * value the default list is given before it writes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "listfile/ByteStream.h"
#include "project/Projekt.h"
#include "symbols/AnwenderSymboltabelle.h"
#include "symbols/FesteSymboltabelle.h"
#include "symbols/SymbolPatternText.h"
#include "sysdata/SystemdatenListe.h"
#include "texts/StandardTextListe.h"
#include "../util/TempDir.h"

// The installation's templates are committed files made by a script from
// readable text; these tests keep the files, the text and the program in step.
namespace {
// The templates are read straight from the source tree, so the tests see the files as committed.
const std::string kTemplates = std::string(PX920_SOURCE_DIR) + "/resources/920/";

class InstalledTemplates : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"FSYM.920", "ASYM.920", "SDAT.920", "XTEX.920"})
            std::filesystem::copy_file(kTemplates + name, dir / name);
        root = std::make_unique<CProjekt>(dir.Path(), "920");
        root->m_name = std::string(32, ' ');
    }
    TempDir dir;
    std::unique_ptr<CProjekt> root;
};

// "symbol N NAME" followed by eight rows, as make_templates.py reads them.
std::vector<SymbolPattern> PatternsFromText(const std::string& path)
{
    std::ifstream in(path);
    std::vector<SymbolPattern> out;
    std::vector<std::string> rows;
    std::string line;
    // Turns the rows gathered since the previous "symbol" line into one pattern. It does nothing
    // before the first header, and it is called once more after the loop so the last symbol is not
    // lost.
    auto flush = [&] {
        if (rows.empty()) return;
        SymbolPattern p {};
        EXPECT_TRUE(LinesToPattern(rows, p)) << "symbol " << out.size();
        out.push_back(p);
        rows.clear();
    };
    while (std::getline(in, line)) {
        // rfind(prefix, 0) == 0 tests for a prefix. Header lines close the previous symbol, blank
        // lines and lines starting "# " are skipped, and every other line is a pixel row.
        if (line.rfind("symbol ", 0) == 0) flush();
        else if (!line.empty() && line.rfind("# ", 0) != 0) rows.push_back(line);
    }
    flush();
    return out;
}

TEST_F(InstalledTemplates, FixedSymbolTableHoldsThe128DesignsOfItsPatternText)
{
    CFesteSymboltabelle fixed(root.get(), "FSYM.920");
    ASSERT_TRUE(fixed.m_valid);
    ASSERT_TRUE(fixed.Load());
    auto designs = PatternsFromText(kTemplates + "fsym.txt");
    ASSERT_EQ(designs.size(), 128u);
    for (int i = 0; i < 128; ++i) {
        EXPECT_EQ(fixed.Symbol(i)->m_pattern, designs[i]) << "symbol " << i;
        EXPECT_FALSE(fixed.Symbol(i)->IsEmpty() && i != 61) << "symbol " << i;  // 61 is level 0/8
    }
}

TEST_F(InstalledTemplates, EmptyListsAndDefaultSystemDataAreValid)
{
    CAnwenderSymboltabelle user(root.get(), "ASYM.920");
    ASSERT_TRUE(user.m_valid);
    ASSERT_TRUE(user.Load());
    EXPECT_EQ(user.SymbolCount(), 0);
    CStandardTextListe texts(root.get(), "XTEX.920");
    ASSERT_TRUE(texts.m_valid);
    ASSERT_TRUE(texts.Load());
    EXPECT_EQ(texts.GetChildCount(), 0);

    CSystemdatenListe sdat(root.get(), "SDAT.920");
    ASSERT_TRUE(sdat.m_valid);
    // X.920 was never copied into the directory. Only its defaults and WriteTo output are used,
    // and they are compared with the SDAT.920 template.
    CSystemdatenListe defaults(root.get(), "X.920");
    defaults.SetDefaults();
    defaults.m_projectName = std::string(32, ' ');
    CByteWriter w;
    defaults.WriteTo(w);
    EXPECT_EQ(dir.Read("SDAT.920"), w.Data());
}
}  // namespace
