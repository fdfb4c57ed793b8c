/*
 * Tests the helpers that create a new project. CheckNewProject validates the name and the
 * directory in a fixed order and normalises the directory. CreateNewProject writes the system-data
 * list either fresh or from a template, with the project's name and extension. FindTemplate and
 * ChooseTemplates look up template files under an installation root. Each TempDir is a scratch
 * directory whose path ends with '/'.
 */
#include <gtest/gtest.h>

#include "TestLists.h"
#include "project/NewProject.h"
#include "sysdata/SystemdatenListe.h"
#include "util/ErrorInfo.h"

TEST(NewProject, ChecksInTheirOrder)
{
    TempDir base;
    TempDir install;
    std::string dir;
    CErrorInfo err;
    // A name of spaces only is the first check and gives 62011.
    EXPECT_FALSE(CheckNewProject("   ", base.path() + "p", "", dir, err));
    EXPECT_EQ(err.Id(), 62011);

    // Repeated trailing slashes collapse to one slash in the directory that is returned.
    ASSERT_TRUE(CheckNewProject("Anlage", base.path() + "p///", "", dir, err));
    EXPECT_EQ(dir, base.path() + "p/");
    // CorrectProjectDirectory trims spaces and trailing slashes, leaves no trailing slash, and
    // leaves a lone "/" as it is.
    EXPECT_EQ(CorrectProjectDirectory("/"), "/");
    EXPECT_EQ(CorrectProjectDirectory(" /x// "), "/x");

    std::string root = install.path();  // ends with '/'
    std::string upper = ToUpper(root);
    // A directory inside the installation root is refused with 62013.
    EXPECT_FALSE(CheckNewProject("Anlage", root + "projekte/a", root, dir, err));
    EXPECT_EQ(err.Id(), 62013);
    // The installation root itself, without its trailing slash, is refused too.
    EXPECT_FALSE(CheckNewProject("Anlage", root.substr(0, root.size() - 1), root, dir, err));
    EXPECT_EQ(err.Id(), 62013);
    // The comparison ignores case.
    EXPECT_FALSE(CheckNewProject("Anlage", upper + "x", root, dir, err));
    EXPECT_EQ(err.Id(), 62013);

    // The target already holds a project: 63229 is given, and the text is the old project's name
    // with its trailing spaces trimmed.
    base.Write("SDAT.920", SdatHeaderBytes("Alte Anlage   "));
    EXPECT_FALSE(CheckNewProject("Neu", base.path(), "", dir, err));
    EXPECT_EQ(err.Id(), 63229);
    EXPECT_EQ(err.Text(), "Alte Anlage");
}

TEST(NewProject, TickedSystemDataListIsNewWhateverTheTemplateHolds)
{
    TempDir install, target;
    fsx::MakeDirectories(install.path() + "920");
    // A template SDAT with a foreign name and a different transfer DB.
    {
        CProjekt tmp(install.path() + "920/", "920");
        CSystemdatenListe s(&tmp, "SDAT.920");
        s.SetDefaults();
        // The name is padded to 32 characters, like a project name in the header.
        s.m_projectName = PadRight("Vorlage", 32);
        // 99 differs from the 20 a fresh list gets, so the check below tells a fresh list from a
        // copy.
        s.m_transferDb = 99;
        ASSERT_TRUE(s.Save());
    }
    CErrorInfo err;
    NewProjectRequest r;
    r.name = "Pumpwerk";
    r.newSystemDataList = true;
    // The nested directory a/b/ does not exist yet and is created.
    std::string dir = target.path() + "a/b/";
    ASSERT_TRUE(CreateNewProject(r, dir, install.path(), "920", err));
    CProjekt root(dir);
    ASSERT_TRUE(root.m_valid);
    EXPECT_EQ(root.m_name, PadRight("Pumpwerk", 32));
    CSystemdatenListe sdat(&root, "SDAT.920");
    ASSERT_TRUE(sdat.Load());
    // A ticked box gives a fresh list with 20, not the template's 99.
    EXPECT_EQ(sdat.m_transferDb, 20);

    // Unticked: the template is copied with the new name in its header.
    r.newSystemDataList = false;
    r.name = "Kurz";
    std::string dir2 = target.path() + "c/";
    // The unticked case uses the extension SYS, so the copy is also renamed to SDAT.SYS.
    ASSERT_TRUE(CreateNewProject(r, dir2, install.path(), "SYS", err));
    CProjekt root2(dir2);
    ASSERT_TRUE(root2.m_valid);
    EXPECT_EQ(root2.GetExtension(), "SYS");
    CSystemdatenListe sdat2(&root2, "SDAT.SYS");
    ASSERT_TRUE(sdat2.Load());
    EXPECT_EQ(sdat2.m_transferDb, 99);
    // The length in the copy's header matches the file's real size after its name was rewritten.
    EXPECT_EQ(sdat2.m_fileLength, static_cast<int>(target.Read("c/SDAT.SYS").size()));
}

