/*
 * Converts a picture to a document and back. Export writes the background colour and five arrays
 * (vfields, symbols, gsymbols, windows, bars), giving each element only the fields its flags make
 * relevant; these are the same conditions under which the import reads them, so Finish accepts an
 * exported picture read back. Prepare checks the identifier, builds a fresh CBild and has Reader
 * fill each element. Each element is range-checked, then passed through its dialog's own OK check
 * (DialogRule) and compared with what that dialog would store (DialogKeeps). After all documents
 * are prepared, unfound text groups and lists become notices, not refusals.
 */
#include "PictureExchange.h"

#include "DeviceString.h"
#include "ExchangeDocument.h"
#include "LoggedTextLists.h"
#include "ListMappers.h"
#include "model/NodeTypes.h"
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
#include "pictures/rules/ElementValues.h"
#include "pictures/rules/FensterElementValues.h"
#include "pictures/rules/GSymbolElementValues.h"
#include "pictures/rules/SymbolElementValues.h"
#include "pictures/rules/BearbeitungsfunktionElementValues.h"
#include "symbols/AnwenderSymboltabelle.h"
#include "texts/Textgruppe.h"
#include "texts/Textliste.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "util/Charset.h"
#include "util/ErrorInfo.h"
#include "util/StringTable.h"
#include "util/Strings.h"

