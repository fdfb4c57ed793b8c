// The node model reaches its surroundings only through IProjectContext: a
// real list kind works under a fake context with no project root at all.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <utility>

#include "TempDir.h"
#include "listfile/ByteStream.h"
#include "listfile/ListHeader.h"
#include "model/Clipboard.h"
#include "model/Node.h"
#include "model/ProjectContext.h"
#include "texts/Textgruppe.h"
#include "texts/Textliste.h"
#include "util/ErrorInfo.h"
#include "util/FileSystem.h"
#include "util/UserInteraction.h"

namespace {
// Test double for IProjectContext whose public fields the tests set directly; it also records
// every rename and removal so the tests can check what the node model reported to its
// surroundings.
class CFakeContext : public IProjectContext {
public:
    const std::string& GetDirectory() const override { return directory; }
    const std::string& GetProjectName() const override { return name; }
    const std::string& GetExtension() const override { return extension; }
    bool IsReadOnly() const override { return readOnly; }
    bool IsCyrillic() const override { return cyrillic; }
    unsigned GetMaxDwNumber() const override { return maxDw; }
    bool IsOnline() const override { return online; }
    bool IsLinkOpen() const override { return linkOpen; }
    bool IsLink3964R() const override { return link3964R; }
    IClipboard& Clipboard() const override { return clipboard; }
    IUserInteraction& Ui() const override { return ui; }
    IProjectUi* ProjectUi() const override { return nullptr; }
    // Each call is appended as an (old, new) pair; RenameAndDisplayFollowTheContext expects
    // exactly one pair after a single SetProperties.
    void RenameInComposites(const std::string& oldBase, const std::string& newBase) override
    {
        renames.emplace_back(oldBase, newBase);
    }
    void RemoveFromAllComposites(const std::string& baseName) override { removals.push_back(baseName); }

    // The name is padded to eight characters: the saved header carries it padded, while the
    // group's status column shows it trimmed to "Fremd".
    std::string directory, name = "Fremd   ", extension = "920";
    bool readOnly = false, cyrillic = false, online = false, linkOpen = false, link3964R = false;
    unsigned maxDw = 255;
    // Mutable because Clipboard() and Ui() are const yet hand out non-const references.
    mutable CMemoryClipboard clipboard;
    mutable CSilentUserInteraction ui;
    std::vector<std::pair<std::string, std::string>> renames;
    std::vector<std::string> removals;
};

// The top of a tree that is not a project root but provides a context.
class CFakeTop : public CListNode {
public:
    // With a null parent the tree has no project root, so GetRoot() yields null; the nodes below
    // still reach the fake context through ProvidedContext.
    explicit CFakeTop(IProjectContext& context) : CListNode(nullptr, 0, "Oben"), m_context(context) {}
    int GetType() const override { return NT_CAT_TEXTGRUPPEN; }
    std::string GetColumnText(int) const override { return {}; }
    bool Load() override { return true; }
    int GetColumnCount() const override { return 1; }
    int GetColumnWidth(int) const override { return 1; }
    std::string GetColumnHeaders() const override { return {}; }

protected:
    // Nodes under this top resolve GetContext() to this reference, so anything a list kind asks of
    // its surroundings comes from CFakeContext.
    IProjectContext* ProvidedContext() const override { return &m_context; }

private:
    IProjectContext& m_context;
};

class ProjectContextTest : public ::testing::Test {
protected:
    // Points the context at the temporary folder, so a group's path resolves inside it, for
    // example dir / "TABC.920".
    void SetUp() override { context.directory = dir.path(); }
    // A saved group TABC with one list, as a fresh unloaded node under the fake top.
    CTextgruppe* SavedGroup()
    {
        CTextgruppe* g = CTextgruppe::CreateNew(&top, "920");
        g->m_identifier = "ABC";
        g->m_name = "Gruppe";
        g->m_fileName = "TABC.920";
        auto* l = new CTextliste(g);
        l->m_identifier = "L01";
        l->m_db = 1;
        l->m_name = "Liste";
        g->AddChild(l);
        top.AddChild(g);
        EXPECT_TRUE(g->Save());
        // Dropping the built group and constructing a new one from the file name yields a node
        // that has read only the header and must still Load its lists from disk.
        top.DeleteChild(g);
        auto* fresh = new CTextgruppe(&top, "TABC.920");
        EXPECT_TRUE(fresh->m_valid);
        top.AddChild(fresh);
        return fresh;
    }
    TempDir dir;
    CFakeContext context;
    // Declared after context, so members initialise in that order and the reference handed to
    // CFakeTop already refers to a constructed object.
    CFakeTop top {context};
};
}  // namespace

