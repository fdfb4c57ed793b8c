/*
 * Tests of the project checker derive from this fixture. SetUp runs the picture fixture's setup,
 * registers the symbol, step sequence and protocol list kinds, writes system data with picture
 * format 1 and only then opens root, so root reads that file. Cases build their lists through root
 * with the builders below, each of which attaches the new node to its parent. Check is the last
 * step of a case: it saves, releases root and runs the rules over a separate read-only project, so
 * root is null afterwards and no builder that uses it may follow. ExpectFindings then compares the
 * findings one by one with the expected ones.
 */
#pragma once
// A temporary project with every list kind registered and a real system
// data list, helpers that build lists in memory and save them, and a run of
// chosen check rules over the project as it is read back from its files.
#include <algorithm>

#include "check/ProjectChecker.h"
#include "core/pictures/PictureFixture.h"
#include "project/VerbundListe.h"
#include "protocol/ProtocolRegistration.h"
#include "protocol/ProtokollListe.h"
#include "protocol/ProtokollVFeld.h"
#include "protocol/VFeldZeile.h"
#include "stepseq/SchrittkettenGruppe.h"
#include "stepseq/SchrittkettenListe.h"
#include "stepseq/SchrittkettenText.h"
#include "stepseq/StepSeqRegistration.h"
#include "symbols/AnwenderSymboltabelle.h"
#include "symbols/SymbolsDemo.h"
#include "symbols/SymbolsRegistration.h"
#include "sysdata/SystemdatenListe.h"
#include "texts/Meldetext.h"
#include "texts/Textliste.h"

// What a test expects of a finding: severity, path and a piece of its text.
struct ExpectedFinding {
    CheckSeverity severity;
    // Compared exactly with the finding's path.
    std::string path;
    // Matched with find anywhere in the finding's text.
    std::string textPart;  // display bytes; empty: any text
};

// Used by PrintToString and the failure messages below: severity name, rule, path, then the text.
inline std::ostream& operator<<(std::ostream& os, const CheckFinding& f)
{
    return os << CheckSeverityName(f.severity) << " " << f.rule << " " << f.path << ": " << f.text;
}

class CheckFixture : public PictureFixture {
public:
    // The cases of the rule tables build their projects with these.
    using PictureFixture::AddVFeld;
    using PictureFixture::NewPicture;
    using TextsFixture::AddList;
    using TextsFixture::AddText;
    using TextsFixture::NewGroup;

protected:
    // The base setup must run first: it provides dir, which WriteSystemData and OpenRoot use.
    void SetUp() override
    {
        PictureFixture::SetUp();
        RegisterSymbolListKinds();
        RegisterStepSequenceListKinds();
        RegisterProtocolListKinds();
        WriteSystemData(1);
        root = OpenRoot();
    }
    void TearDown() override
    {
        // Released before the base teardown runs, so the project is closed while its directory
        // still exists.
        root.reset();
        PictureFixture::TearDown();
    }

public:
    // A real system data list with the given picture format (1: 256 * 512, 2: 512 * 512).
    void WriteSystemData(int pictureFormat)
    {
        // A throwaway project with extension 920 owns the list only long enough to save it; root
        // is not used here.
        CProjekt r(dir.path(), "920");
        auto* sdat = new CSystemdatenListe(&r, "SDAT.920");
        r.AddChild(sdat);
        sdat->SetDefaults();
        sdat->m_projectName = PadRight("Demo", 32);
        sdat->m_pictureFormat = static_cast<uint8_t>(pictureFormat);
        // In a void function, ASSERT_TRUE returns from this function only, not from the test.
        ASSERT_TRUE(sdat->Save());
    }
    // The demo's symbol tables (ASYM defines the first user symbols).
    void AddSymbolTables()
    {
        std::string failed;
        // On failure, failed holds the reason and is printed with the assertion.
        ASSERT_TRUE(AddDemoSymbols(*root, std::string(PX920_SOURCE_DIR) + "/resources/920/", failed)) << failed;
    }
    int UserSymbolCount()
    {
        auto* t = static_cast<CAnwenderSymboltabelle*>(root->FindFixedList(NT_USER_SYMBOLS));
        // Loads the table on first use; gives 0 when the table is absent or fails to load.
        return t && (t->m_loaded || t->Load()) ? t->SymbolCount() : 0;
    }

