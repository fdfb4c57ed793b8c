/*
 * Gives each test a project in a temporary directory. SetUp registers the built-in and text list
 * kinds and installs a recording message box and an in-memory clipboard on the global App. It also
 * writes SDAT.920, which makes the directory a project, and TearDown removes what it installed.
 * OpenRoot builds a fresh project object on each call, so a test can reopen the directory to see
 * only what was saved. NewGroup, AddList and AddText build nodes in memory, and nothing reaches
 * disk until a group is saved.
 */
#pragma once
// A temporary project with the real text list kinds, a recording message
// box and an in-process clipboard.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TempDir.h"
#include "listfile/ByteStream.h"
#include "util/Strings.h"
#include "app/Application.h"
#include "model/Clipboard.h"
#include "project/Category.h"
#include "project/ListKinds.h"
#include "project/Projekt.h"
#include "texts/StandardTextListe.h"
#include "texts/Textgruppe.h"
#include "texts/TextsRegistration.h"
#include "util/UserInteraction.h"

class CRecordingUi : public IUserInteraction {
public:
    // Records each message and its style in call order and answers with the preset answer. The
    // answer defaults to IDOK, and a test can change it to choose another button.
    int MessageBox(const std::string& text, unsigned style) override
    {
        texts.push_back(text);
        styles.push_back(style);
        return answer;
    }
    std::vector<std::string> texts;
    std::vector<unsigned> styles;
    int answer = IDOK;
};

// Bytes of a system data list header: enough for a directory to be a project.
inline std::vector<uint8_t> TextsSdatBytes(const std::string& project)
{
    // For "Demo" the bytes are 1, then the 16-bit value 8 (4 plus the name's length), then 5 (the
    // length plus one), then the name's text.
    std::vector<uint8_t> v = {1};
    AppendU16(v, static_cast<unsigned>(4 + project.size()));
    v.push_back(static_cast<uint8_t>(project.size() + 1));
    AppendText(v, project);
    return v;
}

class TextsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterBuiltInListKinds();
        // Other suites may have put stand-ins in place; these tests want the real classes.
        RegisterTextListKinds();
        // App is global, so whatever is installed here must be unset in TearDown before the next
        // test.
        App().SetUi(&ui);
        App().SetClipboard(&clipboard);
        App().Settings().cyrillic = false;
        dir.Write("SDAT.920", TextsSdatBytes("Demo"));
    }
    void TearDown() override
    {
        App().SetUi(nullptr);
        App().SetClipboard(nullptr);
        App().Settings().cyrillic = false;
    }
    std::unique_ptr<CProjekt> OpenRoot()
    {
        auto root = std::make_unique<CProjekt>(dir.path());
        // Fails the test, but carries on, when the directory is not recognised as a project, for
        // example if SDAT.920 was not written.
        EXPECT_TRUE(root->m_valid);
        root->Load();
        return root;
    }
    CCategory* Groups(CProjekt& root) { return root.GetCategory(NT_CAT_TEXTGRUPPEN); }
    CTextgruppe* Group(CProjekt& root, const std::string& baseName)
    {
        // Looks the group up by its base name, such as "TAB1". The tests compare the result with
        // nullptr when no such group exists.
        return static_cast<CTextgruppe*>(Groups(root)->FindByBaseName(baseName));
    }

    // A group in memory (with the file name letter + id) under the category, loaded.
    template <class Group>
    static Group* NewGroupIn(CProjekt& root, CCategory& category, const std::string& letter, const std::string& id,
                             const std::string& name)
    {
        Group* g = Group::CreateNew(&category, root.GetExtension());
        g->m_identifier = id;
        g->m_name = name;
        // With the project's extension, "920" in these tests, the letter "T" and the id "neu" give
        // "TNEU.920".
        g->m_fileName = letter + ToUpperAscii(id) + "." + root.GetExtension();
        // The group is only attached under the category; it is neither loaded from nor written to
        // disk here.
        category.AddChild(g);
        return g;
    }
    // Each damaged image written as file: the group does not load, stays
    // empty and unloaded, and a save leaves the file as it was.
    template <class Group>
    void ExpectDamagedGroupsKept(CCategory& category, const std::string& file,
                                 const std::vector<std::pair<std::string, std::vector<uint8_t>>>& damaged)
    {
        // For each image, the file is overwritten and a separate group object is built on the
        // stack from the file name.
        for (auto& [what, bytes] : damaged) {
            dir.Write(file, bytes);
            Group g(&category, file);
            EXPECT_FALSE(g.Load()) << what;
            EXPECT_EQ(g.GetChildCount(), 0) << what;
            EXPECT_FALSE(g.m_loaded) << what;
            // Marked modified so that Save really attempts a write, which must then fail and leave
            // the bytes unchanged.
            g.m_modified = 1;
            EXPECT_FALSE(g.Save()) << what;
            EXPECT_EQ(dir.Read(file), bytes) << what;
        }
    }
    CTextgruppe* NewGroup(CProjekt& root, const std::string& id, const std::string& name = "Gruppe")
    {
        return NewGroupIn<CTextgruppe>(root, *Groups(root), "T", id, name);
    }
    // AddChild takes the new list into the group's children; the group is not marked modified
    // here.
    static CTextliste* AddList(CTextgruppe& g, const std::string& id, int db = 1, const std::string& name = "Liste")
    {
        auto* l = new CTextliste(&g);
        l->m_identifier = id;
        l->m_db = static_cast<uint8_t>(db);
        l->m_name = name;
        g.AddChild(l);
        return l;
    }
    static CMeldetext* AddText(CTextliste& l, int dw, int bit, const std::string& text = "", int protNo = 0, int protMode = 0)
    {
        auto* t = new CMeldetext(&l);
        t->m_dw = static_cast<uint16_t>(dw);
        t->m_bit = static_cast<uint8_t>(bit);
        t->m_text = text;
        t->m_protocolNumber = static_cast<uint8_t>(protNo);
        t->m_protocolMode = static_cast<uint8_t>(protMode);
        l.AddChild(t);
        return t;
    }
    // Changes only the ASCII letters a to z, so any other byte, including CP1252 letters, stays as
    // it is.
    static std::string ToUpperAscii(std::string s)
    {
        for (char& c : s)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        return s;
    }

    CRecordingUi ui;
    CMemoryClipboard clipboard;
    TempDir dir;
};
