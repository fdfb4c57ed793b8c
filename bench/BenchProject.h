/*
 * Builds a project on disk for the benchmarks. A new system data list is created and loaded so
 * each text group can be made under the text-group category with the project's extension. Each
 * group is then serialised and written straight to its own file.
 */
#pragma once
// The project the whole-process benchmarks measure: small text groups.
#include <memory>
#include <string>

#include "BenchFiles.h"
#include "project/Category.h"
#include "project/NewProject.h"
#include "project/Projekt.h"
#include "texts/Meldetext.h"
#include "texts/Textgruppe.h"
#include "texts/Textliste.h"
#include "util/ErrorInfo.h"
#include "util/FileSystem.h"
#include "util/Strings.h"

namespace bench {

// Writes a project of `lists` text groups (one list of four texts each) into dir.
inline void WriteTextGroupProject(const std::string& dir, int lists)
{
    fsx::MakeDirectories(dir);
    CErrorInfo err;
    CreateNewSystemDataList(dir, "920", PadRight("Benchmark", 32), err);
    CProjekt root(dir, "920");
    root.Load();
    CCategory* groups = root.GetCategory(NT_CAT_TEXTGRUPPEN);
    for (int i = 0; i < lists; ++i) {
        std::unique_ptr<CTextgruppe> g(CTextgruppe::CreateNew(groups, root.GetExtension()));
        g->m_identifier = Identifier(i);
        g->m_fileName = "T" + Identifier(i) + ".920";
        g->m_name = PadRight("Meldungen " + Identifier(i), 32);
        auto* list = new CTextliste(g.get());
        list->m_identifier = "L01";
        list->m_db = 10;
        list->m_name = PadRight("Liste", 32);
        g->AddChild(list);
        for (int t = 0; t < 4; ++t) {
            auto* m = new CMeldetext(list);
            m->m_dw = 1;
            // m_bit takes the values 0 to 3, so the four texts of a list differ in it while m_dw
            // stays 1.
            m->m_bit = static_cast<uint8_t>(t);
            m->m_text = "Pumpe " + std::to_string(t) + " St\xF6rung";
            list->AddChild(m);
        }
        // Names run in base 36, so up to 46,656 groups get distinct files; for example, i = 37
        // gives T011.920.
        WritePlain(dir + g->m_fileName, g->Serialize());
    }
}

}  // namespace bench
