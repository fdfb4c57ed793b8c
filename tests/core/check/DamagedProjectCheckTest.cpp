// The check over projects whose files were damaged in many ways: every
// damage is a finding or passes, never a read outside the data (the
// sanitizers watch), and nothing is written.
#include <map>
#include <random>

#include "CheckFixture.h"
#include "pictures/PicturesDemo.h"
#include "protocol/ProtocolDemo.h"
#include "stepseq/StepSeqDemo.h"
#include "texts/TextsDemo.h"

namespace {
class DamagedProjectCheck : public CheckFixture {
protected:
    void SetUp() override
    {
        CheckFixture::SetUp();
        std::string failed;
        ASSERT_TRUE(AddDemoTexts(*root, failed)) << failed;
        AddSymbolTables();
        ASSERT_TRUE(AddDemoPictures(*root, failed)) << failed;
        ASSERT_TRUE(AddDemoStepSequences(*root, failed)) << failed;
        ASSERT_TRUE(AddDemoProtocolList(*root, failed)) << failed;
        root.reset();
        const char composite[] = "BANLTZULXTEXP@01";
        dir.Write("ROMGEN1.920", std::vector<uint8_t>(composite, composite + 16));
        for (const fsx::DirEntry& e : fsx::FindFiles(dir.path(), "*.920")) originals[e.name] = dir.Read(e.name);
        ASSERT_GE(originals.size(), 8u);
    }

    std::vector<CheckFinding> CheckAll()
    {
        CProjekt inspected(dir.path(), std::string(), ProjectAccess::ReadOnly);
        if (!inspected.m_valid) return {};
        inspected.Load();
        return CProjectChecker(CheckOptions()).Run(inspected);
    }

    std::map<std::string, std::vector<uint8_t>> originals;
};

TEST_F(DamagedProjectCheck, EveryDamageIsAFindingOrPassesAndNothingIsWritten)
{
    std::mt19937 random(920);
    for (const auto& [name, good] : originals) {
        // Cut short (with the header's length cut to match, so that the
        // probe takes it), a byte flipped in the body, bytes appended.
        for (int round = 0; round < 12; ++round) {
            std::vector<uint8_t> bad = good;
            if (round < 4 && bad.size() > 8) {
                bad.resize(bad.size() - 1 - random() % (bad.size() / 2));
                if (bad[0] != 0 && name.rfind("LDAT", 0) && name.rfind("ROMGEN", 0) && bad.size() >= 3) {
                    bad[1] = static_cast<uint8_t>(bad.size() & 0xFF);
                    bad[2] = static_cast<uint8_t>(bad.size() >> 8);
                }
            } else if (round < 10 && bad.size() > 3) {
                size_t at = 3 + random() % (bad.size() - 3);
                bad[at] = static_cast<uint8_t>(random());
            } else {
                bad.push_back(static_cast<uint8_t>(random()));
            }
            dir.Write(name, bad);
            std::vector<CheckFinding> found = CheckAll();
            for (const auto& [other, bytes] : originals)
                ASSERT_EQ(dir.Read(other), other == name ? bad : bytes) << name << " round " << round;
            for (const CheckFinding& f : found) EXPECT_FALSE(f.rule.empty()) << f;
        }
        dir.Write(name, good);
    }
    // Whole again: the damage left nothing behind.
    EXPECT_EQ(CProjectChecker::CountErrors(CheckAll()), 0u) << ::testing::PrintToString(CheckAll());
}
}  // namespace