    // Builds a dual integer field; db and digits are narrowed to a byte and firstDw to 16 bits, so
    // DW 256 is still stored as 256.
    static CVFeld* DataField(CBild& b, int type, int db, int firstDw, int digits = 1, int x = 10, int y = 10)
    {
        CVFeld* f = AddVFeld(*b.VFelder(), type);
        f->m_dataType = VDT_INTEGER;
        f->m_dual = true;
        f->m_digits = static_cast<uint8_t>(digits);
        f->m_db = static_cast<uint8_t>(db);
        f->m_firstDw = static_cast<uint16_t>(firstDw);
        f->m_posX = static_cast<uint16_t>(x);
        f->m_posY = static_cast<uint16_t>(y);
        // Last, after every field it may depend on is set.
        f->UpdateRecordLength();
        return f;
    }
    static CSymbol* AddSymbol(CBild& b, int symbolNumber, int x = 10, int y = 10)
    {
        auto* s = new CSymbol(b.Symbole());
        // Narrowed to a byte: 256 would be stored as 0.
        s->m_symbolNumber = static_cast<uint8_t>(symbolNumber);
        s->m_posX = static_cast<uint16_t>(x);
        s->m_posY = static_cast<uint16_t>(y);
        b.Symbole()->AddChild(s);
        s->UpdateRecordLength();
        return s;
    }
    static CBearbeitungsfunktion* AddWorkFunction(CSymbol& s, const std::string& group, const std::string& list,
                                                  int symbolNumber = 1)
    {
        auto* f = new CBearbeitungsfunktion(&s, true);
        f->m_textGroup = group;
        f->m_textList = list;
        f->m_symbolNumber = static_cast<uint8_t>(symbolNumber);
        s.AddChild(f);
        // The parent symbol's length is recomputed because it now holds the function.
        s.UpdateRecordLength();
        return f;
    }
    static CFenster* AddWindow(CBild& b, int characters, int x = 10, int y = 10)
    {
        auto* w = new CFenster(b.Fenster());
        w->m_posX = static_cast<uint16_t>(x);
        w->m_posY = static_cast<uint16_t>(y);
        // Six pixels per character: 10 characters give a width of 60; the height is fixed at 16.
        w->m_width = static_cast<uint16_t>(characters * 6);
        w->m_height = 16;
        b.Fenster()->AddChild(w);
        w->UpdateRecordLength();
        return w;
    }
    static CTextgruppenLink* AddLink(CFenster& w, const std::string& group, const std::string& list)
    {
        auto* k = new CTextgruppenLink(&w);
        k->m_textGroup = group;
        k->m_textList = list;
        w.AddChild(k);
        // The window's length is recomputed because it now holds the link.
        w.UpdateRecordLength();
        return k;
    }
    CProtokollListe* NewProtocol(int number)
    {
        CCategory* cat = root->GetCategory(NT_CAT_PROTOKOLLE);
        CProtokollListe* p = CProtokollListe::CreateNew(cat, root->GetExtension());
        p->m_name = PadRight("Protokoll", 32);
        p->m_fileName = std::string("P@") + (number < 10 ? "0" : "") + std::to_string(number) + "." + root->GetExtension();
        cat->AddChild(p);
        return p;
    }
    CSchrittkettenGruppe* NewStepGroup(const std::string& id)
    {
        return NewGroupIn<CSchrittkettenGruppe>(*root, *root->GetCategory(NT_CAT_SCHRITTKETTEN), "G", id,
                                                PadRight("Schritte", 32));
    }
    static CSchrittkettenText* AddStepText(CSchrittkettenGruppe& g, const std::string& listId, int address,
                                           const std::string& text, int protNo = 0)
    {
        // Texts given the same listId go into one list; only the first creates it, with type
        // SKT_E.
        auto* l = static_cast<CSchrittkettenListe*>(g.FindList(listId));
        if (!l) {
            l = new CSchrittkettenListe(&g);
            l->m_identifier = listId;
            l->m_type = SKT_E;
            l->m_name = PadRight("Liste", 32);
            g.AddChild(l);
        }
        auto* t = new CSchrittkettenText(l);
        // Address and protocol number are narrowed to a byte; protocol number 0 is the default.
        t->m_address = static_cast<uint8_t>(address);
        t->m_text = text;
        t->m_protocolNumber = static_cast<uint8_t>(protNo);
        l->AddChild(t);
        return t;
    }

    // Saves every list built in memory, reads the project back from its
    // files (only to inspect it) and runs the rules.
    std::vector<CheckFinding> Check(const std::vector<std::string>& rules, CheckOptions options = {})
    {
        // root is null when Check has already run, and then nothing is saved.
        if (root) SaveAll();
        // Released so that the check sees only what is on disk.
        root.reset();
        CProjekt inspected(dir.path(), std::string(), ProjectAccess::ReadOnly);
        // EXPECT rather than ASSERT: loading and the rules still run on an invalid project.
        EXPECT_TRUE(inspected.m_valid);
        inspected.Load();
        return CProjectChecker(options).Run(inspected, rules);
    }
    void SaveAll()
    {
        // Relies on the category numbers running without gaps from NT_CAT_BILDER to
        // NT_CAT_OPTIONEN.
        for (int t = NT_CAT_BILDER; t <= NT_CAT_OPTIONEN; ++t)
            for (CNode* c : root->GetCategory(t)->m_children) {
                // Every child of these categories is taken to be a file list.
                auto* l = static_cast<CFileList*>(c);
                // Lists neither modified nor loaded keep the file already on disk.
                if (l->m_modified || l->m_loaded) {
                    EXPECT_TRUE(l->Save()) << l->GetFileName();
                }
            }
    }

    // The findings match the expected ones, in order.
    static void ExpectFindings(const std::vector<CheckFinding>& found, const std::vector<ExpectedFinding>& expected,
                               const std::string& what)
    {
        // On a size mismatch this stops before the loop could index past expected, and prints
        // every finding.
        ASSERT_EQ(found.size(), expected.size()) << what << ::testing::PrintToString(found);
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].severity, expected[i].severity) << what << " " << found[i];
            EXPECT_EQ(found[i].path, expected[i].path) << what << " " << found[i];
            // An empty textPart is found at position 0, so it always passes.
            EXPECT_NE(found[i].text.find(expected[i].textPart), std::string::npos) << what << " " << found[i];
        }
    }

    // Opened in SetUp, released by Check and TearDown.
    std::unique_ptr<CProjekt> root;
};