TEST(NewProject, TemplatesAreCopiedOnlyWithAnInstallationRoot)
{
    TempDir install, target;
    fsx::MakeDirectories(install.path() + "920");
    std::vector<uint8_t> erst = {3, 12, 0, 0x36, 0, 0, 0, 0, '3', '.', '6', '0'};
    fsx::WriteFileAtomic(install.path() + "920/erst.sys", erst.data(), erst.size());
    // The lookup ignores case: the lower-case erst.sys is found for ERST.
    EXPECT_EQ(FindTemplate(install.path() + "920/", "ERST"), install.path() + "920/erst.sys");
    EXPECT_EQ(FindTemplate(install.path() + "920/", "CSKA"), "");

    CErrorInfo err;
    NewProjectRequest r;
    r.name = "Anlage";
    r.creation = true;
    // CSER has no template, so the service option is skipped without an error.
    r.service = true;  // missing template: skipped silently
    ASSERT_TRUE(CreateNewProject(r, target.path() + "x/", install.path(), "920", err));
    // The template is copied byte for byte under the upper-case base name and the project's
    // extension.
    EXPECT_EQ(target.Read("x/ERST.920"), erst);
    EXPECT_FALSE(target.Exists("x/CSER.920"));
    // With an empty installation root, no template is copied, but SDAT is still created.
    ASSERT_TRUE(CreateNewProject(r, target.path() + "y/", "", "920", err));
    EXPECT_FALSE(target.Exists("y/ERST.920"));
    EXPECT_TRUE(target.Exists("y/SDAT.920"));
}

TEST(NewProject, AllTemplatesNamesTheFirstTheInstallationLacks)
{
    static const char* const kAll[] = {"SDAT", "ASYM", "FSYM", "XTEX", "ERST", "CSKA", "CPRO", "CSER", "CTR8", "CRKO"};
    struct Case {
        const char* missing;  // nullptr: the installation is complete
        TemplateChoice::Status status;
    };
    // Each case leaves out one template. The name it reports is the one that is missing.
    const Case cases[] = {{nullptr, TemplateChoice::Ok}, {"CRKO", TemplateChoice::Missing},
                          {"SDAT", TemplateChoice::Missing}, {"ERST", TemplateChoice::Missing}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing ? c.missing : "complete");
        TempDir install;
        fsx::MakeDirectories(install.path() + "920");
        const std::vector<uint8_t> bytes = {1, 2, 3};
        for (const char* base : kAll)
            if (!c.missing || std::string(base) != c.missing)
                fsx::WriteFileAtomic(install.path() + "920/" + base + ".920", bytes.data(), bytes.size());
        NewProjectRequest r;
        TemplateChoice choice = ChooseTemplates("all", install.path(), r);
        EXPECT_EQ(choice.status, c.status);
        EXPECT_EQ(choice.name, c.missing ? c.missing : "");
        if (!c.missing) {
            // "all" takes the system-data list from its template and ticks every other option.
            EXPECT_FALSE(r.newSystemDataList);
            for (bool ticked : {r.userSymbols, r.fixedSymbols, r.standardTexts, r.creation, r.stepDiagnosis,
                                r.logging, r.service, r.trace8, r.coupling})
                EXPECT_TRUE(ticked);
        }
    }
    NewProjectRequest r;
    // An empty installation root reports Missing.
    EXPECT_EQ(ChooseTemplates("all", "", r).status, TemplateChoice::Missing);
}
