#include <gtest/gtest.h>

#include <vector>

#include "app/Application.h"
#include "util/FileSystem.h"

#include "TempDir.h"

TEST(ApplicationDirs, InstallationRootIsTheParentOfABinDirectory)
{
    struct Case {
        const char* exeDir;
        const char* root;
        const char* help;
    } cases[] = {
        {"/opt/px920win/bin", "/opt/px920win/", "/opt/px920win/HLP/"},
        {"/opt/px920win/BIN/", "/opt/px920win/", "/opt/px920win/HLP/"},
        {"/opt/px920win/Bin/", "/opt/px920win/", "/opt/px920win/HLP/"},
        {"/usr/local/lib/px", "", "/usr/local/lib/px/HLP/"},
        {"/cabin/", "", "/cabin/HLP/"},  // "bin" must be a directory of its own
        {"bin/", "", "bin/HLP/"},        // too short to have a parent
    };
    CWinPX920App app;
    for (const Case& c : cases) {
        app.SetExecutableDir(c.exeDir);
        EXPECT_EQ(app.InstallRoot(), c.root) << c.exeDir;
        EXPECT_EQ(app.HelpDir(), c.help) << c.exeDir;
    }
    app.SetExecutableDir("/opt/px920win/bin/");
    EXPECT_EQ(app.TemplateDir(), "/opt/px920win/920/");
}

// An installation below a prefix keeps its data in share/px920win; a tree that
// has 920/ beside bin/ (the build tree) keeps using it, and a prefix without
// either stays the root so that nothing else moves.
TEST(ApplicationDirs, DataDirectoryOfAnInstallationBelowAPrefix)
{
    TempDir dir;
    struct Case {
        std::vector<const char*> dirs;
        const char* root;  // below the temporary directory
    } cases[] = {
        {{"bin", "share/px920win/920", "share/px920win/HLP"}, "share/px920win/"},
        {{"bin", "920", "HLP", "share/px920win/920"}, ""},
        {{"bin"}, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string prefix = dir.path() + std::to_string(n++) + "/";
        for (const char* d : c.dirs) ASSERT_TRUE(fsx::MakeDirectories(prefix + d)) << d;
        CWinPX920App app;
        app.SetExecutableDir(prefix + "bin");
        EXPECT_EQ(app.InstallRoot(), prefix + c.root) << prefix;
        EXPECT_EQ(app.TemplateDir(), prefix + c.root + "920/");
        EXPECT_EQ(app.HelpDir(), prefix + c.root + "HLP/");
    }
}
