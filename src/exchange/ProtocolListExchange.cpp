/*
 * Converts a protocol list into a JSON document and back. Export writes the list header and then
 * each line through ExportLine, which writes a V-field line's fields through ExportField. Prepare
 * reads the document through CJsonFields into the same form structures the dialogs fill and runs
 * the dialogs' check functions on them, so an import obeys the dialog ranges. It builds the nodes
 * into a new CProtokollListe, sorts it, runs the list's own Validate and wraps the result for a
 * later commit. Any failure is raised through the fields object or as CExchangeError;
 * RegisterProtocolListExchange binds both directions to the list type.
 */
#include "ProtocolListExchange.h"

#include "DeviceString.h"
#include "ExchangeDocument.h"
#include "ListMappers.h"
#include "LoggedTextLists.h"
#include "model/NodeTypes.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "protocol/Organisationszeile.h"
#include "protocol/ProtocolDialogRules.h"
#include "protocol/ProtocolLimits.h"
#include "protocol/ProtocolText.h"
#include "protocol/ProtokollKopfFuss.h"
#include "protocol/ProtokollListe.h"
#include "protocol/ProtokollVFeld.h"
#include "protocol/Trennzeile.h"
#include "protocol/Ueberschrift.h"
#include "protocol/VFeldZeile.h"
#include "util/Charset.h"
#include "util/ErrorInfo.h"
#include "util/StringTable.h"
#include "util/Strings.h"