namespace {
// The picture's designation is stored padded with blanks to this width.
constexpr size_t kDesignationWidth = 32;
// Ids of string-table messages, passed to LoadString for the refusals below.
constexpr int IDS_BAD_CHARACTERS = 62092;
constexpr int IDS_IDENTIFIER_LENGTH = 62009;
constexpr int IDS_PERCENT_ORDER = 62084;
constexpr int IDS_DYNAMIC_NO_WORK_FUNCTIONS = 62082;
constexpr int IDS_TOO_MANY_ENTRIES = 62086;
constexpr int IDS_GROUP_NOT_FOUND = 62088;
constexpr int IDS_LIST_NOT_FOUND = 62089;

// The field of a document entry that holds what a dialog control edits.
struct ControlField {
    // The control id as a dialog check reports it in DialogCheck::control.
    int control;
    const char* field;
};

// Runs an element dialog's own OK checks on the values read, so that an
// import accepts exactly what the dialog would; a refusal names the field
// of the control the dialog would put the focus on.
void DialogRule(CJsonFields& f, const DialogCheck& c, std::initializer_list<ControlField> fields, const char* fallback)
{
    // Fail never returns, so the first entry matching the reported control decides the field, and
    // an unlisted control falls to the fallback; a work function failing at wfctl::Priority is
    // therefore reported at "priority".
    if (c.ok) return;
    for (const ControlField& cf : fields)
        if (cf.control == c.control) f.Fail(cf.field, c.message);
    f.Fail(fallback, c.message);
}

std::string Msg(const char* utf8) { return Utf8ToCp1252(utf8); }

// A value as read and as the dialog's OK would store it. Where they differ
// the document holds a state no dialog makes (a support point without data
// words, say), so the import refuses it at that field.
struct Kept {
    // The document field that a refusal names.
    const char* field;
    // The value as read from the document.
    long stored;
    // The value after the dialog's OK; callers pass the read value again where a field does not
    // apply, which turns its check off.
    long dialog;
    enum Shown { number, flag, colour } shown = number;
};
void DialogKeeps(CJsonFields& f, std::initializer_list<Kept> kept)
{
    // The first differing pair refuses: a colour the dialog stores as 3 is shown as "4", and a
    // flag stored as 0 as "false".
    for (const Kept& k : kept) {
        if (k.stored == k.dialog) continue;
        std::string want = k.shown == Kept::flag     ? (k.dialog ? "true" : "false")
                           : k.shown == Kept::colour ? std::to_string((k.dialog & 7) + 1)
                                                     : std::to_string(k.dialog);
        f.Fail(k.field, Msg("Diesen Wert kann der Dialog nicht speichern; er setzt hier ") + want + ".");
    }
}

std::vector<std::string> Names(std::string (*name)(int), int first, int last)
{
    // Names are converted to UTF-8 to compare with document strings; index 0 holds the name of
    // value first.
    std::vector<std::string> out;
    for (int i = first; i <= last; ++i) out.push_back(Cp1252ToUtf8(name(i)));
    return out;
}
const std::vector<std::string>& FieldTypes()
{
    // Index i holds field type i + 1, hence the -1 on export and the +1 on import.
    static const std::vector<std::string> v = Names(VFeldTypeName, 1, kVFeldTypeCount);
    return v;
}
const std::vector<std::string>& DataTypes()
{
    static const std::vector<std::string> v = Names(VFeldDataTypeName, 1, 4);
    return v;
}
const std::vector<std::string>& Directions()
{
    // Directions start at 0, so a direction is its index directly.
    static const std::vector<std::string> v = Names(BalkenRichtungName, 0, kBalkenRichtungCount - 1);
    return v;
}
// Index 1 ("Dual") sets m_dual; index 0, which is also the default, means BCD.
const std::vector<std::string> kTransfers = {"BCD", "Dual"};

// Colours are "Farbe 1" .. "Farbe 8" in the dialogs: 1..8 here.
int Colour(uint8_t c) { return (c & 7) + 1; }
// Colour numbers 1..8 are stored as 0..7, and a missing colour gives 1 (stored 0); Colour above
// maps the other way using only the low three bits.
uint8_t ReadColour(CJsonFields& f, const std::string& name) { return static_cast<uint8_t>(f.Int(name, 1, 8, 1) - 1); }

// ------------------------------------------------------------ export

Json ExportBearbeitungsfunktionen(const CListNode& owner, bool cyrillic)
{
    // The work function's own number is not written, because the import numbers work functions by
    // position.
    Json out = Json::array();
    for (CNode* c : owner.m_children) {
        auto* w = static_cast<const CBearbeitungsfunktion*>(c);
        Json e = Json::object();
        e["textGroup"] = DeviceToJson(w->m_textGroup, cyrillic);
        e["textList"] = DeviceToJson(w->m_textList, cyrillic);
        // Priority is stored from 0 and shown from 1.
        e["priority"] = w->m_priority + 1;
        // Only work functions of a symbol carry a symbol number, which the import reads under the
        // same condition.
        if (w->m_symbolContext) e["symbol"] = w->m_symbolNumber;
        e["foreground"] = Colour(w->m_foreground);
        e["background"] = Colour(w->m_background);
        out.push_back(std::move(e));
    }
    return out;
}

Json ExportVFeld(const CVFeld& f, bool cyrillic)
{
    Json e = Json::object();
    e["number"] = f.m_number;
    // A type that has a name is written by name; any other is written as its raw number.
    e["type"] = f.m_fieldType >= 1 && f.m_fieldType <= kVFeldTypeCount ? Json(FieldTypes()[f.m_fieldType - 1u])
                                                                         : Json(f.m_fieldType);
    e["x"] = f.m_posX;
    e["y"] = f.m_posY;
    e["foreground"] = Colour(f.m_foreground);
    e["background"] = Colour(f.m_background);
    e["italic"] = f.m_italic;
    e["sizeX"] = f.m_sizeX;
    e["sizeY"] = f.m_sizeY;
    e["keySwitch"] = f.m_keySwitch;
    e["autoCursor"] = f.m_autoCursor;
    e["mandatory"] = f.m_mandatory;
    e["transfer"] = f.m_dual ? "Dual" : "BCD";
    // Data fields, decimals and comment are written under the same tests that VFeld reads them by,
    // since Finish refuses any field no reader asks for.
    if (f.HasData()) {
        e["dataType"] = f.m_dataType >= 1 && f.m_dataType <= 4 ? Json(DataTypes()[f.m_dataType - 1u]) : Json(f.m_dataType);
        e["digits"] = f.m_digits;
        if (f.m_dataType == VDT_FESTPUNKT) e["decimals"] = f.m_decimals;
        e["db"] = f.m_db;
        e["firstDw"] = f.m_firstDw;
    }
    if (f.m_fieldType == VFT_KOMMENTAR) e["comment"] = DeviceToJson(f.m_comment, cyrillic);
    return e;
}

Json ExportSymbol(const CSymbol& s, bool cyrillic)
{
    Json e = Json::object();
    e["number"] = s.m_number;
    e["exchange"] = s.m_exchange;
    e["shift"] = s.m_shift;
    e["colourMode"] = s.m_colourMode;
    // Each optional field of a symbol mirrors a condition in Reader::Symbol.
    if (!s.m_exchange) e["symbol"] = s.m_symbolNumber;
    e["x"] = s.m_posX;
    e["y"] = s.m_posY;
    e["sizePresent"] = s.m_sizePresent;
    if (s.m_sizePresent) {
        e["sizeX"] = s.m_sizeX;
        e["sizeY"] = s.m_sizeY;
    }
    if (s.m_colourMode == 1) {
        e["foreground"] = Colour(s.m_foreground);
        e["background"] = Colour(s.m_background);
    }
    if (s.m_colourMode == 2 || s.m_exchange || s.m_shift) {
        e["db"] = s.m_db;
        e["firstDw"] = s.m_firstDw;
    }
    e["workFunctions"] = ExportBearbeitungsfunktionen(s, cyrillic);
    return e;
}

Json ExportGSymbol(const CGSymbol& g, bool cyrillic)
{
    Json e = Json::object();
    e["number"] = g.m_number;
    e["shift"] = g.m_shift;
    e["exchange"] = g.m_exchange;
    if (g.IsDynamic()) {
        e["db"] = g.m_db;
        e["firstDw"] = g.m_firstDw;
    }
    Json singles = Json::array();
    for (CNode* c : g.Singles()->m_children) {
        auto* s = static_cast<const CEinzelSymbol*>(c);
        Json o = Json::object();
        // Patterns carry "symbol", the others carry "character" and "attribute"; the import tells
        // them apart by whether "character" is present.
        if (s->IsPattern())
            o["symbol"] = s->m_symbolNumber;
        else
            o["character"] = DeviceToJson(std::string(1, static_cast<char>(s->m_character)), cyrillic);
        o["x"] = s->m_posX;
        o["y"] = s->m_posY;
        o["foreground"] = Colour(s->m_foreground);
        o["background"] = Colour(s->m_background);
        if (!s->IsPattern()) o["attribute"] = s->m_attribute;
        o["sizeX"] = s->m_sizeX;
        o["sizeY"] = s->m_sizeY;
        singles.push_back(std::move(o));
    }
    e["singles"] = std::move(singles);
    e["workFunctions"] = ExportBearbeitungsfunktionen(g, cyrillic);
    return e;
}

Json ExportFenster(const CFenster& w, bool cyrillic)
{
    Json e = Json::object();
    e["number"] = w.m_number;
    e["x"] = w.m_posX;
    e["y"] = w.m_posY;
    e["widthPixels"] = w.m_width;
    e["heightPixels"] = w.m_height;
    e["foreground"] = Colour(w.m_foreground);
    e["background"] = Colour(w.m_background);
    e["sizeX"] = w.m_sizeX;
    e["sizeY"] = w.m_sizeY;
    e["displayType"] = w.m_displayType;
    e["maxMessages"] = w.m_maxMessages;
    // Text colours exist only for display type 0, as in Reader::Fenster.
    if (w.m_displayType == 0) {
        e["textForeground"] = Colour(w.m_textForeground);
        e["textBackground"] = Colour(w.m_textBackground);
    }
    Json links = Json::array();
    for (CNode* c : w.m_children) {
        auto* l = static_cast<const CTextgruppenLink*>(c);
        Json o = Json::object();
        o["textGroup"] = DeviceToJson(l->m_textGroup, cyrillic);
        o["textList"] = DeviceToJson(l->m_textList, cyrillic);
        links.push_back(std::move(o));
    }
    e["links"] = std::move(links);
    return e;
}

Json ExportZones(const CFarbzonen& z)
{
    Json out = Json::array();
    for (int i = 0; i < z.count; ++i) {
        Json o = Json::object();
        // The last zone's percent is left out because the import always sets it to 100, so three
        // zones write percents for the first two only.
        if (i + 1 < z.count) o["percent"] = z.percents[static_cast<size_t>(i)];
        // Zone colours are written as stored + 1, without Colour's masking.
        o["colour"] = z.colours[static_cast<size_t>(i)] + 1;
        out.push_back(std::move(o));
    }
    return out;
}

Json ExportBalken(const CBalken& b)
{
    Json e = Json::object();
    e["number"] = b.m_number;
    // A direction no dialog offers stays a number, which the import refuses.
    e["direction"] = b.m_direction < kBalkenRichtungCount ? Json(Directions()[b.m_direction]) : Json(b.m_direction);
    e["dynamic"] = b.m_dynamic;
    e["x"] = b.m_posX;
    e["y"] = b.m_posY;
    e["background"] = Colour(b.m_background);
    e["width"] = b.m_width;
    e["length"] = b.m_length;
    if (b.m_dynamic) {
        e["db"] = b.m_db;
        e["firstDw"] = b.m_firstDw;
        e["fullValue"] = b.m_fullValue;
    }
    e["zones"] = ExportZones(b.m_positive);
    // Negative zones are written only for directions that have them, which the import tests the
    // same way.
    if (HasNegativeZones(b.m_direction)) e["negativeZones"] = ExportZones(b.m_negative);
    return e;
}

template <class E, class F>
Json ExportList(const CListNode& list, F f)
{
    Json out = Json::array();
    // Each child is cast to E, so the list must hold only elements of that type.
    for (CNode* c : list.m_children) out.push_back(f(*static_cast<const E*>(c)));
    return out;
}

// ------------------------------------------------------------ import

struct Reader {
    const ImportContext& ctx;
    // Which symbol numbers the project's user table shows a pattern for:
    // the support-point test of the symbol dialog asks it.
    SymbolPatternTest visible;
    // The upper bound of every first data word, taken from the project.
    long maxDw() const { return static_cast<long>(ctx.root->GetMaxDwNumber()); }

