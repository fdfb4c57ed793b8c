// The whole check: a project with one fault of every rule, and what a run leaves behind.
#include <set>

#include "CheckFixture.h"
#include "check/CheckRule.h"

namespace {
class ProjectChecker : public CheckFixture {
protected:
    // One instance of every rule.
    void BuildFaultyProject()
    {
        CTextgruppe* dup = NewGroup(*root, "DUP");
        CTextliste* dl = AddList(*dup, "LST");
        AddText(*dl, 1, 0, "Eins");
        AddText(*dl, 1, 0, "Zwei");  // list-damaged: one address twice in a list
        std::vector<uint8_t> image = dup->Serialize();
        delete Groups(*root)->DetachChild(dup);
        dir.Write("TDUP.920", image);
        dir.Write("BXYZ.920", {2, 0, 0});  // refused-file

        CTextgruppe* g = NewGroup(*root, "ABC");
        CTextliste* a = AddList(*g, "AAA", 5);
        AddText(*a, 1, 0, "Lang genug", 7, 1);  // protocol-reference
        AddText(*a, 1, 1, "");                  // text-empty
        AddText(*AddList(*g, "BBB", 5), 1, 0, "Doppelt");  // text-address

        CBild* b = NewPicture(*root, "ONE");
        DataField(*b, VFT_AUSGABE, 5, 300);  // dw-range
        DataField(*b, VFT_EINGABE, 5, 10, 1, 100);
        DataField(*b, VFT_EINGABE, 5, 10, 1, 200);  // input-overlap
        CVFeld* low = AddVFeld(*b->VFelder(), VFT_KOMMENTAR);
        low->m_comment = "Unten";
        low->m_posY = 300;  // screen-edge
        low->UpdateRecordLength();
        AddLink(*AddWindow(*b, 2), "QQQ", "");  // text-reference
        AddLink(*AddWindow(*b, 2, 10, 100), "ABC", "AAA");  // text-width
        AddSymbol(*b, 200, 300, 100);  // user-symbol: no user symbol table

        CTextliste* big = AddList(*NewGroup(*root, "BIG"), "LST");  // list-size
        for (int i = 0; i < 720; ++i) AddText(*big, i / 16, i % 16, std::string(80, 'x'));
        SaveAll();
        dir.Write("LDAT1.920", {'T', 'A', 'B', 'C', 'T', 'X', 'Y', 'Z'});  // composite
    }
};

TEST_F(ProjectChecker, EveryRuleFindsItsFault)
{
    BuildFaultyProject();
    std::vector<CheckFinding> found = Check([] {
        std::vector<std::string> ids;
        for (const CheckRule& r : CheckRules()) ids.push_back(r.id);
        return ids;
    }());
    std::set<std::string> ruleIds, foundIds;
    for (const CheckRule& r : CheckRules()) EXPECT_TRUE(ruleIds.insert(r.id).second) << "id twice: " << r.id;
    for (const CheckFinding& f : found) foundIds.insert(f.rule);
    EXPECT_EQ(foundIds, ruleIds) << ::testing::PrintToString(found);
    // In rule order.
    std::vector<std::string> order;
    for (const CheckRule& r : CheckRules()) order.push_back(r.id);
    auto rank = [&](const std::string& id) { return std::find(order.begin(), order.end(), id) - order.begin(); };
    for (size_t i = 1; i < found.size(); ++i) EXPECT_LE(rank(found[i - 1].rule), rank(found[i].rule)) << found[i];
    EXPECT_GT(CProjectChecker::CountErrors(found), 0u);
}

// The desktop checks the project it has open: the lists the run loaded are
// unloaded again, those open before stay loaded, and nothing is written.
TEST_F(ProjectChecker, RunOnAnOpenProjectLeavesItAsItWas)
{
    BuildFaultyProject();
    root = OpenRoot();
    CBild* picture = Picture(*root, "BONE");
    CTextgruppe* group = Group(*root, "TABC");
    ASSERT_TRUE(picture && group);
    ASSERT_TRUE(group->Load());
    ASSERT_FALSE(picture->m_loaded);
    std::vector<uint8_t> ldat = dir.Read("LDAT1.920"), bone = dir.Read("BONE.920");
    std::vector<CheckFinding> found = CProjectChecker(CheckOptions()).Run(*root);
    EXPECT_FALSE(found.empty());
    EXPECT_FALSE(picture->m_loaded);
    EXPECT_TRUE(group->m_loaded);
    EXPECT_EQ(dir.Read("BONE.920"), bone);
}
}  // namespace
