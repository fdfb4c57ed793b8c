// Every list file and clipboard record is untrusted input. These tests take
// real files of each kind, damage them in many ways and make sure the
// readers refuse or accept them without ever reading outside the data
// (the sanitizers watch) and without writing anything.
#include <gtest/gtest.h>

#include <random>

#include "TempDir.h"
#include "model/Clipboard.h"
#include "project/Category.h"
#include "project/ListKinds.h"
#include "project/NewProject.h"
#include "project/Projekt.h"
#include "pictures/PicturesDemo.h"
#include "texts/TextsDemo.h"
#include "util/ErrorInfo.h"
#include "util/Strings.h"

namespace {
class DamagedFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterBuiltInListKinds();
        CErrorInfo err;
        ASSERT_TRUE(CreateNewSystemDataList(dir.path(), "920", PadRight("Robust", 32), err));
        CProjekt root(dir.path(), "920");
        root.Load();
        std::string failed;
        AddDemoTexts(root, failed);
        // The pictures link the demo's text groups.
        ASSERT_TRUE(AddDemoPictures(root, failed)) << failed;
        const char composite[] = "SDATXTEXTZUL";
        dir.Write("LDAT1.920", std::vector<uint8_t>(composite, composite + 12));
        for (const fsx::DirEntry& e : fsx::FindFiles(dir.path(), "*.920")) originals[e.name] = dir.Read(e.name);
        ASSERT_GE(originals.size(), 5u);
    }

    // Opens the project and loads every list in it, as opening their windows would.
    void OpenAndLoadEverything()
    {
        CProjekt root(dir.path());
        if (!root.m_valid) return;
        root.Load();
        for (CNode* c : root.m_children) {
            auto* list = static_cast<CListNode*>(c);
            if (!list->m_loaded) list->Load();
            for (CNode* gc : list->m_children)
                if (gc->IsList() && !static_cast<CListNode*>(gc)->m_loaded) static_cast<CListNode*>(gc)->Load();
        }
    }

    // Every list file still holds what was written before the load: the
    // damaged one its damaged bytes, the others their originals; none gone,
    // none added.
    void ExpectFilesUnchanged(const std::string& damagedName, const std::vector<uint8_t>& damaged, int round)
    {
        std::map<std::string, std::vector<uint8_t>> now;
        for (const fsx::DirEntry& e : fsx::FindFiles(dir.path(), "*.920")) now[e.name] = dir.Read(e.name);
        EXPECT_EQ(now.size(), originals.size()) << damagedName << " round " << round;
        for (const auto& [name, bytes] : originals) {
            if (IStartsWith(name, "LDAT")) continue;
            const std::vector<uint8_t>& expected = name == damagedName ? damaged : bytes;
            EXPECT_TRUE(now.count(name) && now[name] == expected) << name << " changed after damage to " << damagedName
                                                                  << " round " << round;
        }
    }

    TempDir dir;
    std::map<std::string, std::vector<uint8_t>> originals;
};
}  // namespace

TEST_F(DamagedFiles, CutAtEveryByte)
{
    for (const auto& [name, bytes] : originals) {
        for (size_t cut = 0; cut < bytes.size(); cut += (bytes.size() > 600 ? 7 : 1)) {
            dir.Write(name, std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut));
            OpenAndLoadEverything();
        }
        dir.Write(name, bytes);
    }
    // Loading never rewrites a damaged file (only composites drop members).
    for (const auto& [name, bytes] : originals) {
        if (!IStartsWith(name, "LDAT")) {
            EXPECT_EQ(dir.Read(name), bytes) << name;
        }
    }
}

TEST_F(DamagedFiles, RandomByteDamage)
{
    std::mt19937 rng(920);
    for (const auto& [name, bytes] : originals) {
        for (int round = 0; round < 60; ++round) {
            std::vector<uint8_t> damaged = bytes;
            int changes = 1 + static_cast<int>(rng() % 4);
            for (int k = 0; k < changes && !damaged.empty(); ++k) {
                size_t pos = rng() % damaged.size();
                switch (rng() % 3) {
                case 0: damaged[pos] = static_cast<uint8_t>(rng()); break;
                case 1: damaged[pos] = 0xFF; break;
                default: damaged[pos] = 0; break;
                }
            }
            dir.Write(name, damaged);
            OpenAndLoadEverything();
            // Loading never rewrites a list, damaged or not (only composites drop members).
            ExpectFilesUnchanged(name, damaged, round);
        }
        dir.Write(name, bytes);
    }
}