    std::string Identifier(CJsonFields& f, const std::string& name, bool mayBeEmpty)
    {
        // DeviceText already caps the identifier at 3 characters, so only shorter ones are refused
        // here: "AB" fails, and "" fails unless mayBeEmpty is set.
        std::string id = f.DeviceText(name, 3, ctx.cyrillic, {});
        if (id.size() != 3 && !(mayBeEmpty && id.empty())) f.Fail(name, LoadString(IDS_IDENTIFIER_LENGTH));
        return id;
    }
    void Position(CJsonFields& f, uint16_t& x, uint16_t& y)
    {
        // Coordinates and sizes default to 1 within the picture's pic:: limits.
        x = static_cast<uint16_t>(f.Int("x", pic::kMinPosX, pic::kMaxPosX, 1));
        y = static_cast<uint16_t>(f.Int("y", pic::kMinPosY, pic::kMaxPosY, 1));
    }
    void Sizes(CJsonFields& f, uint8_t& x, uint8_t& y)
    {
        x = static_cast<uint8_t>(f.Int("sizeX", pic::kMinSize, pic::kMaxSize, 1));
        y = static_cast<uint8_t>(f.Int("sizeY", pic::kMinSize, pic::kMaxSize, 1));
    }
    void DbDw(CJsonFields& f, uint8_t& db, uint16_t& dw)
    {
        db = static_cast<uint8_t>(f.Int("db", pic::kMinDb, pic::kMaxDb, 1));
        // The first data word runs from 1 to the project's highest data word.
        dw = static_cast<uint16_t>(f.Int("firstDw", 1, maxDw(), 1));
    }
    uint16_t Number(CJsonFields& f, long def) { return static_cast<uint16_t>(f.Int("number", 1, 0xFFFF, def)); }

    // The owner's flags are read first: a dynamic element takes no work
    // functions (82), as its list refuses them.
    void Bearbeitungsfunktionen(CJsonFields& owner, CBearbeitungsfunktionOwner& node, bool symbolContext)
    {
        // Array gives an empty list when the field is missing, so an element without work
        // functions passes the dynamic test.
        const Json& list = owner.Array("workFunctions");
        if (!list.empty() && node.IsDynamic()) owner.Fail("workFunctions", LoadString(IDS_DYNAMIC_NO_WORK_FUNCTIONS));
        // Too many entries are refused at the array itself, before any work function is built.
        if (list.size() > static_cast<size_t>(pic::kMaxBearbeitungsfunktionen))
            owner.Fail("workFunctions", FormatMessageText(LoadString(IDS_TOO_MANY_ENTRIES), pic::kMaxBearbeitungsfunktionen));
        for (size_t k = 0; k < list.size(); ++k) {
            CJsonFields f(list[k], owner.ItemPath("workFunctions", k));
            auto* w = new CBearbeitungsfunktion(&node, symbolContext);
            node.m_children.push_back(w);
            // Numbered by position while reading; Renumber runs once after the loop.
            w->m_number = static_cast<uint8_t>(k + 1);
            w->m_textGroup = Identifier(f, "textGroup", false);
            w->m_textList = Identifier(f, "textList", true);
            // A priority of 1..8 in the document is stored as 0..7.
            w->m_priority = static_cast<uint8_t>(f.Int("priority", 1, 8, 1) - 1);
            if (symbolContext) w->m_symbolNumber = static_cast<uint8_t>(f.Int("symbol", 0, 255, 0));
            w->m_foreground = ReadColour(f, "foreground");
            w->m_background = ReadColour(f, "background");
            // Finish comes before the dialog check, so an unknown field is reported before any
            // dialog rule.
            f.Finish();
            // The dialog binds a work function to one text list: both identifiers are needed.
            BearbeitungsfunktionValues values = BearbeitungsfunktionValuesOf(*w), out;
            // values holds what was read and out what the dialog's OK would store; DialogKeeps
            // compares the two field by field.
            DialogCheck c = CheckBearbeitungsfunktionForm(BearbeitungsfunktionFormFrom(values), values, out);
            // A refusal at an unlisted control goes to textGroup when that is empty, and to
            // textList otherwise.
            DialogRule(f, c, {{wfctl::Priority, "priority"}, {wfctl::SymbolNumber, "symbol"}},
                       w->m_textGroup.empty() ? "textGroup" : "textList");
            DialogKeeps(f, {{"priority", values.priority, out.priority},
                            {"symbol", values.symbolNumber, out.symbolNumber},
                            {"foreground", values.foreground, out.foreground, Kept::colour},
                            {"background", values.background, out.background, Kept::colour}});
        }
        node.Renumber();
    }

