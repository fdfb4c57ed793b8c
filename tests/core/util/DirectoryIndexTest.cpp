#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "TempDir.h"
#include "util/DirectoryIndex.h"
#include "util/FileSystem.h"

TEST(DirectoryIndex, AnswersAsTheDiskLookupDoes)
{
    TempDir dir;
    for (const char* name : {"Abc.920", "ABC.920", "abc.920", "Only.920"}) dir.Write(name, {1});
    ASSERT_EQ(::mkdir((dir / "Sub").c_str(), 0755), 0);
    ASSERT_EQ(::symlink("Sub", (dir / "DirLink").c_str()), 0);
    ASSERT_EQ(::symlink("Only.920", (dir / "FileLink").c_str()), 0);
    CDirectoryIndex index(dir.Path());

    // The exact spelling wins, otherwise the smallest in byte order; nothing
    // with a path separator and nothing that is not there.
    for (const char* name : {"abc.920", "ABC.920", "Abc.920", "aBc.920", "only.920", "ONLY.920", "sub", "dirlink",
                             "missing.920", "", "Sub/x", "../Only.920"}) {
        EXPECT_EQ(index.Find(name), fsx::FindIgnoreCase(dir.Path(), name)) << name;
    }
    EXPECT_EQ(index.Find("aBc.920"), "ABC.920");

    std::vector<std::string> names;
    for (const fsx::DirEntry& e : index.Match("*")) names.push_back(e.name + (e.isDirectory ? "/" : ""));
    EXPECT_EQ(names, (std::vector<std::string> {"ABC.920", "Abc.920", "DirLink/", "FileLink", "Only.920", "Sub/", "abc.920"}));
    EXPECT_EQ(index.Match("a*.920").size(), 3u);
    EXPECT_EQ(index.Match("*.SYS").size(), 0u);

    // Files only, one spelling per name: the smallest file spelling, even
    // where a directory spells the name smaller still.
    ASSERT_EQ(::mkdir((dir / "ADIR.920").c_str(), 0755), 0);
    dir.Write("adir.920", {1});
    dir.Write("aDIR.920", {1});
    CDirectoryIndex again(dir.Path());
    names.clear();
    for (const fsx::DirEntry& e : again.MatchFiles("*.920")) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string> {"ABC.920", "Only.920", "aDIR.920"}));
    EXPECT_EQ(again.Find("Adir.920"), "ADIR.920");

    // An unreadable directory is an empty one.
    CDirectoryIndex none(dir / "missing/");
    EXPECT_TRUE(none.Entries().empty());
    EXPECT_EQ(none.Find("Only.920"), "");
}
