/*
 * Builds a throwaway plant on disk and a shown main frame for the desktop UI tests. WriteTextGroup
 * loads the project in a directory, hangs one new text group with its lists and texts under the
 * text-group category and saves that group's file. ComfortProject clears the scripted answers and
 * settings, writes the project with two test lists and two text groups into a temporary directory,
 * then creates and shows the frame. Tests open dir through the frame before calling Root,
 * Category, List or Open. The destructor drops the frame before the directory.
 */
#pragma once
// A project with real text groups for the desktop's comfort functions:
// search, refresh, unsaved markers.
#include <QMdiArea>
#include <QTemporaryDir>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/MainFrame.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "support/UiTestSupport.h"
#include "texts/Textgruppe.h"
#include "util/Charset.h"
#include "util/FileSystem.h"
#include "util/Strings.h"
#include "views/ChildFrame.h"
#include "views/ReportDoc.h"
#include "views/ReportView.h"

// dw and bit are narrowed with static_cast when written, to 16 and 8 bits, so larger values wrap.
struct FixtureText {
    int dw, bit;
    const char* text;  // UTF-8
};
struct FixtureList {
    const char* id;
    const char* name;  // UTF-8
    std::initializer_list<FixtureText> texts;
};

// Writes text group "T" + id into the project in dir (names and texts given in UTF-8).
inline bool WriteTextGroup(const std::string& dir, const std::string& id, const char* name,
                           std::initializer_list<FixtureList> lists)
{
    CProjekt root(dir);
    // Nothing is written when the project is not valid or does not load.
    if (!root.m_valid || !root.Load()) return false;
    CCategory* cat = root.GetCategory(NT_CAT_TEXTGRUPPEN);
    CTextgruppe* g = CTextgruppe::CreateNew(cat, root.GetExtension());
    g->m_identifier = id;
    // Padding counts the converted bytes, so every group and list name fills exactly 32
    // characters; Trimmed strips them again for comparisons.
    g->m_name = PadRight(Utf8ToCp1252(name), 32);
    // The base name is "T" plus the id, e.g. "VEN" gives the TVEN that the tests look up and
    // remove.
    g->m_fileName = root.MakeFileName("T" + id);
    cat->AddChild(g);
    for (const FixtureList& fl : lists) {
        auto* l = new CTextliste(g);
        l->m_identifier = fl.id;
        l->m_name = PadRight(Utf8ToCp1252(fl.name), 32);
        // Every list made here gets DB 10.
        l->m_db = 10;
        g->AddChild(l);
        for (const FixtureText& ft : fl.texts) {
            auto* t = new CMeldetext(l);
            t->m_dw = static_cast<uint16_t>(ft.dw);
            t->m_bit = static_cast<uint8_t>(ft.bit);
            t->m_text = Utf8ToCp1252(ft.text);
            l->AddChild(t);
        }
        // Texts may be given in any order; sorting and the record length follow once all of a
        // list's texts are in.
        l->Sort();
        l->UpdateRecordLength();
    }
    // Only the new group's file is saved; its result is the function's result.
    return g->Save();
}

// Row texts without the blanks that pad names to their field width.
inline QStringList Trimmed(QStringList rows)
{
    for (QString& r : rows) r = r.trimmed();
    return rows;
}

// A temporary plant: test lists BAAA and BBBB, text groups TPMP and TVEN.
class ComfortProject {
public:
    ComfortProject()
    {
        // The scripted answers and the settings are shared by all tests, so each project starts
        // from defaults.
        ScriptedUi().Reset();
        App().Settings() = CSettings();
        m_tmp = std::make_unique<QTemporaryDir>();
        // The project lies in the subdirectory "anlage/" of the temporary directory, always ending
        // in a slash.
        dir = fsx::WithSlash(m_tmp->path().toStdString()) + "anlage/";
        // The && chain stops at the first failure, leaving ok false and the later groups
        // unwritten.
        ok = MakeTestProject(dir, "Kläranlage", {{"BAAA", {"eins", "zwei"}}, {"BBBB", {}}}) &&
             WriteTextGroup(dir, "PMP", "Pumpen & Motoren",
                            {{"L01", "Zulauf", {{1, 0, "Pumpe 1 läuft"}, {1, 1, "Pumpe 1 Störung"}, {2, 0, "Schieber offen"}}},
                             {"L02", "Ablauf", {{3, 0, "Niveau hoch"}}}}) &&
             WriteTextGroup(dir, "VEN", "Ventile", {{"L01", "Belüftung", {{5, 2, "Gebläse aus"}, {5, 3, "Pumpensumpf voll"}}}});
        frame = std::make_unique<CMainFrame>();
        frame->show();
    }
    ~ComfortProject()
    {
        // The frame and its windows go before the files they show are deleted.
        frame.reset();
        m_tmp.reset();
        App().Settings() = CSettings();
    }
    CProjekt* Root() const { return App().Project(); }
    CCategory* Category(int type) const { return Root()->GetCategory(type); }
    CListNode* List(int categoryType, const std::string& base) const
    {
        return Category(categoryType)->FindByBaseName(base);
    }
    // Opens a child of an open node as a double click would.
    CReportView* Open(CListNode* parent, CNode* child)
    {
        // Returns null when the parent has no open view or child is not one of its children.
        CReportView* view = ViewOf(parent);
        int row = parent->IndexOf(child);
        if (!view || row < 0) return nullptr;
        // Activates the parent's sub-window first, then selects the child's row and opens it.
        frame->MdiArea()->setActiveSubWindow(view->Doc()->Frame());
        view->SelectRow(row);
        view->OnOpen();
        return ViewOf(child);
    }

    std::string dir;
    bool ok = false;
    std::unique_ptr<CMainFrame> frame;

private:
    std::unique_ptr<QTemporaryDir> m_tmp;
};