    void VFeld(CJsonFields& f, CVFeld& v)
    {
        v.m_number = Number(f, 1);
        // A missing type gives the comment type, whose index is VFT_KOMMENTAR - 1.
        v.m_fieldType = static_cast<uint8_t>(f.Choice("type", FieldTypes(), VFT_KOMMENTAR - 1) + 1);
        Position(f, v.m_posX, v.m_posY);
        v.m_foreground = ReadColour(f, "foreground");
        v.m_background = ReadColour(f, "background");
        v.m_italic = f.Bool("italic", false);
        Sizes(f, v.m_sizeX, v.m_sizeY);
        v.m_keySwitch = f.Bool("keySwitch", false);
        v.m_autoCursor = f.Bool("autoCursor", false);
        v.m_mandatory = f.Bool("mandatory", false);
        v.m_dual = f.Choice("transfer", kTransfers, 0) == 1;
        // Data type, digits and data words are read only for fields with data, which the export
        // also tests.
        if (v.HasData()) {
            // A missing data type gives VDT_ALPHA.
            v.m_dataType = static_cast<uint8_t>(f.Choice("dataType", DataTypes(), VDT_ALPHA - 1) + 1);
            VFeldDigitsRange r = GetVFeldDigitsRange(v.m_fieldType, v.m_dataType, v.m_dual);
            // A maximum of zero means this combination of type, data type and transfer takes no
            // digits at all.
            if (r.maxDigits == 0) f.Fail("dataType", Msg("Normierte Felder sind numerisch."));
            v.m_digits = static_cast<uint8_t>(f.Int("digits", r.minDigits, r.maxDigits, 1));
            if (v.m_dataType == VDT_FESTPUNKT)
                v.m_decimals = static_cast<uint8_t>(f.Int("decimals", 0, std::min<long>(r.maxDecimals, v.m_digits), 0));
            DbDw(f, v.m_db, v.m_firstDw);
        }
        if (v.m_fieldType == VFT_KOMMENTAR) v.m_comment = f.DeviceText("comment", pic::kMaxCommentLength, ctx.cyrillic, {});
        f.Finish();
        VFeldValues values = VFeldValuesOf(v), out;
        // The check gets the project's highest data word, so firstDw is judged as the dialog
        // judges it.
        DialogCheck c = CheckVFeldForm(VFeldFormFrom(values, ctx.cyrillic), static_cast<unsigned>(maxDw()), ctx.cyrillic,
                                       values, out);
        DialogRule(f, c,
                   {{vfctl::PosX, "x"}, {vfctl::PosY, "y"}, {vfctl::SizeX, "sizeX"}, {vfctl::SizeY, "sizeY"},
                    {vfctl::Digits, "digits"}, {vfctl::Decimals, "decimals"}, {vfctl::Db, "db"},
                    {vfctl::FirstDw, "firstDw"}, {vfctl::Comment, "comment"}},
                   "type");
        // The input flags of a field that is not an input field stay as the
        // file has them: the module ignores them, and stored pictures hold them.
        const bool data = v.HasData();
        // For fields without data the four data values are compared with themselves, so they are
        // never refused.
        DialogKeeps(f, {{"x", values.posX, out.posX},
                        {"y", values.posY, out.posY},
                        {"sizeX", values.sizeX, out.sizeX},
                        {"sizeY", values.sizeY, out.sizeY},
                        {"italic", values.italic, out.italic, Kept::flag},
                        {"digits", values.digits, data ? out.digits : values.digits},
                        {"decimals", values.decimals, data ? out.decimals : values.decimals},
                        {"db", values.db, data ? out.db : values.db},
                        {"firstDw", values.firstDw, data ? out.firstDw : values.firstDw}});
        // The record length is recomputed once every field is final.
        v.UpdateRecordLength();
    }