namespace {
// Width the list name is padded to when it is stored, and the most device characters the
// document's name may have.
constexpr size_t kNameWidth = 32;
// The index is the compatibility flag: IsV2 exports index 1, "V2.x", and importing index 1 sets
// form.v2.
const std::vector<std::string> kCompatibility = {"V3.x", "V2.x"};
// PutAttributes indexes this table with the stored pitch, so a stored pitch must be 0 to 2.
const std::vector<std::string> kPitches = {"1/10", "1/12", "1/17"};
const std::vector<std::string> kFieldKinds = {"output", "comment"};
// The stored data type is 1-based, and Export subtracts 1 from it. Import works with the 0-based
// index: 0 is alphanumeric, which has no format, and 3 is fixed point, the only type with
// decimals.
const std::vector<std::string> kDataTypes = {"alphanumerisch", "Betragszahl", "Integer", "Festpunkt"};
const std::vector<std::string> kFormats = {"BCD", "Dual"};
// The line types LineTypeOf accepts, each recognised by its LineTypeText.
const int kLineTypes[] = {NT_PROT_HEADER,        NT_PROT_SEPARATOR,       NT_PROT_VFELD_LINE, NT_PROT_MELDE_HEADING,
                          NT_PROT_SCHRITT_HEADING, NT_PROT_FOOTER,         NT_PROT_ORGANISATION};

// Messages are written as UTF-8 in the source and handed on as CP1252 display bytes.
std::string Msg(const char* utf8) { return Utf8ToCp1252(utf8); }

void PutAttributes(Json& j, const PrintAttributes& a)
{
    j["pitch"] = kPitches[static_cast<size_t>(a.pitch)];
    j["wide"] = a.wide;
    j["underline"] = a.underline;
}

PrintAttributes GetAttributes(CJsonFields& f)
{
    PrintAttributes a;
    // Each attribute is read with the fallback given as its last argument: pitch index 0, not
    // wide, not underlined.
    a.pitch = f.Choice("pitch", kPitches, 0);
    a.wide = f.Bool("wide", false);
    a.underline = f.Bool("underline", false);
    return a;
}

Json ExportField(const CProtokollVFeld& v, bool cyrillic)
{
    Json j;
    // Comment fields carry only column, attributes, text and an optional comment byte; output
    // fields carry the data description instead.
    j["kind"] = kFieldKinds[v.IsComment() ? 1 : 0];
    j["column"] = v.m_column;
    PutAttributes(j, v.m_attributes);
    if (v.IsComment()) {
        j["comment"] = DeviceToJson(v.m_comment, cyrillic);
        // Written only when it is non-zero; import reads 0 as its fallback, so an absent byte
        // comes back as 0.
        if (v.m_commentByte != 0) j["commentByte"] = v.m_commentByte;
        return j;
    }
    j["dataType"] = kDataTypes[static_cast<size_t>(v.m_dataType - 1)];
    // Alphanumeric fields have no format; for the others the dual flag in the attributes picks
    // "Dual".
    if (v.m_dataType != PVT_ALPHA) j["format"] = kFormats[v.m_attributes.dual ? 1 : 0];
    j["digits"] = v.m_digits;
    if (v.m_dataType == PVT_FESTPUNKT) j["decimals"] = v.m_decimals;
    j["db"] = v.m_db;
    j["firstDw"] = v.m_firstDw;
    return j;
}

Json ExportLine(const CNode& n, bool cyrillic)
{
    Json j;
    // Header and footer share one layout, and so do the two heading types. The organisation line
    // falls to the default case and exports nothing but its type.
    j["type"] = prottext::LineTypeText(n.GetType());
    switch (n.GetType()) {
    case NT_PROT_HEADER:
    case NT_PROT_FOOTER: {
        const auto& l = static_cast<const CProtokollKopfFuss&>(n);
        j["firstColumn"] = l.m_firstColumn;
        PutAttributes(j, l.m_attributes);
        j["text"] = DeviceToJson(l.m_text, cyrillic);
        break;
    }
    case NT_PROT_MELDE_HEADING:
    case NT_PROT_SCHRITT_HEADING: {
        const auto& l = static_cast<const CUeberschrift&>(n);
        j["lineOffset"] = l.m_lineOffset;
        j["firstColumn"] = l.m_firstColumn;
        PutAttributes(j, l.m_attributes);
        j["text"] = DeviceToJson(l.m_text, cyrillic);
        break;
    }
    case NT_PROT_SEPARATOR: {
        const auto& l = static_cast<const CTrennzeile&>(n);
        // The separator character becomes a one-character string; import reads it back as device
        // text of width 1.
        j["character"] = std::string(1, static_cast<char>(l.m_character));
        j["count"] = l.m_count;
        j["firstColumn"] = l.m_firstColumn;
        break;
    }
    case NT_PROT_VFELD_LINE: {
        const auto& l = static_cast<const CVFeldZeile&>(n);
        j["page"] = l.m_page;
        j["line"] = l.m_line;
        Json fields = Json::array();
        for (CNode* c : l.m_children) fields.push_back(ExportField(static_cast<const CProtokollVFeld&>(*c), cyrillic));
        j["fields"] = std::move(fields);
        break;
    }
    default: break;
    }
    return j;
}

int LineTypeOf(const std::string& text)
{
    for (int t : kLineTypes)
        if (prottext::LineTypeText(t) == text) return t;
    // -1 for any text that names none of the listed types; ImportLine refuses it.
    return -1;
}

void Check(CJsonFields& f, const DialogCheck& c, const std::string& field)
{
    // A failed dialog check is reported at the document field given, with the dialog's own
    // message.
    if (!c.ok) f.Fail(field, c.message);
}

CNode* ImportField(CJsonFields& f, CVFeldZeile& line, const ImportContext& ctx)
{
    // The field is attached to its line before the form is built, and CheckProtVFeldForm below
    // receives this field.
    auto* v = new CProtokollVFeld(&line);
    line.m_children.push_back(v);
    ProtVFeldForm form;
    // Without a "kind" the fallback index is 1, a comment field.
    form.comment = f.Choice("kind", kFieldKinds, 1) == 1;
    form.attributes = GetAttributes(f);
    // Form values are held as dialog text, so numbers already range-checked here are turned back
    // into strings for the dialog check.
    form.column = std::to_string(f.Int("column", kMinProtocolColumn, kMaxProtocolColumn, 1));
    if (form.comment) {
        form.commentText = ToDisplayCharset(f.DeviceText("comment", kMaxProtocolText, ctx.cyrillic, {}), ctx.cyrillic);
        v->m_commentByte = static_cast<uint8_t>(f.Int("commentByte", 0, 255, 0));
    } else {
        form.typeIndex = f.Choice("dataType", kDataTypes, 0);
        // Dual only for non-alphanumeric types whose "format" is "Dual"; an alphanumeric field is
        // never dual.
        form.attributes.dual = form.typeIndex != 0 && f.Choice("format", kFormats, 0) == 1;
        form.digitsEnabled = true;
        form.digits = std::to_string(f.Int("digits", 0, 255, 1));
        // Decimals are read only for fixed point (index 3); every other type gets "0".
        form.decimals = std::to_string(form.typeIndex == 3 ? f.Int("decimals", 0, 255, 0) : 0);
        long digits = 0;
        ParseDialogInt(form.digits, digits);
        // As in the dialog, the DW inputs count only when type, digit count and format take at
        // least one data word.
        form.dwEnabled = DialogDwCount(false, form.typeIndex, static_cast<int>(digits), form.attributes.dual) > 0;
        form.db = std::to_string(f.Int("db", 0, 255, 1));
        form.firstDw = std::to_string(f.Int("firstDw", 0, 65535, 1));
    }
    DialogCheck c = CheckProtVFeldForm(form, ctx.root->GetMaxDwNumber(), *v);
    // The control that failed picks the document field named in the error; any control not listed
    // here is reported at "column".
    Check(f, c, c.control == protctl::Digits ? "digits" : c.control == protctl::Decimals ? "decimals"
                 : c.control == protctl::Db ? "db" : c.control == protctl::FirstDw ? "firstDw" : "column");
    f.Finish();
    return v;
}

void ImportLine(CJsonFields& f, CProtokollListe& list, const ImportContext& ctx)
{
    std::string type = f.Utf8("type", {});
    int nodeType = LineTypeOf(type);
    if (nodeType < 0) f.Fail("type", Msg("Zeilentyp PH, PF, TZ, VZ, MH, SH oder OZ erwartet."));
    // Checked against the lines already added, so of two lines of one kind the later one in the
    // document is refused.
    if (!LineKindAvailable(list, nodeType))
        f.Fail("type", Msg("Eine Protokoll-Liste hat höchstens eine Zeile dieses Typs: ") + type);
    CNode* node = nullptr;
    switch (nodeType) {
    case NT_PROT_HEADER:
    case NT_PROT_FOOTER:
    case NT_PROT_MELDE_HEADING:
    case NT_PROT_SCHRITT_HEADING: {
        TextLineForm form;
        bool heading = nodeType == NT_PROT_MELDE_HEADING || nodeType == NT_PROT_SCHRITT_HEADING;
        // Only headings have a line offset.
        if (heading) form.lineOffset = std::to_string(f.Int("lineOffset", 0, 255, 1));
        form.firstColumn = std::to_string(f.Int("firstColumn", kMinProtocolColumn, kMaxProtocolColumn, 1));
        form.attributes = GetAttributes(f);
        form.text = ToDisplayCharset(f.DeviceText("text", kMaxProtocolText, ctx.cyrillic, {}), ctx.cyrillic);
        if (heading) {
            auto* h = new CUeberschrift(&list, nodeType);
            node = h;
            list.m_children.push_back(h);
            // Whichever control of the text-line form fails, the error is reported at "text".
            Check(f, CheckUeberschriftForm(form, *h), "text");
        } else {
            auto* h = new CProtokollKopfFuss(&list, nodeType);
            node = h;
            list.m_children.push_back(h);
            Check(f, CheckKopfFussForm(form, *h), "text");
        }
        break;
    }
    case NT_PROT_SEPARATOR: {
        auto* t = new CTrennzeile(&list);
        list.m_children.push_back(t);
        TrennzeileForm form;
        // A missing character falls back to a blank.
        form.character = f.DeviceText("character", 1, ctx.cyrillic, " ");
        form.count = std::to_string(f.Int("count", 1, kMaxProtocolColumn, 1));
        form.firstColumn = std::to_string(f.Int("firstColumn", kMinProtocolColumn, kMaxProtocolColumn, 1));
        Check(f, CheckTrennzeileForm(form, *t), "character");
        node = t;
        break;
    }
    case NT_PROT_VFELD_LINE: {
        auto* l = new CVFeldZeile(&list);
        list.m_children.push_back(l);
        // Page and line are narrowed to uint8_t after their range checks.
        l->m_page = static_cast<uint8_t>(f.Int("page", 1, kMaxPageNumber, 1));
        l->m_line = static_cast<uint8_t>(f.Int("line", 1, kMaxV2LineNumber, 1));
        const Json& fields = f.Array("fields");
        for (size_t k = 0; k < fields.size(); ++k) {
            CJsonFields ff(fields[k], f.ItemPath("fields", k));
            ImportField(ff, *l, ctx);
        }
        // Sorted once all fields are in, so the order of the fields in the document does not
        // decide their order in the line.
        l->Sort();
        node = l;
        break;
    }
    // The organisation line is the one listed type without a case above; it has no fields of its
    // own to read.
    default:
        node = new COrganisationszeile(&list);
        list.m_children.push_back(node);
        break;
    }
    f.Finish();
}
}  // namespace

