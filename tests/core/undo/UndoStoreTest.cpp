#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "texts/Meldetext.h"
#include "texts/Textliste.h"
#include "undo/SnapshotKinds.h"
#include "undo/UndoStore.h"
#include "../texts/TextsFixture.h"

class UndoStoreTest : public TextsFixture {
protected:
    void SetUp() override
    {
        TextsFixture::SetUp();
        RegisterBuiltInSnapshotKinds();
        App().SetProject(OpenRoot());
        group = NewGroup(*App().Project(), "PMP", "Pumpen");
        CTextliste* list = AddList(*group, "L01");
        AddText(*list, 1, 0, "Pumpe 1 steht");
        AddText(*list, 1, 1, "Ventil offen");
        ASSERT_TRUE(group->Save());
    }
    void TearDown() override
    {
        App().SetProject(nullptr);
        TextsFixture::TearDown();
    }
    // The group's text list: a restore replaces its node.
    CTextliste* List() const { return static_cast<CTextliste*>(group->GetChild(0)); }
    // One command in the text list's window: the first text becomes text.
    void Edit(const std::string& text)
    {
        CUndoStore::Pending step = store.Begin(List());
        ASSERT_EQ(step.list, group);
        static_cast<CMeldetext*>(List()->GetChild(0))->m_text = text;
        group->m_modified = 1;
        store.End(step);
    }

    CUndoStore store;
    CTextgruppe* group = nullptr;
};

TEST_F(UndoStoreTest, UndoAndRedoRestoreTheExactBytes)
{
    const std::vector<uint8_t> saved = group->Serialize();
    Edit("Pumpe 1 laeuft");
    const std::vector<uint8_t> changed = group->Serialize();
    ASSERT_NE(changed, saved);
    EXPECT_TRUE(store.CanUndo(group));
    EXPECT_FALSE(store.CanRedo(group));

    std::vector<std::string> calls;
    CUndoStore::StepHooks hooks;
    hooks.beforeRestore = [&] { calls.push_back("before"); };
    hooks.afterRestore = [&](bool restored) { calls.push_back(restored ? "after" : "failed"); };
    ASSERT_TRUE(store.Undo(group, hooks));
    EXPECT_EQ(calls, (std::vector<std::string> {"before", "after"}));
    EXPECT_EQ(group->Serialize(), saved);
    EXPECT_FALSE(group->m_modified);  // back at the file's state
    EXPECT_FALSE(store.CanUndo(group));
    EXPECT_TRUE(store.CanRedo(group));
    EXPECT_FALSE(store.Undo(group, hooks));  // nothing left: no hook runs
    EXPECT_EQ(calls.size(), 2u);

    ASSERT_TRUE(store.Redo(group));
    EXPECT_EQ(group->Serialize(), changed);
    EXPECT_TRUE(group->m_modified);

    // A new step after an undo drops what could be redone.
    ASSERT_TRUE(store.Undo(group));
    Edit("Motor 1 steht");
    EXPECT_FALSE(store.CanRedo(group));
    ASSERT_TRUE(store.Undo(group));
    EXPECT_EQ(group->Serialize(), saved);
}

// A save inside the history moves the state the modified flag compares with.
TEST_F(UndoStoreTest, TheSavedStateDecidesTheModifiedFlag)
{
    Edit("Pumpe 1 laeuft");
    CUndoStore::Pending save = store.Begin(List());
    ASSERT_TRUE(group->Save());
    store.End(save);
    EXPECT_FALSE(group->m_modified);
    ASSERT_TRUE(store.Undo(group));
    EXPECT_TRUE(group->m_modified);  // older than the file
    ASSERT_TRUE(store.Redo(group));
    EXPECT_FALSE(group->m_modified);  // the file's state again
}

TEST_F(UndoStoreTest, OnlyChangesOfListsStillInTheProjectBecomeSteps)
{
    // A command that changes nothing is no step.
    store.End(store.Begin(List()));
    EXPECT_FALSE(store.CanUndo(group));

    // A list the command took away loses its history.
    Edit("Pumpe 1 laeuft");
    CUndoStore::Pending step = store.Begin(List());
    group->Unload();
    store.End(step);
    EXPECT_FALSE(store.CanUndo(group));

    // What is no list file of a kind with a history has none.
    EXPECT_EQ(store.Begin(Groups(*App().Project())).list, nullptr);
    EXPECT_EQ(CUndoStore::ListOf(nullptr), nullptr);
}

TEST_F(UndoStoreTest, TheOldestStepsGoBeyondTwoHundred)
{
    for (int i = 0; i <= 200; ++i) Edit("Schritt " + std::to_string(i));
    int undone = 0;
    while (store.Undo(group)) ++undone;
    EXPECT_EQ(undone, 200);
    EXPECT_EQ(static_cast<CMeldetext*>(List()->GetChild(0))->m_text, "Schritt 0");
}