    void Symbol(CJsonFields& f, CSymbol& s)
    {
        s.SetNumber(Number(f, 1));
        s.m_exchange = f.Bool("exchange", false);
        s.m_shift = f.Bool("shift", false);
        // Colour mode defaults to 2 for an exchange symbol and to 1 otherwise.
        s.m_colourMode = static_cast<uint8_t>(f.Int("colourMode", 0, 3, s.m_exchange ? 2 : 1));
        // An exchange symbol reads no fixed symbol number, so Finish refuses a "symbol" field on
        // it.
        if (!s.m_exchange) s.m_symbolNumber = static_cast<uint8_t>(f.Int("symbol", 0, 255, 0));
        Position(f, s.m_posX, s.m_posY);
        // sizePresent defaults to true, so a symbol without it must carry sizes or takes 1 for
        // both.
        s.m_sizePresent = f.Bool("sizePresent", true);
        if (s.m_sizePresent) Sizes(f, s.m_sizeX, s.m_sizeY);
        if (s.m_colourMode == 1) {
            s.m_foreground = ReadColour(f, "foreground");
            s.m_background = ReadColour(f, "background");
        }
        // Data words are read whenever colour mode 2, exchange or shift needs them; colour mode 2
        // alone is enough.
        if (s.m_colourMode == 2 || s.m_exchange || s.m_shift) DbDw(f, s.m_db, s.m_firstDw);
        Bearbeitungsfunktionen(f, s, true);
        f.Finish();
        SymbolValues values = SymbolValuesOf(s), out;
        bool repaired = false;
        // SymbolFormFrom classifies the symbol (plain or a support point) from the values and the
        // user table's patterns.
        SymbolForm form = SymbolFormFrom(values, visible, repaired);
        DialogCheck c = CheckSymbolForm(form, static_cast<unsigned>(maxDw()), values, visible, out);
        DialogRule(f, c,
                   {{symctl::SymbolNumber, "symbol"}, {symctl::PosX, "x"}, {symctl::PosY, "y"},
                    {symctl::SizeX, "sizeX"}, {symctl::SizeY, "sizeY"}, {symctl::Db, "db"}, {symctl::FirstDw, "firstDw"}},
                   "symbol");
        // A support point (240..255 without a pattern of the user table)
        // always has "Symbolverschiebung" and its data words; its background
        // holds the axes (curve) or 4 (scaling), its Y size the point count.
        const bool supportPoint = form.kind != SymbolKind::plain;
        const bool data = SymbolEnableOf(form, visible).data;
        // Exchange counts as set when either the flag or colour mode 2 is set; sizeY is compared
        // only with sizes present or for a support point, and background only for a support point.
        DialogKeeps(f, {{"exchange", s.m_exchange || s.m_colourMode == 2, out.exchange, Kept::flag},
                        {"shift", s.m_shift, out.shift, Kept::flag},
                        {"sizeY", values.sizeY, s.m_sizePresent || supportPoint ? out.sizeY : values.sizeY},
                        {"background", values.background, supportPoint ? out.background : values.background,
                         Kept::colour},
                        {"db", values.db, data ? out.db : values.db},
                        {"firstDw", values.firstDw, data ? out.firstDw : values.firstDw}});
        s.UpdateRecordLength();
    }

    void GSymbol(CJsonFields& f, CGSymbol& g)
    {
        g.SetNumber(Number(f, 1));
        g.m_shift = f.Bool("shift", false);
        g.m_exchange = f.Bool("exchange", false);
        // IsDynamic is asked after shift and exchange are set, so the data words follow those
        // flags.
        if (g.IsDynamic()) DbDw(f, g.m_db, g.m_firstDw);
        GSymbolValues values = GSymbolValuesOf(g), checked;
        // The group's own form is checked before its singles are read; refusals at controls other
        // than db and firstDw are reported at "shift".
        DialogRule(f, CheckGSymbolForm(GSymbolFormFrom(values), static_cast<unsigned>(maxDw()), values, checked),
                   {{gsymctl::Db, "db"}, {gsymctl::FirstDw, "firstDw"}}, "shift");
        DialogKeeps(f, {{"shift", values.shift, checked.shift, Kept::flag},
                        {"exchange", values.exchange, checked.exchange, Kept::flag},
                        {"db", values.db, g.IsDynamic() ? checked.db : values.db},
                        {"firstDw", values.firstDw, g.IsDynamic() ? checked.firstDw : values.firstDw}});
        const Json& singles = f.Array("singles");
        // Too many singles are refused at the array before any single is built.
        if (singles.size() > static_cast<size_t>(pic::kMaxSingleSymbols))
            f.Fail("singles", FormatMessageText(LoadString(IDS_TOO_MANY_ENTRIES), pic::kMaxSingleSymbols));
        for (size_t k = 0; k < singles.size(); ++k) {
            CJsonFields o(singles[k], f.ItemPath("singles", k));
            auto* s = new CEinzelSymbol(g.Singles());
            g.Singles()->m_children.push_back(s);
            // A single is a character when "character" is present, and otherwise a pattern
            // numbered by "symbol".
            const bool ascii = o.Has("character");
            if (ascii) {
                std::string ch = o.DeviceText("character", 1, ctx.cyrillic, {});
                // DeviceText refuses more than one character; an empty string is refused here.
                if (ch.size() != 1) o.Fail("character", Msg("Ein Zeichen erwartet."));
                s->m_character = static_cast<uint8_t>(ch[0]);
                s->m_attribute = o.Bool("attribute", false);
            } else {
                s->m_symbolNumber = static_cast<uint8_t>(o.Int("symbol", 0, 255, 0));
            }
            Position(o, s->m_posX, s->m_posY);
            s->m_foreground = ReadColour(o, "foreground");
            s->m_background = ReadColour(o, "background");
            Sizes(o, s->m_sizeX, s->m_sizeY);
            o.Finish();
            // The dialog refuses the character that marks a pattern: stored,
            // it would come back as pattern 0.
            EinzelSymbolValues single = EinzelSymbolValuesOf(*s), out;
            EinzelSymbolForm form = EinzelSymbolFormFrom(single);
            form.ascii = ascii;
            if (ascii) form.number = std::string(1, static_cast<char>(s->m_character));
            DialogRule(o, CheckEinzelSymbolForm(form, single, out),
                       {{singlectl::PosX, "x"}, {singlectl::PosY, "y"}, {singlectl::SizeX, "sizeX"},
                        {singlectl::SizeY, "sizeY"}},
                       ascii ? "character" : "symbol");
            DialogKeeps(o, {{"x", single.posX, out.posX},
                            {"y", single.posY, out.posY},
                            {"sizeX", single.sizeX, out.sizeX},
                            {"sizeY", single.sizeY, out.sizeY},
                            {"foreground", single.foreground, out.foreground, Kept::colour},
                            {"background", single.background, out.background, Kept::colour}});
        }
        // Singles are renumbered after all are read; the group's Finish waits for "workFunctions",
        // which is read last.
        g.Singles()->Renumber();
        Bearbeitungsfunktionen(f, g, false);
        f.Finish();
        g.UpdateRecordLength();
    }