Json CProtocolListExchange::Export(const CProtokollListe& list, bool cyrillic)
{
    // The identifier is the base name without its first character. The name is trimmed on the
    // right here and padded again on import.
    Json doc = exchange::NewListDocument(kKind, list.GetBaseName().substr(1), DeviceToJson(TrimRight(list.m_name), cyrillic));
    doc["compatibility"] = kCompatibility[list.IsV2() ? 1 : 0];
    doc["charsPerLine"] = list.m_charsPerLine;
    doc["pageLength"] = list.m_pageLength;
    Json lines = Json::array();
    for (CNode* c : list.m_children) lines.push_back(ExportLine(*c, cyrillic));
    doc["lines"] = std::move(lines);
    return doc;
}

std::unique_ptr<CPreparedList> CProtocolListExchange::Prepare(CJsonFields& doc, const ImportContext& ctx)
{
    CProjekt& root = *ctx.root;
    CCategory* category = root.GetCategory(NT_CAT_PROTOKOLLE);
    // Without a protocol category there is nowhere to put the list, and it is refused with the
    // file-access message.
    if (!category) throw CExchangeError({}, LoadString(IDS_FILE_ACCESS));
    // The new list's own defaults serve as fallbacks for characters per line and page length.
    std::unique_ptr<CProtokollListe> list(CProtokollListe::CreateNew(category, root.GetExtension()));

    ProtokollListeForm form;
    std::string identifier = doc.Utf8("identifier", {});
    // Exactly three characters starting with "@". The digits are checked by the list form check,
    // which reports any control not named below at "identifier". "@07" gives number "07", parsed
    // to 7, which gives the base name ProtokollBaseName(7).
    if (identifier.size() != 3 || identifier[0] != '@') doc.Fail("identifier", Msg("Kennung @01 bis @31 erwartet."));
    form.number = identifier.substr(1);
    std::string name = doc.DeviceText("name", kNameWidth, ctx.cyrillic, {});
    form.name = ToDisplayCharset(name, ctx.cyrillic);
    form.v2 = doc.Choice("compatibility", kCompatibility, 0) == 1;
    form.charsPerLine = std::to_string(doc.Int("charsPerLine", 0, 255, list->m_charsPerLine));
    form.pageLength = std::to_string(doc.Int("pageLength", 0, 255, list->m_pageLength));
    long number = 0;
    ParseDialogInt(form.number, number);
    std::string base = ProtokollBaseName(number);
    CFileList* existing = category->FindByBaseName(base);
    if (existing && !ctx.replace) doc.Fail("identifier", CPreparedList::ExistingListMessage());
    // When replacing, the check gets no category to compare the list against.
    DialogCheck check = CheckProtokollListeForm(form, *list, ctx.replace ? nullptr : category);
    if (!check.ok) {
        std::string field = check.control == protctl::Name ? "name"
                            : check.control == protctl::CharsPerLine ? "charsPerLine"
                            : check.control == protctl::PageLength ? "pageLength"
                                                                    : "identifier";
        doc.Fail(field, check.message);
    }
    // Stored as device bytes padded to the name width, not as the display text that was checked.
    list->m_name = PadRight(name, kNameWidth);
    list->m_compatibility = form.v2 ? 1 : 0;
    // Both strings passed the form check above; number is reused to parse them.
    ParseDialogInt(form.charsPerLine, number);
    list->m_charsPerLine = static_cast<int>(number);
    ParseDialogInt(form.pageLength, number);
    list->m_pageLength = static_cast<int>(number);
    list->m_fileName = root.MakeFileName(base);

    const Json& lines = doc.Array("lines");
    for (size_t i = 0; i < lines.size(); ++i) {
        CJsonFields f(lines[i], doc.ItemPath("lines", i));
        ImportLine(f, *list, ctx);
    }
    doc.Finish();
    // Lines are added in document order and sorted only here, after all of them are in.
    list->Sort();

    // The list's own check before every save: numbering, offsets, size.
    CErrorInfo err;
    if (!list->Validate(err, 1)) throw CExchangeError({}, err.Format());
    // The list, its category and the list it replaces, if any, are kept together until the commit.
    return std::make_unique<loggedtexts::CPreparedGroup<CProtokollListe>>(std::move(list), *category, existing);
}

void RegisterProtocolListExchange()
{
    ListMapper m;
    m.listType = NT_PROTOKOLL_LISTE;
    m.kind = CProtocolListExchange::kKind;
    // The cast holds because the mapper is registered for NT_PROTOKOLL_LISTE only.
    m.exportList = [](CFileList& list, bool cyrillic) -> Json {
        return CProtocolListExchange::Export(static_cast<CProtokollListe&>(list), cyrillic);
    };
    m.prepare = CProtocolListExchange::Prepare;
    RegisterListMapper(std::move(m));
}
