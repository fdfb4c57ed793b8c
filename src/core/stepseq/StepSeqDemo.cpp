/*
 * Builds the demo step-sequence group in memory from the fixed tables below and passes it to
 * InstallDemoList, which writes it. Each table list becomes a list node owned by the group, and
 * each entry becomes a text node of that list. Names and texts are converted from UTF-8 to CP1252
 * first. Each list is sorted and its record length set before installing, because the group file
 * is written from them.
 */
#include "stepseq/StepSeqDemo.h"

#include <initializer_list>

#include "project/Category.h"
#include "project/DemoList.h"
#include "project/Projekt.h"
#include "stepseq/SchrittkettenGruppe.h"
#include "stepseq/SchrittkettenText.h"
#include "texts/TextLimits.h"
#include "util/Charset.h"
#include "util/Strings.h"

namespace {
struct DemoStep {
    int address, bit, protocolNumber, protocolMode;
    const char* text;  // UTF-8, editing form
};
struct DemoStepList {
    const char* id;
    SchrittkettenTyp type;
    const char* name;
    std::initializer_list<DemoStep> texts;
};

// Also the base of the group's file name, which is built from "G" plus this identifier.
const char* const kGroupId = "PMP";
const char* const kGroupName = "Schrittkette Zulaufpumpwerk";

// The sequence that starts and stops an inflow pump: open the pressure-side
// gate, run the pump up, pump, stop and close the gate again.
const DemoStepList kLists[] = {
    {"ZPW", SKT_F, "Ablauf Zulaufpumpe",
     {
         {1, 0, 0, 0, "Grundstellung, Pumpe aus, Schieber zu"},
         {2, 0, 0, 0, "Warten auf Niveau Einschaltpunkt"},
         {3, 0, 0, 0, "Schieber Druckseite öffnen"},
         {4, 0, 1, 1, "Zulaufpumpe einschalten"},
         {5, 0, 0, 0, "Anlaufzeit abwarten"},
         {6, 0, 2, 2, "Förderbetrieb"},
         {7, 0, 1, 1, "Zulaufpumpe ausschalten"},
         {8, 0, 0, 0, "Nachlaufzeit, Schieber schließen"},
     }},
    {"ESW", SKT_E, "Endschalter Schieber",
     {
         {4, 0, 0, 0, "Schieber Druckseite Pumpe 1 AUF"},
         {4, 1, 0, 0, "Schieber Druckseite Pumpe 1 ZU"},
         {4, 2, 0, 0, "Schieber Druckseite Pumpe 2 AUF"},
         {4, 3, 0, 0, "Schieber Druckseite Pumpe 2 ZU"},
         {5, 0, 31, 0, "Rückschlagklappe Pumpe 1 offen"},
         {5, 1, 31, 0, "Rückschlagklappe Pumpe 2 offen"},
         {6, 4, 0, 0, "Niveau Pumpensumpf Einschaltpunkt"},
         {6, 5, 0, 0, "Niveau Pumpensumpf Ausschaltpunkt"},
     }},
    {"ZTN", SKT_T, "Zeiten Pumpensteuerung",
     {
         {10, 0, 3, 3, "Laufzeit Schieber überschritten (60 s)"},
         {11, 0, 0, 0, "Anlaufzeit Pumpe (15 s)"},
         {12, 0, 0, 0, "Nachlaufzeit Pumpe (30 s)"},
         {13, 0, 4, 4, "Kein Förderstrom nach 120 s"},
     }},
};
}  // namespace

bool AddDemoStepSequences(CProjekt& root, std::string& failedFile)
{
    CCategory* cat = root.GetCategory(NT_CAT_SCHRITTKETTEN);
    // Without a step-sequence category nothing is created, and failedFile stays as it was passed.
    if (!cat) return false;
    CSchrittkettenGruppe* g = CSchrittkettenGruppe::CreateNew(cat, root.GetExtension());
    g->m_identifier = kGroupId;
    // Padded to kTextNameWidth, as the dialogs store names; they trim it again for display.
    g->m_name = PadRight(Utf8ToCp1252(kGroupName), kTextNameWidth);
    g->m_fileName = root.MakeFileName(std::string("G") + kGroupId);
    for (const DemoStepList& dl : kLists) {
        auto* l = new CSchrittkettenListe(g);
        l->m_identifier = dl.id;
        l->m_type = dl.type;
        l->m_name = PadRight(Utf8ToCp1252(dl.name), kTextNameWidth);
        for (const DemoStep& ds : dl.texts) {
            auto* t = new CSchrittkettenText(l);
            t->m_address = static_cast<uint8_t>(ds.address);
            t->m_bit = static_cast<uint8_t>(ds.bit);
            t->m_protocolNumber = static_cast<uint8_t>(ds.protocolNumber);
            t->m_protocolMode = static_cast<uint8_t>(ds.protocolMode);
            t->m_text = Utf8ToCp1252(ds.text);
            l->m_children.push_back(t);
        }
        // Sort puts the texts in address and bit order and numbers them 1..n, which replaces the 0
        // line number each new text carries.
        l->Sort();
        // The record length comes from the list's contents, so it is taken only once every text is
        // in place.
        l->UpdateRecordLength();
        g->m_children.push_back(l);
    }
    // Taken before the install: a group that could not be written is gone after it.
    std::string fileName = g->GetFileName();
    // On failure failedFile gets the name taken above; on success it is left untouched.
    if (InstallDemoList(*cat, g)) return true;
    failedFile = fileName;
    return false;
}