    void Fenster(CJsonFields& f, CFenster& w)
    {
        w.SetNumber(Number(f, 1));
        Position(f, w.m_posX, w.m_posY);
        // Width counts 6 pixels per character: 96 passes as 16 characters, while 100 is refused
        // although it lies inside 6..480.
        long width = f.Int("widthPixels", 6, 480, 6);
        if (width % 6) f.Fail("widthPixels", Msg("Die Breite ist ein Vielfaches von 6 Pixeln (6 je Zeichen)."));
        // Height counts 8 pixels per line: 200 passes as 25 lines, while 196 is refused.
        long height = f.Int("heightPixels", 8, 200, 8);
        if (height % 8) f.Fail("heightPixels", Msg("Die Höhe ist ein Vielfaches von 8 Pixeln (8 je Zeile)."));
        w.m_width = static_cast<uint16_t>(width);
        w.m_height = static_cast<uint16_t>(height);
        w.m_foreground = ReadColour(f, "foreground");
        w.m_background = ReadColour(f, "background");
        Sizes(f, w.m_sizeX, w.m_sizeY);
        // displayType 0..3 and maxMessages 0..50 both default to 0.
        w.m_displayType = static_cast<uint8_t>(f.Int("displayType", 0, 3, 0));
        w.m_maxMessages = static_cast<uint8_t>(f.Int("maxMessages", 0, 50, 0));
        // For any other display type the text colours keep the element's defaults and are not
        // compared below.
        if (w.m_displayType == 0) {
            w.m_textForeground = ReadColour(f, "textForeground");
            w.m_textBackground = ReadColour(f, "textBackground");
        }
        FensterValues values = FensterValuesOf(w), checked;
        DialogRule(f, CheckFensterForm(FensterFormFrom(values), values, checked),
                   {{winctl::PosX, "x"}, {winctl::PosY, "y"}, {winctl::SizeX, "sizeX"}, {winctl::SizeY, "sizeY"},
                    {winctl::Width, "widthPixels"}, {winctl::Height, "heightPixels"},
                    {winctl::MaxMessages, "maxMessages"}},
                   "displayType");
        const bool textColours = values.displayType == 0;
        DialogKeeps(f, {{"x", values.posX, checked.posX},
                        {"y", values.posY, checked.posY},
                        {"sizeX", values.sizeX, checked.sizeX},
                        {"sizeY", values.sizeY, checked.sizeY},
                        {"widthPixels", values.width, checked.width},
                        {"heightPixels", values.height, checked.height},
                        {"maxMessages", values.maxMessages, checked.maxMessages},
                        {"displayType", values.displayType, checked.displayType},
                        {"foreground", values.foreground, checked.foreground, Kept::colour},
                        {"background", values.background, checked.background, Kept::colour},
                        {"textForeground", values.textForeground,
                         textColours ? checked.textForeground : values.textForeground, Kept::colour},
                        {"textBackground", values.textBackground,
                         textColours ? checked.textBackground : values.textBackground, Kept::colour}});
        // Links are read only after the window's dialog checks, and their number is capped like
        // the work functions.
        const Json& links = f.Array("links");
        if (links.size() > static_cast<size_t>(pic::kMaxTextLinks))
            f.Fail("links", FormatMessageText(LoadString(IDS_TOO_MANY_ENTRIES), pic::kMaxTextLinks));
        for (size_t k = 0; k < links.size(); ++k) {
            CJsonFields o(links[k], f.ItemPath("links", k));
            auto* l = new CTextgruppenLink(&w);
            w.m_children.push_back(l);
            l->m_textGroup = Identifier(o, "textGroup", false);
            l->m_textList = Identifier(o, "textList", true);
            o.Finish();
        }
        // Links are renumbered once all are attached.
        w.Renumber();
        w.m_loaded = 0;
        // Finish waits until "links" has been asked for.
        f.Finish();
        w.UpdateRecordLength();
    }

    void Zones(CJsonFields& f, const std::string& name, CFarbzonen& z)
    {
        const Json& zones = f.Array(name);
        // Takes 1 to kMaxFarbzonen zones; an empty or missing array is refused.
        if (zones.empty() || zones.size() > static_cast<size_t>(kMaxFarbzonen))
            f.Fail(name, Msg("Eine bis acht Farbzonen erwartet."));
        // Starts from a fresh CFarbzonen with every percent at 0, so slots past count hold 0.
        z = CFarbzonen();
        z.percents.fill(0);
        z.count = static_cast<uint8_t>(zones.size());
        for (size_t k = 0; k < zones.size(); ++k) {
            CJsonFields o(zones[k], f.ItemPath(name, k));
            bool last = k + 1 == zones.size();
            // The last zone is fixed at 100 and its "percent" is never asked for, so Finish
            // refuses one given there; [{percent 30}, {percent 70}, {}] gives 30, 70, 100.
            z.percents[k] = static_cast<uint8_t>(last ? 100 : o.Int("percent", 1, 99, 1));
            z.colours[k] = ReadColour(o, "colour");
            o.Finish();
        }
        // The order is checked once all percents are in, and the refusal names the whole array.
        if (!z.PercentsAscending()) f.Fail(name, LoadString(IDS_PERCENT_ORDER));
    }

