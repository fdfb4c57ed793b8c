// A list kind lives in its own folders. Shared code reaches it through the
// descriptor and the registries; only each layer's list of kinds names it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// The files under src/ (relative, with '/') with a line that matches names;
// only lines holding one of the stems are matched against it.
std::set<std::string> FilesNaming(const fs::path& src, const std::vector<std::string>& stems, const std::regex& names)
{
    std::set<std::string> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(src)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path());
        for (std::string line; std::getline(in, line);) {
            bool candidate = false;
            for (const std::string& stem : stems) candidate = candidate || line.find(stem) != std::string::npos;
            if (candidate && std::regex_search(line, names)) {
                files.insert(fs::relative(e.path(), src.parent_path()).generic_string());
                break;
            }
        }
    }
    return files;
}

bool Inside(const std::string& file, const std::vector<std::string>& places)
{
    for (const std::string& p : places)
        if (file.compare(0, p.size(), p) == 0) return true;
    return false;
}
}  // namespace

TEST(ListKindSeams, StepSequenceNamesStayInTheKindsFoldersAndTheListsOfKinds)
{
    // The identifiers of the step-sequence kind: its classes and files, its
    // node types, its registration functions.
    const std::regex names(R"(\b(C?Schrittketten(Gruppe|Liste|Text|Typ)\w*|StepSeq\w*|StepSequence\w*|NT_(CAT_)?SCHRITT\w*))");
    const std::vector<std::string> own = {"src/core/stepseq/", "src/ui/stepseq/", "src/exchange/StepSequenceExchange."};
    const std::vector<std::string> lists = {
        "src/core/kinds/BuiltInListKinds.cpp",  // the core's list of kinds
        "src/exchange/ListMapperKinds.cpp",     // the exchange's
        "src/ui/views/UiRegistration.cpp",      // the desktop's
        "src/core/model/NodeTypes.h",           // the numbers of every node type
        "src/ui/app/DialogHelp.cpp",            // the manual's chapter of every dialog
    };
    const std::set<std::string> found =
        FilesNaming(fs::path(PX920_SOURCE_DIR) / "src", {"Schrittketten", "StepSeq", "SCHRITT"}, names);

    // The search finds the kind where it lives at all.
    ASSERT_TRUE(found.count("src/core/stepseq/SchrittkettenGruppe.h"));
    ASSERT_TRUE(found.count("src/exchange/StepSequenceExchange.cpp"));
    for (const std::string& list : lists) EXPECT_TRUE(found.count(list)) << list << " no longer names the kind";

    for (const std::string& file : found)
        if (!Inside(file, own) && !Inside(file, lists)) ADD_FAILURE() << file << " names the step-sequence kind";
}
