#include "pictures/PicturesDemo.h"

#include <initializer_list>

#include "pictures/BalkenListe.h"
#include "pictures/Bearbeitungsfunktion.h"
#include "pictures/Bild.h"
#include "pictures/EinzelSymbol.h"
#include "pictures/EinzelSymbolListe.h"
#include "pictures/FensterListe.h"
#include "pictures/GSymbolListe.h"
#include "pictures/SymbolListe.h"
#include "pictures/TextgruppenLink.h"
#include "pictures/VFeldListe.h"
#include "project/Category.h"
#include "project/DemoList.h"
#include "project/Projekt.h"
#include "util/Charset.h"
#include "util/Strings.h"

namespace {
// Colours of the default colour table.
enum : uint8_t { kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5, kYellow = 6, kWhite = 7 };

struct DemoField {
    int type;
    int x, y;
    uint8_t foreground;
    const char* comment;  // comment fields (UTF-8)
    int dataType = VDT_FESTPUNKT, digits = 0, decimals = 0, db = 1, dw = 1;
    int size = 1;
    bool mandatory = false;
};

struct DemoBar {
    int direction, x, y, width, length, db, dw, fullValue;
    std::initializer_list<std::pair<int, int>> zones;  // (end percent, colour); the last ends at 100
    std::initializer_list<std::pair<int, int>> negative = {};
};

CBild* NewDemoPicture(CProjekt& root, CCategory& cat, const char* id, const char* name, uint8_t background)
{
    CBild* b = CBild::CreateNew(&cat, root.GetExtension());
    b->m_identifier = id;
    b->m_name = PadRight(Utf8ToCp1252(name), 32);
    b->m_background = background;
    b->m_fileName = root.MakeFileName(std::string("B") + id);
    return b;
}

void AddFields(CVFeldListe& list, std::initializer_list<DemoField> fields)
{
    for (const DemoField& d : fields) {
        auto* f = new CVFeld(&list);
        f->m_fieldType = static_cast<uint8_t>(d.type);
        f->m_posX = static_cast<uint16_t>(d.x);
        f->m_posY = static_cast<uint16_t>(d.y);
        f->m_foreground = d.foreground;
        f->m_sizeX = f->m_sizeY = static_cast<uint8_t>(d.size);
        if (d.comment) f->m_comment = Utf8ToCp1252(d.comment);
        if (f->HasData()) {
            f->m_dataType = static_cast<uint8_t>(d.dataType);
            f->m_digits = static_cast<uint8_t>(d.digits);
            f->m_decimals = static_cast<uint8_t>(d.decimals);
            f->m_db = static_cast<uint8_t>(d.db);
            f->m_firstDw = static_cast<uint16_t>(d.dw);
            f->m_mandatory = d.mandatory;
            f->m_autoCursor = d.type == VFT_EINGABE;
        }
        f->UpdateRecordLength();
        list.AddChild(f);
        list.ChildChanged(f);
    }
}

void SetZones(CFarbzonen& z, std::initializer_list<std::pair<int, int>> zones)
{
    z = CFarbzonen();
    z.count = static_cast<uint8_t>(zones.size());
    int i = 0;
    for (auto [percent, colour] : zones) {
        z.percents[static_cast<size_t>(i)] = static_cast<uint8_t>(i + 1 == z.count ? 100 : percent);
        z.colours[static_cast<size_t>(i)] = static_cast<uint8_t>(colour);
        ++i;
    }
}

void AddBars(CBalkenListe& list, std::initializer_list<DemoBar> bars)
{
    for (const DemoBar& d : bars) {
        auto* b = new CBalken(&list);
        b->m_direction = static_cast<uint8_t>(d.direction);
        b->m_posX = static_cast<uint16_t>(d.x);
        b->m_posY = static_cast<uint16_t>(d.y);
        b->m_width = static_cast<uint8_t>(d.width);
        b->m_length = static_cast<uint16_t>(d.length);
        b->m_dynamic = true;
        b->m_db = static_cast<uint8_t>(d.db);
        b->m_firstDw = static_cast<uint16_t>(d.dw);
        b->m_fullValue = static_cast<int16_t>(d.fullValue);
        SetZones(b->m_positive, d.zones);
        if (d.negative.size()) SetZones(b->m_negative, d.negative);
        b->UpdateRecordLength();
        list.AddChild(b);
    }
}

// Patterns of the fixed symbol table.
enum : uint8_t {
    kThinPipeH = 0, kThinPipeV = 1, kPipeH = 11, kPipeV = 12, kTipUp = 36, kTipRight = 34, kFlowRight = 38,
    kValveOpen = 44, kTankWallLeft = 54, kTankWallRight = 55, kTankBottom = 56,
    kTankCornerLeft = 57, kTankCornerRight = 58, kSolid = 76,
};
// Patterns of the demo's user symbol table.
enum : uint8_t { kPumpOff = 128, kPumpRunning = 129, kPumpFault = 130, kMotorOff = 135 };
// Pattern numbers 240..255 that no user pattern defines mark support points.
constexpr uint8_t kSupportPointPattern = 240;
// A curve support point keeps its axis code in the background colour and
// the index of its point count in Größe Y.
constexpr uint8_t kYAxisDynamic = 2;
constexpr uint8_t kThirtyOnePoints = 6;

CSymbol* AddSymbol(CSymbolListe& list, int number, int x, int y, uint8_t fg, uint8_t bg, int sizeX = 1, int sizeY = 1)
{
    auto* s = new CSymbol(&list);
    s->m_symbolNumber = static_cast<uint8_t>(number);
    s->m_posX = static_cast<uint16_t>(x);
    s->m_posY = static_cast<uint16_t>(y);
    s->m_sizeX = static_cast<uint8_t>(sizeX);
    s->m_sizeY = static_cast<uint8_t>(sizeY);
    s->m_foreground = fg;
    s->m_background = bg;
    s->UpdateRecordLength();
    list.AddChild(s);
    return s;
}

// symbolNumber: the pattern shown while the work function applies (symbols only).
void AddBearbeitungsfunktion(CBearbeitungsfunktionOwner& owner, bool ofSymbol, const char* group, const char* textList, int priority,
                     uint8_t fg, int symbolNumber = 0)
{
    auto* f = new CBearbeitungsfunktion(&owner, ofSymbol);
    f->m_textGroup = group;
    f->m_textList = textList;
    f->m_priority = static_cast<uint8_t>(priority - 1);
    if (ofSymbol) f->m_symbolNumber = static_cast<uint8_t>(symbolNumber);
    f->m_foreground = fg;
    owner.AddChild(f);
    owner.UpdateRecordLength();
}

CFenster* AddWindow(CFensterListe& list, int x, int y, int columns, int lines, uint8_t fg, uint8_t bg,
                    std::initializer_list<std::pair<const char*, const char*>> links)
{
    auto* w = new CFenster(&list);
    w->m_posX = static_cast<uint16_t>(x);
    w->m_posY = static_cast<uint16_t>(y);
    w->m_width = static_cast<uint16_t>(columns * 6);
    w->m_height = static_cast<uint16_t>(lines * 8);
    w->m_foreground = fg;
    w->m_background = bg;
    w->m_textForeground = kYellow;
    w->m_textBackground = bg;
    w->m_maxMessages = 10;
    for (auto [group, textList] : links) {
        auto* l = new CTextgruppenLink(w);
        l->m_textGroup = group;
        l->m_textList = textList;
        w->AddChild(l);
    }
    w->UpdateRecordLength();
    list.AddChild(w);
    return w;
}

CEinzelSymbol* AddPiece(CGSymbol& g, int x, int y, uint8_t fg, int sizeX, int sizeY)
{
    auto* e = new CEinzelSymbol(g.Singles());
    e->m_posX = static_cast<uint16_t>(x);
    e->m_posY = static_cast<uint16_t>(y);
    e->m_foreground = fg;
    e->m_sizeX = static_cast<uint8_t>(sizeX);
    e->m_sizeY = static_cast<uint8_t>(sizeY);
    g.Singles()->AddChild(e);
    return e;
}

void AddPattern(CGSymbol& g, int pattern, int x, int y, uint8_t fg, int sizeX = 1, int sizeY = 1)
{
    AddPiece(g, x, y, fg, sizeX, sizeY)->m_symbolNumber = static_cast<uint8_t>(pattern);
}

void AddLabel(CGSymbol& g, const char* text, int x, int y, uint8_t fg)
{
    for (int i = 0; text[i]; ++i) AddPiece(g, x + 6 * i, y, fg, 1, 1)->m_character = static_cast<uint8_t>(text[i]);
}

// A blower drawn from the plant's motor pattern with its name beside it;
// colours exchanged by the controller (off, running, fault).
void AddBlower(CGSymbolListe& list, const char* name, int x, int y, int db, int dw)
{
    auto* g = new CGSymbol(&list);
    g->m_exchange = true;
    g->m_db = static_cast<uint8_t>(db);
    g->m_firstDw = static_cast<uint16_t>(dw);
    AddPattern(*g, kMotorOff, x, y, kGreen, 2, 2);
    AddLabel(*g, name, x + 14, y + 4, kWhite);
    g->UpdateRecordLength();
    list.AddChild(g);
}

// The digester: a closed tank of wall, bottom and corner pieces with its
// sludge and its name below. It turns red while its text list has a
// message of the highest priority (gas alarm).
void AddDigester(CGSymbolListe& list, int left, int top)
{
    auto* g = new CGSymbol(&list);
    constexpr int kCellW = 12, kCellH = 16;
    // The roof: bottom pieces whose lowest row lies on the top edge.
    for (int i = 0; i < 3; ++i) AddPattern(*g, kTankBottom, left + kCellW * i, top - 14, kWhite, 2, 2);
    for (int j = 0; j < 3; ++j) {
        AddPattern(*g, kTankWallLeft, left, top + 2 + kCellH * j, kWhite, 2, 2);
        AddPattern(*g, kTankWallRight, left + 2 * kCellW, top + 2 + kCellH * j, kWhite, 2, 2);
    }
    AddPattern(*g, kTankCornerLeft, left, top + 2 + 3 * kCellH, kWhite, 2, 2);
    AddPattern(*g, kTankBottom, left + kCellW, top + 2 + 3 * kCellH, kWhite, 2, 2);
    AddPattern(*g, kTankCornerRight, left + 2 * kCellW, top + 2 + 3 * kCellH, kWhite, 2, 2);
    // The sludge inside the walls, drawn last so that it leaves them standing.
    AddPattern(*g, kSolid, left + 3, top + 2 + 2 * kCellH, kBlue, 5, 4);
    AddLabel(*g, "FAULTURM", left - 6, top + 4 + 4 * kCellH, kCyan);
    AddBearbeitungsfunktion(*g, false, "SLA", "FAU", 8, kRed);
    g->UpdateRecordLength();
    list.AddChild(g);
}

void BuildOverview(CBild& b)
{
    AddFields(*b.VFelder(), {
        {VFT_KOMMENTAR, 8, 4, kWhite, "KLÄRANLAGE NORD - Übersicht", VDT_ALPHA, 0, 0, 1, 1, 2},
        {VFT_STUNDEN, 440, 4, kCyan, nullptr},
        {VFT_KOMMENTAR, 452, 4, kCyan, ":"},
        {VFT_MINUTEN, 458, 4, kCyan, nullptr},
        {VFT_KOMMENTAR, 8, 40, kCyan, "Zulaufpumpwerk"},
        {VFT_KOMMENTAR, 176, 40, kCyan, "Belebung 1"},
        {VFT_KOMMENTAR, 296, 40, kCyan, "Belebung 2"},
        {VFT_KOMMENTAR, 416, 40, kCyan, "Nachklärung"},
        {VFT_KOMMENTAR, 8, 160, kWhite, "Niveau m"},
        {VFT_KOMMENTAR, 8, 176, kWhite, "Zulauf m3/h"},
        {VFT_KOMMENTAR, 176, 176, kWhite, "O2 mg/l"},
        {VFT_KOMMENTAR, 176, 192, kWhite, "Soll O2"},
        {VFT_KOMMENTAR, 416, 176, kWhite, "Q m3/h"},
        {VFT_KOMMENTAR, 70, 114, kWhite, "P1"},
        {VFT_KOMMENTAR, 100, 114, kWhite, "P2"},
        // Levels in metres with two decimals, flows as integers.
        {VFT_AUSGABE, 80, 160, kYellow, nullptr, VDT_FESTPUNKT, 4, 2, 10, 1},
        {VFT_AUSGABE, 224, 160, kYellow, nullptr, VDT_FESTPUNKT, 4, 2, 20, 1},
        {VFT_AUSGABE, 344, 160, kYellow, nullptr, VDT_FESTPUNKT, 4, 2, 21, 1},
        {VFT_AUSGABE, 464, 160, kYellow, nullptr, VDT_FESTPUNKT, 4, 2, 22, 1},
        {VFT_AUSGABE, 80, 176, kYellow, nullptr, VDT_INTEGER, 4, 0, 10, 5},
        {VFT_AUSGABE, 224, 176, kYellow, nullptr, VDT_FESTPUNKT, 3, 1, 20, 3},
        {VFT_AUSGABE, 344, 176, kYellow, nullptr, VDT_FESTPUNKT, 3, 1, 21, 3},
        {VFT_AUSGABE, 464, 176, kYellow, nullptr, VDT_INTEGER, 4, 0, 22, 5},
        // The oxygen set-points of both aeration tanks are entered here.
        {VFT_EIN_AUSGABE, 224, 192, kGreen, nullptr, VDT_FESTPUNKT, 3, 1, 20, 10, 1, true},
        {VFT_EIN_AUSGABE, 344, 192, kGreen, nullptr, VDT_FESTPUNKT, 3, 1, 21, 10, 1, true},
    });
    // Tank levels: green in the normal range, yellow when high, red near overflow.
    AddBars(*b.Balken(), {
        {0, 40, 150, 16, 96, 10, 1, 500, {{70, kGreen}, {90, kYellow}, {100, kRed}}},
        {0, 176, 150, 16, 96, 20, 1, 600, {{75, kGreen}, {90, kYellow}, {100, kRed}}},
        {0, 296, 150, 16, 96, 21, 1, 600, {{75, kGreen}, {90, kYellow}, {100, kRed}}},
        {0, 416, 150, 16, 96, 22, 1, 450, {{80, kGreen}, {100, kRed}}},
        // Inflow against the design flow from the data word after the value (100 % value 0).
        {3, 8, 196, 8, 120, 10, 5, 0, {{85, kCyan}, {100, kMagenta}}},
    });
    CSymbolListe& symbols = *b.Symbole();
    // The inflow runs into the pump sump.
    AddSymbol(symbols, kPipeH, 8, 56, kWhite, kBlack, 4);
    AddSymbol(symbols, kFlowRight, 32, 56, kWhite, kBlack);
    // The pressure main from the sump to the aeration, on to the clarifier.
    AddSymbol(symbols, kPipeH, 58, 76, kWhite, kBlack, 10);
    AddSymbol(symbols, kFlowRight, 118, 76, kWhite, kBlack);
    AddSymbol(symbols, kPipeH, 124, 76, kWhite, kBlack, 8);
    AddSymbol(symbols, kPipeH, 196, 76, kWhite, kBlack, 7);
    AddSymbol(symbols, kFlowRight, 238, 76, kWhite, kBlack);
    AddSymbol(symbols, kPipeH, 244, 76, kWhite, kBlack, 8);
    AddSymbol(symbols, kPipeH, 316, 76, kWhite, kBlack, 7);
    AddSymbol(symbols, kValveOpen, 358, 73, kGreen, kBlack, 2, 2);
    AddSymbol(symbols, kPipeH, 370, 76, kWhite, kBlack, 7);
    // The excess sludge goes from the clarifier to the digester.
    AddSymbol(symbols, kThinPipeH, 434, 116, kWhite, kBlack, 3);
    // Two inflow pumps on risers into the main. Each shows the pump's state
    // from the messages of the pump station: running, and a fault above all.
    for (int x : {70, 100}) {
        AddSymbol(symbols, kPipeV, x + 2, 80, kWhite, kBlack, 1, 2);
        CSymbol* pump = AddSymbol(symbols, kPumpOff, x, 96, kWhite, kBlack, 2, 2);
        AddBearbeitungsfunktion(*pump, true, "ZUL", "PMP", 1, kGreen, kPumpRunning);
        AddBearbeitungsfunktion(*pump, true, "ZUL", "PMP", 8, kRed, kPumpFault);
    }
    CGSymbolListe& gsymbols = *b.GSymbole();
    AddDigester(gsymbols, 454, 64);
    AddBlower(gsymbols, "G1", 216, 104, 20, 40);
    AddBlower(gsymbols, "G3", 336, 104, 21, 40);
    // The messages the controller reports, newest state at once.
    CFenster* messages = AddWindow(*b.Fenster(), 8, 216, 80, 4, kWhite, kBlue, {{"ZUL", ""}, {"BEL", ""}, {"SLA", "FAU"}});
    messages->m_displayType = 1;
    messages->UpdateRecordLength();
}

void BuildAerationTank(CBild& b)
{
    AddFields(*b.VFelder(), {
        {VFT_KOMMENTAR, 8, 4, kWhite, "Belebungsbecken 1", VDT_ALPHA, 0, 0, 1, 1, 2},
        {VFT_TAG, 392, 4, kCyan, nullptr},
        {VFT_MONAT, 416, 4, kCyan, nullptr},
        {VFT_JAHR, 440, 4, kCyan, nullptr},
        {VFT_KOMMENTAR, 8, 48, kWhite, "Sauerstoff Ist      mg/l"},
        {VFT_KOMMENTAR, 8, 64, kWhite, "Sauerstoff Soll     mg/l"},
        {VFT_KOMMENTAR, 8, 80, kWhite, "Niveau              m"},
        {VFT_KOMMENTAR, 8, 96, kWhite, "Gebläse Laufzeit    h"},
        {VFT_KOMMENTAR, 8, 112, kWhite, "Betriebsart"},
        {VFT_AUSGABE, 128, 48, kYellow, nullptr, VDT_FESTPUNKT, 3, 1, 20, 3},
        {VFT_EIN_AUSGABE, 128, 64, kGreen, nullptr, VDT_FESTPUNKT, 3, 1, 20, 10, 1, true},
        {VFT_AUSGABE, 128, 80, kYellow, nullptr, VDT_FESTPUNKT, 4, 2, 20, 1},
        {VFT_AUSGABE, 128, 96, kYellow, nullptr, VDT_BETRAG, 6, 0, 20, 12},
        {VFT_AUSGABE, 128, 112, kYellow, nullptr, VDT_ALPHA, 8, 0, 20, 20},
        // The oxygen content scaled into engineering units.
        {VFT_A_NORMIERT, 128, 128, kCyan, nullptr, VDT_INTEGER, 3, 0, 20, 30},
        {VFT_KOMMENTAR, 8, 144, kCyan, "Sauerstoff Verlauf 2 h"},
        {VFT_KOMMENTAR, 372, 76, kCyan, "Gebläse 1-3"},
    });
    AddBars(*b.Balken(), {
        {0, 300, 170, 24, 120, 20, 1, 600, {{75, kGreen}, {90, kYellow}, {100, kRed}}},
        // Oxygen: red when too low, green in the band, yellow when aeration wastes energy.
        {3, 340, 160, 12, 160, 20, 3, 40, {{25, kRed}, {60, kGreen}, {100, kYellow}}},
        // Deviation of the oxygen content from its set-point, both ways.
        {5, 420, 200, 10, 80, 20, 5, 20, {{50, kGreen}, {100, kYellow}}, {{50, kGreen}, {100, kRed}}},
    });
    CSymbolListe& symbols = *b.Symbole();
    for (int i = 0; i < 3; ++i) {
        // Blowers: pattern and colours from the controller (off, running, fault).
        CSymbol* s = AddSymbol(symbols, 50, 372 + 32 * i, 92, kWhite, kBlack, 2, 2);
        s->m_exchange = true;
        s->m_colourMode = 2;
        s->m_db = 20;
        s->m_firstDw = static_cast<uint16_t>(40 + i);
        s->UpdateRecordLength();
    }
    // The oxygen trend: two axes with their tips and the curve's support
    // point at the origin; the controller supplies the height of each of
    // its 31 points, the points follow each other at even distances.
    AddSymbol(symbols, kTipUp, 10, 152, kWhite, kBlack);
    AddSymbol(symbols, kThinPipeV, 10, 160, kWhite, kBlack, 1, 7);
    AddSymbol(symbols, kThinPipeH, 13, 213, kWhite, kBlack, 16);
    AddSymbol(symbols, kThinPipeH, 109, 213, kWhite, kBlack, 16);
    AddSymbol(symbols, kTipRight, 205, 213, kWhite, kBlack);
    CSymbol* curve = AddSymbol(symbols, kSupportPointPattern, 13, 215, kYellow, kYAxisDynamic);
    curve->m_sizeY = kThirtyOnePoints;
    curve->m_shift = true;
    curve->m_db = 20;
    curve->m_firstDw = 50;
    curve->UpdateRecordLength();
    AddWindow(*b.Fenster(), 8, 232, 60, 2, kWhite, kBlue, {{"BEL", "BB1"}});
}
}  // namespace

bool AddDemoPictures(CProjekt& root, std::string& failedFile)
{
    CCategory* cat = root.GetCategory(NT_CAT_BILDER);
    if (!cat) return false;
    struct Demo {
        const char* id;
        const char* name;
        void (*build)(CBild&);
    };
    const Demo demos[] = {{"ANL", "Übersicht Kläranlage", BuildOverview},
                          {"BB1", "Belebungsbecken 1", BuildAerationTank}};
    for (const Demo& d : demos) {
        CBild* b = NewDemoPicture(root, *cat, d.id, d.name, kBlack);
        d.build(*b);
        for (int i = 0; i < CBild::kListCount; ++i) b->List(i)->RecomputeSizes();
        std::string fileName = b->GetFileName();
        if (!InstallDemoList(*cat, b)) {
            failedFile = fileName;
            return false;
        }
    }
    return true;
}