    void Balken(CJsonFields& f, CBalken& b)
    {
        b.m_number = Number(f, 1);
        // A missing direction gives index 0.
        b.m_direction = static_cast<uint8_t>(f.Choice("direction", Directions(), 0));
        b.m_dynamic = f.Bool("dynamic", false);
        Position(f, b.m_posX, b.m_posY);
        b.m_background = ReadColour(f, "background");
        b.m_width = static_cast<uint8_t>(f.Int("width", 1, 255, 1));
        // Width takes 1..255 and length 0..512, both defaulting to 1.
        b.m_length = static_cast<uint16_t>(f.Int("length", 0, 512, 1));
        if (b.m_dynamic) {
            DbDw(f, b.m_db, b.m_firstDw);
            // Only a dynamic bar reads db, firstDw and a full value of 0..32767.
            b.m_fullValue = static_cast<int16_t>(f.Int("fullValue", 0, 32767, 0));
        }
        Zones(f, "zones", b.m_positive);
        // For directions without negative zones "negativeZones" is never asked for, so Finish
        // refuses it if given.
        if (HasNegativeZones(b.m_direction)) Zones(f, "negativeZones", b.m_negative);
        f.Finish();
        BalkenValues values = BalkenValuesOf(b), checked;
        DialogRule(f, CheckBalkenForm(BalkenFormFrom(values), static_cast<unsigned>(maxDw()), values, checked),
                   {{barctl::PosX, "x"}, {barctl::PosY, "y"}, {barctl::Width, "width"}, {barctl::Length, "length"},
                    {barctl::Value100, "fullValue"}, {barctl::Db, "db"}, {barctl::FirstDw, "firstDw"}},
                   "direction");
        // fullValue, db and firstDw are compared only for dynamic bars.
        DialogKeeps(f, {{"x", values.posX, checked.posX},
                        {"y", values.posY, checked.posY},
                        {"width", values.width, checked.width},
                        {"length", values.length, checked.length},
                        {"background", values.background, checked.background, Kept::colour},
                        {"fullValue", values.value100, b.m_dynamic ? checked.value100 : values.value100},
                        {"db", values.db, b.m_dynamic ? checked.db : values.db},
                        {"firstDw", values.firstDw, b.m_dynamic ? checked.firstDw : values.firstDw}});
        b.UpdateRecordLength();
    }
};

template <class E, class F>
void ImportList(CJsonFields& doc, const std::string& name, CElementListe& list, F read)
{
    // A missing array imports no elements.
    const Json& items = doc.Array(name);
    for (size_t k = 0; k < items.size(); ++k) {
        CJsonFields f(items[k], doc.ItemPath(name, k));
        // Each element is created with the list as parent and appended before it is read.
        auto* e = new E(&list);
        list.AppendRead(e);
        read(f, *e);
    }
    // Sizes are recomputed once, after all elements.
    list.RecomputeSizes();
}
}  // namespace

Json CPictureExchange::Export(const CBild& b, bool cyrillic)
{
    // Identifier and designation go through the device-to-JSON conversion with the cyrillic flag.
    Json doc = exchange::NewListDocument(kKindPicture, DeviceToJson(b.m_identifier, cyrillic),
                                         DeviceToJson(b.GetDesignation(), cyrillic));
    doc["background"] = Colour(b.m_background);
    doc["vfields"] = ExportList<CVFeld>(*b.VFelder(), [cyrillic](const CVFeld& f) { return ExportVFeld(f, cyrillic); });
    doc["symbols"] = ExportList<CSymbol>(*b.Symbole(), [cyrillic](const CSymbol& s) { return ExportSymbol(s, cyrillic); });
    doc["gsymbols"] = ExportList<CGSymbol>(*b.GSymbole(), [cyrillic](const CGSymbol& g) { return ExportGSymbol(g, cyrillic); });
    doc["windows"] = ExportList<CFenster>(*b.Fenster(), [cyrillic](const CFenster& w) { return ExportFenster(w, cyrillic); });
    doc["bars"] = ExportList<CBalken>(*b.Balken(), [](const CBalken& x) { return ExportBalken(x); });
    return doc;
}

std::unique_ptr<CPreparedList> CPictureExchange::Prepare(CJsonFields& doc, const ImportContext& ctx)
{
    CProjekt& root = *ctx.root;
    // Without a picture category the import stops with the file-access message.
    CCategory* category = root.GetCategory(NT_CAT_BILDER);
    if (!category) throw CExchangeError({}, LoadString(IDS_FILE_ACCESS));
    std::unique_ptr<CBild> b(CBild::CreateNew(category, root.GetExtension()));
    // The checks of the "Neues Bild" dialog.
    std::string id = ToUpper(doc.DeviceText("identifier", 3, ctx.cyrillic, {}));
    // Characters are checked before length: "A!" is refused for its characters and "AB" for its
    // length; the base name is "B" followed by the identifier.
    if (!IsValidNamePart(id)) doc.Fail("identifier", LoadString(IDS_BAD_CHARACTERS));
    if (id.size() != 3) doc.Fail("identifier", LoadString(IDS_IDENTIFIER_LENGTH));
    CFileList* existing = category->FindByBaseName("B" + id);
    // existing may be null; it is handed to the prepared group whether or not the import replaces.
    if (!ctx.replace && CPreparedList::Exists(root, existing, "B" + id))
        doc.Fail("identifier", CPreparedList::ExistingListMessage());
    b->m_identifier = id;
    // The designation is padded to 32 blanks; DeviceText refuses a longer one.
    b->m_name = PadRight(doc.DeviceText("name", kDesignationWidth, ctx.cyrillic, {}), kDesignationWidth);
    b->m_background = ReadColour(doc, "background");
    b->m_fileName = root.MakeFileName("B" + id);

    // visible is filled in below, after the user table is loaded.
    Reader r {ctx, {}};
    // The user table as the dialog would see it (loaded for the check only).
    auto* table = static_cast<CAnwenderSymboltabelle*>(root.FindFixedList(NT_USER_SYMBOLS));
    const bool tableWasLoaded = table && table->m_loaded;
    // A table that fails to load is dropped, and the pattern test is built without one.
    if (table && !tableWasLoaded && !table->Load()) table = nullptr;
    r.visible = VisiblePatternTest(table);
    // The destructor runs even when a field refusal throws, unloading a table that was loaded only
    // for this check unless it is modified or m_document is set.
    struct UnloadAfter {
        CAnwenderSymboltabelle* table;
        ~UnloadAfter()
        {
            if (table && table->m_loaded && !table->m_modified && !table->m_document) table->Unload();
        }
    } unloadAfter {tableWasLoaded ? nullptr : table};
    // The arrays are read in this order, so refusals in vfields come before those in symbols.
    ImportList<CVFeld>(doc, "vfields", *b->VFelder(), [&r](CJsonFields& f, CVFeld& v) { r.VFeld(f, v); });
    ImportList<CSymbol>(doc, "symbols", *b->Symbole(), [&r](CJsonFields& f, CSymbol& s) { r.Symbol(f, s); });
    ImportList<CGSymbol>(doc, "gsymbols", *b->GSymbole(), [&r](CJsonFields& f, CGSymbol& g) { r.GSymbol(f, g); });
    ImportList<CFenster>(doc, "windows", *b->Fenster(), [&r](CJsonFields& f, CFenster& w) { r.Fenster(f, w); });
    ImportList<CBalken>(doc, "bars", *b->Balken(), [&r](CJsonFields& f, CBalken& x) { r.Balken(f, x); });
    // Finish runs after every array, refusing any top-level field that was not read.
    doc.Finish();

    CErrorInfo err;
    // The picture's own validation runs last, and its refusal carries no JSON path.
    if (!b->Validate(err, 1)) throw CExchangeError({}, err.Format());
    b->m_modified = 1;
    return std::make_unique<loggedtexts::CPreparedGroup<CBild>>(std::move(b), *category, existing);
}

