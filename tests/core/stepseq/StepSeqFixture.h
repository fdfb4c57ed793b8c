/*
 * Gives each test the step-sequence list kinds on top of the text fixture's project, plus
 * shortcuts that find the step-sequence category and its groups and that build groups, lists and
 * texts in memory. SetUp runs the base setup first and only then registers the kinds. AddStepList
 * and AddStepText narrow their int arguments to uint8_t, so a value above 255 wraps, and each
 * hangs the new node under its parent with AddChild.
 */
#pragma once
// The text fixture's temporary project with step-sequence groups registered
// and helpers that build groups, lists and texts in memory.
#include "stepseq/SchrittkettenGruppe.h"
#include "stepseq/SchrittkettenText.h"
#include "stepseq/StepSeqRegistration.h"
#include "core/texts/TextsFixture.h"

class StepSeqFixture : public TextsFixture {
protected:
    void SetUp() override
    {
        TextsFixture::SetUp();
        RegisterStepSequenceListKinds();
    }
    CCategory* StepGroups(CProjekt& root) { return root.GetCategory(NT_CAT_SCHRITTKETTEN); }
    CSchrittkettenGruppe* StepGroup(CProjekt& root, const std::string& baseName)
    {
        // A missing base name gives nullptr, and static_cast keeps it nullptr. Otherwise the found
        // node is taken to be a step group without any check.
        return static_cast<CSchrittkettenGruppe*>(StepGroups(root)->FindByBaseName(baseName));
    }
    // A group in memory (with the file name G + id) under the category, loaded.
    CSchrittkettenGruppe* NewStepGroup(CProjekt& root, const std::string& id, const std::string& name = "Gruppe")
    {
        return NewGroupIn<CSchrittkettenGruppe>(root, *StepGroups(root), "G", id, name);
    }
    static CSchrittkettenListe* AddStepList(CSchrittkettenGruppe& g, const std::string& id, int type,
                                            const std::string& name = "Liste")
    {
        auto* l = new CSchrittkettenListe(&g);
        l->m_identifier = id;
        l->m_type = static_cast<uint8_t>(type);
        l->m_name = name;
        g.AddChild(l);
        return l;
    }
    static CSchrittkettenText* AddStepText(CSchrittkettenListe& l, int address, int bit, const std::string& text = "",
                                           int protNo = 0, int protMode = 0)
    {
        auto* t = new CSchrittkettenText(&l);
        t->m_address = static_cast<uint8_t>(address);
        t->m_bit = static_cast<uint8_t>(bit);
        t->m_text = text;
        t->m_protocolNumber = static_cast<uint8_t>(protNo);
        t->m_protocolMode = static_cast<uint8_t>(protMode);
        l.AddChild(t);
        return t;
    }
};