TEST_F(ProjectContextTest, ListKindReadsAndWritesThroughTheContext)
{
    CTextgruppe* g = SavedGroup();
    EXPECT_EQ(g->GetRoot(), nullptr);
    EXPECT_TRUE(g->IsInProject());
    EXPECT_EQ(&g->GetContext(), &context);
    EXPECT_EQ(g->GetPath(), dir / "TABC.920");

    // The header names the context's project; the reloaded group holds its list.
    std::vector<uint8_t> bytes = dir.Read("TABC.920");
    CByteReader in(bytes);
    ListHeaderEx h;
    h.Read(in);
    EXPECT_EQ(h.project, "Fremd   ");
    // The stated length in the header must equal the number of bytes actually written.
    EXPECT_EQ(h.length, bytes.size());
    ASSERT_TRUE(g->Load());
    ASSERT_EQ(g->GetChildCount(), 1);
    EXPECT_EQ(g->GetStatusText(0), "Fremd");
}

TEST_F(ProjectContextTest, RenameAndDisplayFollowTheContext)
{
    CTextgruppe* g = SavedGroup();
    g->m_identifier = "XYZ";
    // Renaming also renames the file on disk and reports the change as "TABC" -> "TXYZ" to the
    // context.
    ASSERT_TRUE(g->SetProperties("TXYZ", "Neu"));
    EXPECT_EQ(context.renames, (std::vector<std::pair<std::string, std::string>> {{"TABC", "TXYZ"}}));
    EXPECT_FALSE(dir.Exists("TABC.920"));
    EXPECT_TRUE(dir.Exists("TXYZ.920"));

    // The name column converts with the context's character set (KOI-7 'b' shows as a Cyrillic capital).
    g->m_name = "b";
    context.cyrillic = false;
    EXPECT_EQ(g->GetColumnText(0), "b");
    context.cyrillic = true;
    EXPECT_EQ(g->GetColumnText(0), "\xC1");
}

TEST_F(ProjectContextTest, CommandRulesAskTheContext)
{
    CTextgruppe* g = SavedGroup();
    ASSERT_TRUE(g->Load());
    struct Case {
        bool online, linkOpen, link3964R;
        bool directory, onlinePicture;
    };
    // Expected rule per row: the device directory is enabled only when online with the link
    // closed; the online picture only when online, link open and 3964R all hold.
    const Case cases[] = {
        {false, false, false, false, false},
        {true, false, false, true, false},
        {true, true, false, false, false},
        {true, true, true, false, true},
    };
    for (const Case& c : cases) {
        context.online = c.online;
        context.linkOpen = c.linkOpen;
        context.link3964R = c.link3964R;
        EXPECT_EQ(g->IsCommandEnabled(CMD_DEVICE_DIRECTORY, 0, -1), c.directory) << c.online << c.linkOpen;
        EXPECT_EQ(g->IsCommandEnabled(CMD_ONLINE_PICTURE, 0, -1), c.onlinePicture) << c.online << c.link3964R;
    }
    // Paste looks at the context's clipboard.
    EXPECT_FALSE(g->IsCommandEnabled(CMD_PASTE, 0, -1));
    CErrorInfo err;
    // Copying row 0 into the context's own clipboard is what turns paste on; nothing else changes
    // between the two checks.
    ASSERT_TRUE(g->CopyToClipboard(context.clipboard, {0}, err));
    EXPECT_TRUE(g->IsCommandEnabled(CMD_PASTE, 0, -1));
}

// The node bases include nothing above them: no project, no application.
TEST(ModelLayer, IncludesOnlyItsOwnAndLowerLayers)
{
    const std::set<std::string> allowed = {"model", "util", "listfile"};
    const std::string modelDir = std::string(PX920_SOURCE_DIR) + "/src/core/model/";
    // Captures the first folder of a quoted include, e.g. "util" from #include
    // "util/FileSystem.h"; angle-bracket includes and includes without a slash never match and are
    // not checked.
    const std::regex include(R"re(^\s*#\s*include\s*"([^/"]+)/)re");
    int files = 0;
    for (const fsx::DirEntry& e : fsx::FindFiles(modelDir, "*")) {
        if (e.isDirectory) continue;
        std::ifstream in(modelDir + e.name);
        ASSERT_TRUE(in) << e.name;
        ++files;
        std::string line;
        while (std::getline(in, line)) {
            std::smatch m;
            if (std::regex_search(line, m, include)) {
                EXPECT_TRUE(allowed.count(m[1].str())) << e.name << ": " << line;
            }
        }
    }
    // Guards against the loop passing with nothing read, for example if the source folder path
    // were wrong.
    EXPECT_GT(files, 5);
}
