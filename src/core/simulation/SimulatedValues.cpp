/*
 * Supplies the preview renderer with values computed from process data for each kind of picture
 * element. SimulationTextsOfProject first copies the project's text groups and standard texts into
 * plain structures. CSimulatedValues holds references to that copy and to the data, so both must
 * outlive it. Fields, bars and dynamic symbols and groups go through the value rules. Static
 * symbols and groups take the look of the work function whose text list has a set bit, and windows
 * list message texts with their standard texts filled in.
 */
#include "simulation/SimulatedValues.h"

#include <algorithm>
#include <cctype>

#include "pictures/Balken.h"
#include "pictures/Bearbeitungsfunktion.h"
#include "pictures/BearbeitungsfunktionOwner.h"
#include "pictures/Fenster.h"
#include "pictures/GSymbol.h"
#include "pictures/Symbol.h"
#include "pictures/TextgruppenLink.h"
#include "pictures/VFeld.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "texts/Meldetext.h"
#include "texts/StandardText.h"
#include "texts/StandardTextListe.h"
#include "texts/Textgruppe.h"
#include "texts/Textliste.h"
#include "util/Strings.h"

namespace simulation {

namespace {

constexpr int kAxisX = 1, kAxisY = 2;
constexpr int kScalingPoint = 4;
constexpr int kMaxEmbeddedDigits = 3;

bool ListHasActiveMessage(const SimulationTextList& list, const CProcessData& data)
{
    // Bit reads false for addresses outside the data's range, so such messages never count as
    // active.
    for (const SimulationMessage& m : list.messages)
        if (data.Bit(list.db, m.dw, m.bit)) return true;
    return false;
}

// The lists a window link names: one list, or every list of the group.
std::vector<const SimulationTextList*> LinkedLists(const CTextgruppenLink& link, const SimulationTexts& texts)
{
    // An empty list name in the link selects the whole group; an unknown group, or a named list
    // the group lacks, gives no lists.
    std::vector<const SimulationTextList*> lists;
    const SimulationTextGroup* group = texts.FindGroup(link.m_textGroup);
    if (!group) return lists;
    if (!link.m_textList.empty()) {
        if (const SimulationTextList* l = group->FindList(link.m_textList)) lists.push_back(l);
        return lists;
    }
    for (const SimulationTextList& l : group->lists) lists.push_back(&l);
    return lists;
}

}  // namespace

const SimulationTextList* SimulationTextGroup::FindList(const std::string& id) const
{
    for (const SimulationTextList& l : lists)
        if (IEquals(l.identifier, id)) return &l;
    return nullptr;
}

void SimulationTexts::Add(const CTextgruppe& group)
{
    // Only identifiers, block, DW, bit and text are copied, so the result keeps no pointer into
    // the project's nodes.
    SimulationTextGroup g;
    g.identifier = group.m_identifier;
    for (int i = 0; i < group.GetChildCount(); ++i) {
        // The children are cast without a type check: those of a text group are taken as text
        // lists, and theirs as message texts.
        const auto* l = static_cast<const CTextliste*>(group.GetChild(i));
        SimulationTextList list {l->m_identifier, l->m_db, {}};
        for (int t = 0; t < l->GetChildCount(); ++t) {
            const auto* m = static_cast<const CMeldetext*>(l->GetChild(t));
            list.messages.push_back({m->m_dw, m->m_bit, m->m_text});
        }
        g.lists.push_back(std::move(list));
    }
    groups.push_back(std::move(g));
}

const SimulationTextGroup* SimulationTexts::FindGroup(const std::string& id) const
{
    for (const SimulationTextGroup& g : groups)
        if (IEquals(g.identifier, id)) return &g;
    return nullptr;
}

SimulationTexts SimulationTextsOfProject(CProjekt& root)
{
    SimulationTexts texts;
    if (CCategory* cat = root.GetCategory(NT_CAT_TEXTGRUPPEN)) {
        // The category is loaded for its child nodes; each text group then loads on its own, and
        // one whose Load fails is skipped without stopping the rest.
        if (!cat->m_loaded) cat->Load();
        for (int i = 0; i < cat->GetChildCount(); ++i) {
            CNode* n = cat->GetChild(i);
            if (n->GetType() != NT_TEXTGRUPPE) continue;
            auto* g = static_cast<CTextgruppe*>(n);
            if (g->m_loaded || g->Load()) texts.Add(*g);
        }
    }
    // The standard texts come from the fixed list; if a number appears twice, the later text
    // replaces the earlier one.
    auto* standard = static_cast<CStandardTextListe*>(root.FindFixedList(NT_STANDARD_TEXTS));
    if (standard && (standard->m_loaded || standard->Load()))
        for (int i = 0; i < standard->GetChildCount(); ++i) {
            const auto* t = static_cast<const CStandardText*>(standard->GetChild(i));
            texts.standardTexts[t->m_number] = t->m_text;
        }
    return texts;
}

std::string ShownMessageText(const std::string& editing, const std::map<int, std::string>& standardTexts)
{
    std::string shown;
    for (size_t i = 0; i < editing.size(); ++i) {
        size_t digits = 0;
        // An '@' takes up to three following digits: with standard text 12 set to "Motor", "T@12x"
        // shows "TMotorx", while "@1234" reads number 123 and keeps the 4 as plain text.
        while (editing[i] == '@' && digits < kMaxEmbeddedDigits && i + 1 + digits < editing.size() &&
               std::isdigit(static_cast<unsigned char>(editing[i + 1 + digits])))
            ++digits;
        // An '@' with no digit after it is copied as it is.
        if (digits == 0) {
            shown += editing[i];
            continue;
        }
        // At most three digits, so stoi cannot overflow.
        int number = std::stoi(editing.substr(i + 1, digits));
        auto it = standardTexts.find(number);
        // A number with no standard text keeps its '@' form, e.g. "@7" stays "@7".
        shown += it != standardTexts.end() ? it->second : editing.substr(i, digits + 1);
        i += digits;
    }
    return shown;
}

const CBearbeitungsfunktion* ActiveWorkFunction(const CBearbeitungsfunktionOwner& owner, const CProcessData& data,
                                                const SimulationTexts& texts)
{
    const CBearbeitungsfunktion* best = nullptr;
    for (int i = 0; i < owner.GetChildCount(); ++i) {
        const auto* wf = static_cast<const CBearbeitungsfunktion*>(owner.GetChild(i));
        // A child whose priority is not above the best is skipped, so the first of equal priority
        // wins; a work function whose group or list is missing never wins.
        if (best && wf->m_priority <= best->m_priority) continue;
        const SimulationTextGroup* group = texts.FindGroup(wf->m_textGroup);
        const SimulationTextList* list = group ? group->FindList(wf->m_textList) : nullptr;
        if (list && ListHasActiveMessage(*list, data)) best = wf;
    }
    return best;
}

std::vector<std::string> UnsimulatedWindowLines(int displayType)
{
    switch (displayType) {
    // Types 2 and 3 get two placeholder lines; any other type gets none, so a window of type 4 or
    // more shows nothing.
    case 2: return {"Schrittketten-Diagnose", "(nicht simuliert)"};
    case 3: return {"Trace 8-Diagnose", "(nicht simuliert)"};
    default: return {};
    }
}

std::optional<std::string> CSimulatedValues::FieldText(const CVFeld& field) const
{
    return simulation::FieldText(field, m_data, m_clock);
}

std::optional<preview::BarFill> CSimulatedValues::BarValue(const CBalken& bar) const
{
    // A static bar shows no value: it stands at its full length.
    if (!bar.m_dynamic) return preview::BarFill {1, 1};
    // A dynamic bar takes its fill from its data words through the value rule.
    return simulation::BarValue(bar, m_data);
}

std::optional<preview::SymbolLook> CSimulatedValues::SymbolAppearance(const CSymbol& s) const
{
    // A dynamic symbol takes its look only from its words; otherwise the active work function sets
    // the symbol number and colours with no shift, and nullopt means no simulated look.
    if (s.IsDynamic()) return SymbolLookFromData(s, m_data);
    if (const CBearbeitungsfunktion* wf = ActiveWorkFunction(s, m_data, m_texts))
        return preview::SymbolLook {wf->m_symbolNumber, wf->m_foreground, wf->m_background, 0, 0};
    return std::nullopt;
}

std::optional<preview::GroupLook> CSimulatedValues::GroupAppearance(const CGSymbol& g) const
{
    // Groups use the same order as symbols; a work function sets only the colours and leaves the
    // offsets at GroupLook's defaults.
    if (g.IsDynamic()) return GroupLookFromData(g, m_data);
    if (const CBearbeitungsfunktion* wf = ActiveWorkFunction(g, m_data, m_texts)) {
        preview::GroupLook look;
        look.foreground = wf->m_foreground;
        look.background = wf->m_background;
        return look;
    }
    return std::nullopt;
}

std::optional<std::vector<std::string>> CSimulatedValues::WindowLines(const CFenster& w, int lines) const
{
    if (w.m_displayType >= 2) return UnsimulatedWindowLines(w.m_displayType);
    // Type 1 shows at most its "Max. Anz. Meldungen" when that is set.
    int limit = lines;
    // With lines = 10 and Max. Anz. Meldungen 4, at most 4 lines are shown; a setting of 0 leaves
    // the window's own line count.
    if (w.m_displayType == 1 && w.m_maxMessages > 0) limit = std::min(limit, static_cast<int>(w.m_maxMessages));
    std::vector<std::string> shown;
    // The limit is checked for each link and for each message; the inner break leaves only the
    // message loop, so later lists of the same link are still visited but add nothing.
    for (int i = 0; i < w.GetChildCount() && static_cast<int>(shown.size()) < limit; ++i) {
        const auto* link = static_cast<const CTextgruppenLink*>(w.GetChild(i));
        for (const SimulationTextList* list : LinkedLists(*link, m_texts))
            for (const SimulationMessage& m : list->messages) {
                if (static_cast<int>(shown.size()) >= limit) break;
                // Type 1 lists only messages whose bit is set; type 0 lists every message of the
                // linked lists in their order.
                if (w.m_displayType == 1 && !m_data.Bit(list->db, m.dw, m.bit)) continue;
                shown.push_back(ShownMessageText(m.text, m_texts.standardTexts));
            }
    }
    return shown;
}

std::optional<preview::CurveLook> CSimulatedValues::Curve(const CSymbol& s) const
{
    // A background of exactly 4 gives no curve; otherwise bits 1 and 2 of m_background choose
    // which axes read data words.
    if (s.m_background == kScalingPoint) return std::nullopt;
    bool dynX = s.m_background & kAxisX, dynY = s.m_background & kAxisY;
    if (!dynX && !dynY) return std::nullopt;
    preview::CurveLook curve;
    curve.colour = s.m_foreground;
    // Words are read in point order, X before Y, so with both axes dynamic point i uses m_firstDw
    // + 2i and m_firstDw + 2i + 1.
    int points = SupportPointCount(s.m_sizeY);
    int dw = s.m_firstDw;
    int x0 = s.m_posX - 1, y0 = s.m_posY - 1;
    for (int i = 0; i < points; ++i) {
        // A static X axis steps by m_sizeX (at least 1) from m_posX - 1; a static Y axis keeps
        // every point at m_posY - 1.
        int x = x0 + i * std::max<int>(s.m_sizeX, 1);
        int y = y0;
        // The word is read as a signed offset, e.g. 0xFFFE places the point 2 to the left of x0.
        if (dynX) x = x0 + static_cast<int16_t>(m_data.Word(s.m_db, dw++));
        // Values rise upwards, as a curve is read.
        if (dynY) y = y0 - static_cast<int16_t>(m_data.Word(s.m_db, dw++));
        curve.points.emplace_back(x, y);
    }
    return curve;
}

}  // namespace simulation