namespace {
void NoteReference(const std::string& group, const std::string& list, const std::string& where,
                   const CPictureExchange::GroupLookup& find, std::vector<std::string>& notices)
{
    // An entry without a text group names nothing to look up.
    if (group.empty()) return;
    CErrorInfo err;
    const CTextgruppe* g = find(group);
    // A missing group is noted at ".textGroup" with "T" + group; a found group lacking a named
    // text list is noted at ".textList"; otherwise nothing is noted.
    if (!g)
        err.Set(IDS_GROUP_NOT_FOUND, "T" + group);
    else if (!list.empty() && !g->FindList(list))
        err.Set(IDS_LIST_NOT_FOUND, " " + list + ", in Textgruppen " + group + ".");
    else
        return;
    // Produces, for example, "pic.json: symbols[0].workFunctions[1].textGroup: " followed by the
    // formatted message.
    notices.push_back(where + (g ? ".textList: " : ".textGroup: ") + err.Format());
}

void NoteBearbeitungsfunktionen(const CListNode& owner, const std::string& path, const CPictureExchange::GroupLookup& find,
                       std::vector<std::string>& notices)
{
    for (size_t k = 0; k < owner.m_children.size(); ++k) {
        auto* w = static_cast<const CBearbeitungsfunktion*>(owner.m_children[k]);
        NoteReference(w->m_textGroup, w->m_textList, path + ".workFunctions[" + std::to_string(k) + "]", find, notices);
    }
}
}  // namespace

void CPictureExchange::NoteMissingTexts(const CBild& b, const std::string& source, const GroupLookup& find,
                                        std::vector<std::string>& notices)
{
    // Paths name the source and the element's index in its array, as in "p.json:
    // windows[2].links[0]".
    auto item = [&source](const char* list, size_t i) { return source + ": " + list + "[" + std::to_string(i) + "]"; };
    const auto& symbols = b.Symbole()->m_children;
    // Symbols and group symbols carry work functions and windows carry links; vfields and bars are
    // not searched.
    for (size_t i = 0; i < symbols.size(); ++i) NoteBearbeitungsfunktionen(*static_cast<const CListNode*>(symbols[i]), item("symbols", i), find, notices);
    const auto& gsymbols = b.GSymbole()->m_children;
    for (size_t i = 0; i < gsymbols.size(); ++i) NoteBearbeitungsfunktionen(*static_cast<const CListNode*>(gsymbols[i]), item("gsymbols", i), find, notices);
    const auto& windows = b.Fenster()->m_children;
    for (size_t i = 0; i < windows.size(); ++i) {
        const auto& links = static_cast<const CListNode*>(windows[i])->m_children;
        for (size_t k = 0; k < links.size(); ++k) {
            auto* l = static_cast<const CTextgruppenLink*>(links[k]);
            NoteReference(l->m_textGroup, l->m_textList, item("windows", i) + ".links[" + std::to_string(k) + "]", find,
                          notices);
        }
    }
}

void RegisterPictureExchange()
{
    ListMapper m;
    m.listType = NT_BILD;
    m.kind = CPictureExchange::kKindPicture;
    m.exportList = [](CFileList& list, bool cyrillic) -> Json {
        return CPictureExchange::Export(static_cast<CBild&>(list), cyrillic);
    };
    m.prepare = CPictureExchange::Prepare;
    // Pictures may name text groups of the same import: those are looked up
    // among the prepared lists first, then in the project.
    m.preparedAll = [](const std::vector<std::unique_ptr<CPreparedList>>& prepared,
                       const std::vector<std::string>& sources, ImportContext& ctx) {
        // Identifiers are matched as "T" plus the upper-cased identifier, first among this
        // import's prepared lists; a prepared list of that name that is not a text group gives
        // null without consulting the project.
        auto find = [&prepared, &ctx](const std::string& identifier) -> const CTextgruppe* {
            const std::string base = "T" + ToUpper(identifier);
            for (const auto& p : prepared)
                if (p->BaseName() == base) return dynamic_cast<const CTextgruppe*>(p->Built());
            // A category or group that fails to load also counts as not found.
            CCategory* groups = ctx.root->GetCategory(NT_CAT_TEXTGRUPPEN);
            if (!groups || (!groups->m_loaded && !groups->Load())) return nullptr;
            auto* g = dynamic_cast<CTextgruppe*>(groups->FindByBaseName(base));
            return g && (g->m_loaded || g->Load()) ? g : nullptr;
        };
        // prepared[i] and sources[i] belong together as PrepareAll builds them; only pictures are
        // checked, and the findings go to ctx.notices instead of refusing the import.
        for (size_t i = 0; i < prepared.size(); ++i)
            if (auto* b = dynamic_cast<const CBild*>(prepared[i]->Built()))
                CPictureExchange::NoteMissingTexts(*b, Utf8ToCp1252(sources[i]), find, ctx.notices);
    };
    RegisterListMapper(std::move(m));
}