TEST_F(DamagedFiles, RandomClipboardRecords)
{
    CProjekt root(dir.path());
    root.Load();
    std::vector<CListNode*> targets;
    for (CNode* c : root.m_children) {
        auto* list = static_cast<CListNode*>(c);
        if (!list->m_loaded) list->Load();
        if (!list->GetClipboardFormatName().empty()) targets.push_back(list);
        for (CNode* gc : list->m_children)
            if (gc->IsList()) {
                auto* sub = static_cast<CListNode*>(gc);
                if (!sub->m_loaded) sub->Load();
                if (!sub->GetClipboardFormatName().empty()) targets.push_back(sub);
                for (CNode* ggc : sub->m_children)
                    if (ggc->IsList() && !static_cast<CListNode*>(ggc)->GetClipboardFormatName().empty())
                        targets.push_back(static_cast<CListNode*>(ggc));
            }
    }
    ASSERT_GE(targets.size(), 3u);
    std::mt19937 rng(64);
    CMemoryClipboard clip;
    CErrorInfo err;
    for (CListNode* target : targets) {
        // Start from a real block of this format, then damage it.
        std::vector<uint8_t> block;
        if (target->GetChildCount() > 0 && target->CopyToClipboard(clip, {0}, err))
            clip.GetData(target->GetClipboardFormatName(), block);
        for (int round = 0; round < 40; ++round) {
            std::vector<uint8_t> damaged = block;
            if (damaged.empty() || rng() % 4 == 0) {
                damaged.resize(rng() % 64);
                for (auto& b : damaged) b = static_cast<uint8_t>(rng());
            } else {
                for (int k = 0; k < 3; ++k) damaged[rng() % damaged.size()] = static_cast<uint8_t>(rng());
                if (rng() % 2) damaged.resize(rng() % damaged.size());
            }
            clip.SetData(target->GetClipboardFormatName(), damaged);
            target->PasteFromClipboard(clip, -1);
        }
    }
}

namespace {
// The first list of the project with this base name (categories and root), or null.
CFileList* FindList(CProjekt& root, const std::string& baseName)
{
    for (CNode* c : root.m_children) {
        if (c->IsFolder() && c->GetType() != NT_COMPOSITE_LIST) {
            if (CFileList* f = static_cast<CCategory*>(c)->FindByBaseName(baseName)) return f;
        } else if (IEquals(static_cast<CFileList*>(c)->GetBaseName(), baseName)) {
            return static_cast<CFileList*>(c);
        }
    }
    return nullptr;
}
}  // namespace

// A list whose header states another length than its file has is damaged:
// no probe accepts it, composites drop it, and a file that changes after the
// probe does not load. An option list is an opaque block: it stays.
TEST_F(DamagedFiles, LengthThatDisagreesWithTheSizeIsRefusedByEveryKind)
{
    std::vector<uint8_t> option = {4, 40, 0, 0x40, 0, 0, 0, 0, '4', '.', '0', '0'};
    option.resize(40);
    dir.Write("CSKA.920", option);
    originals["CSKA.920"] = option;
    const std::string members = "CSKASDATTZULXTEX";
    dir.Write("LDAT1.920", std::vector<uint8_t>(members.begin(), members.end()));
    {
        CProjekt root(dir.path());
        root.Load();
        for (const char* base : {"CSKA", "SDAT", "TZUL", "XTEX"}) ASSERT_NE(FindList(root, base), nullptr) << base;
        ASSERT_EQ(root.GetComposite(0)->GetChildCount(), 4);
    }
    for (const char* base : {"CSKA", "SDAT", "TZUL", "XTEX"}) {
        const std::vector<uint8_t>& good = originals[std::string(base) + ".920"];
        std::vector<uint8_t> longer = good, shorter = good;
        longer.push_back(0);
        shorter.pop_back();
        for (const auto& damaged : {longer, shorter}) {
            SCOPED_TRACE(testing::Message() << base << " with " << damaged.size() << " of " << good.size() << " bytes");
            dir.Write("LDAT1.920", std::vector<uint8_t>(members.begin(), members.end()));
            dir.Write(std::string(base) + ".920", damaged);
            CProjekt root(dir.path());
            root.Load();
            auto* composite = static_cast<CListNode*>(root.GetComposite(0));
            if (std::string(base) == "CSKA") {
                EXPECT_NE(FindList(root, base), nullptr);
                EXPECT_EQ(composite->GetChildCount(), 4);
                continue;
            }
            EXPECT_EQ(FindList(root, base), nullptr);
            EXPECT_EQ(composite->GetChildCount(), 3);
            for (CNode* e : composite->m_children) EXPECT_NE(static_cast<CFileList*>(e)->GetBaseName(), base);
        }
        dir.Write(std::string(base) + ".920", good);
    }
    // Accepted first, then a byte more on disk: the load refuses it.
    for (const char* base : {"SDAT", "TZUL", "XTEX"}) {
        CProjekt root(dir.path());
        root.Load();
        CFileList* list = FindList(root, base);
        ASSERT_NE(list, nullptr) << base;
        std::vector<uint8_t> longer = originals[std::string(base) + ".920"];
        longer.push_back(0);
        dir.Write(std::string(base) + ".920", longer);
        EXPECT_FALSE(list->Load()) << base;
        dir.Write(std::string(base) + ".920", originals[std::string(base) + ".920"]);
    }
}
