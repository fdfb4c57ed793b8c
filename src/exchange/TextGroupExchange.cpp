/*
 * Converts a text group between its project objects and a JSON exchange document. Export writes
 * the group's identifier and name, then passes the lists and their message texts to the shared
 * logged-text exporter, with two lambdas that add each list's name and DB and each text's DW and
 * bit. Prepare goes the other way: it reads the group fields, checks them with the group dialog's
 * rules, builds each list through the list dialog check and ReadTexts, and runs the group's own
 * Validate. The finished group is then wrapped in a prepared group together with its category and
 * any list already stored under that file name. RegisterTextGroupExchange makes both directions
 * reachable under kKind.
 */
#include "TextGroupExchange.h"

#include <map>

#include "DeviceString.h"
#include "ExchangeDocument.h"
#include "ListMappers.h"
#include "LoggedTextLists.h"
#include "model/NodeTypes.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "texts/Meldetext.h"
#include "texts/TextDialogRules.h"
#include "texts/Textgruppe.h"
#include "texts/Textliste.h"
#include "util/Charset.h"
#include "util/ErrorInfo.h"
#include "util/StringTable.h"
#include "util/Strings.h"

namespace {
// Highest bit number a message text may use within its data word, so bits run 0 to 15.
constexpr long kMaxBit = 15;
// Accepted range for a list's DB number; the lower end is also the default when "db" is absent,
// and 255 still fits the uint8_t that m_db is stored in.
constexpr long kMinDb = 1, kMaxDb = 255;

// The field a dialog check failed on, by its control.
std::string FieldOfControl(int control)
{
    // Maps the control a dialog check reports back to the JSON field the failure is attached to;
    // any other control, including the identifier controls, falls to "identifier".
    switch (control) {
    case textctl::GroupName:
    case textctl::ListName: return "name";
    case textctl::ListDb: return "db";
    default: return "identifier";
    }
}

// Reads one list's "texts" array and appends a new CMeldetext to the list for each item, in
// document order; the list is sorted later by Prepare.
void ReadTexts(CJsonFields& listFields, CTextliste& list, const ImportContext& ctx)
{
    const Json& texts = listFields.Array("texts");
    // Keyed by (dw, bit), holding the index of the first text at that address; it is used only to
    // find a second text at the same address.
    std::map<std::pair<long, long>, size_t> addresses;
    for (size_t k = 0; k < texts.size(); ++k) {
        CJsonFields f(texts[k], listFields.ItemPath("texts", k));
        // A new message text: DW 1, bit 0, no logging, empty text.
        long dw = f.Int("dw", 0, ctx.maxDw, 1);
        // The range check keeps bit within 0..15, so the uint8_t cast below keeps its value.
        long bit = f.Int("bit", 0, kMaxBit, 0);
        loggedtexts::Logging logging = loggedtexts::ReadLogging(f);
        std::string text = f.DeviceText("text", kMaxMeldetextLength, ctx.cyrillic, {});
        f.Finish();
        // emplace gives false when the address is already taken: with two texts both at DW 3 bit
        // 7, the second one fails on its "bit" field under its own item path.
        if (!addresses.emplace(std::make_pair(dw, bit), k).second) f.Fail("bit", LoadString(62094));
        // The raw pointer goes into list.m_children, the same way Prepare hands lists to the group
        // through release().
        auto* t = new CMeldetext(&list);
        t->m_dw = static_cast<uint16_t>(dw);
        t->m_bit = static_cast<uint8_t>(bit);
        t->m_protocolNumber = logging.number;
        t->m_protocolMode = logging.mode;
        t->m_text = text;
        list.m_children.push_back(t);
    }
}
}  // namespace

// Stored names are padded to kTextNameWidth by Prepare, so they are trimmed on the right before
// conversion; both strings pass through DeviceToJson with the cyrillic flag.
Json CTextGroupExchange::Export(const CTextgruppe& group, bool cyrillic)
{
    Json doc = exchange::NewListDocument(kKind, DeviceToJson(group.m_identifier, cyrillic),
                                         DeviceToJson(TrimRight(group.m_name), cyrillic));
    auto listFields = [cyrillic](const CTextliste& list, Json& l) {
        l["name"] = DeviceToJson(TrimRight(list.m_name), cyrillic);
        l["db"] = list.m_db;
    };
    auto addressFields = [](const CTextliste&, const CMeldetext& t, Json& e) {
        e["dw"] = t.m_dw;
        e["bit"] = t.m_bit;
    };
    // ExportLists walks the group's children as CTextliste holding CMeldetext and calls listFields
    // once per list and addressFields once per text.
    Json lists = loggedtexts::ExportLists<CTextliste, CMeldetext>(group.m_children, cyrillic, listFields, addressFields);
    doc["lists"] = std::move(lists);
    return doc;
}

std::unique_ptr<CPreparedList> CTextGroupExchange::Prepare(CJsonFields& doc, const ImportContext& ctx)
{
    CProjekt& root = *ctx.root;
    CCategory* category = root.GetCategory(NT_CAT_TEXTGRUPPEN);
    // A project without the text-group category cannot take the group; the error carries no field
    // path.
    if (!category) throw CExchangeError({}, LoadString(IDS_FILE_ACCESS));

    // The group stays in a unique_ptr until the final hand-over, so an exception from any Fail
    // below releases the group object.
    std::unique_ptr<CTextgruppe> group(CTextgruppe::CreateNew(category, root.GetExtension()));
    TextgruppeForm form;
    // Identifier and name as the group dialog takes them.
    form.identifier = doc.DeviceText("identifier", 3, ctx.cyrillic, {});
    std::string name = doc.DeviceText("name", kTextNameWidth, ctx.cyrillic, {});
    // The dialog check receives the name in the display charset, while the device-charset text is
    // kept in name for storage.
    form.name = ToDisplayCharset(name, ctx.cyrillic);
    CFileList* existing = category->FindByBaseName("T" + ToUpper(form.identifier));
    // A stored list with that name fails the import only when replacing was not requested and the
    // identifier has exactly three characters.
    if (CPreparedList::Exists(root, existing, "T" + ToUpper(form.identifier)) && !ctx.replace && form.identifier.size() == 3)
        doc.Fail("identifier", CPreparedList::ExistingListMessage());
    // With replace set, the category is passed as null, so the check is given no category to
    // compare against.
    DialogCheck check = CheckTextgruppeForm(form, *group, ctx.replace ? nullptr : category);
    if (!check.ok) doc.Fail(FieldOfControl(check.control), check.message);
    group->m_identifier = form.identifier;
    // The device-charset name is padded to kTextNameWidth for storage; Export trims it again.
    group->m_name = PadRight(name, kTextNameWidth);
    group->m_fileName = root.MakeFileName("T" + ToUpper(form.identifier));

    const Json& lists = doc.Array("lists");
    // The list count is limited before any list is read, and the message is formatted with the
    // limit.
    if (lists.size() > static_cast<size_t>(kMaxTextListen))
        doc.Fail("lists", FormatMessageText(LoadString(62086), kMaxTextListen));
    for (size_t i = 0; i < lists.size(); ++i) {
        CJsonFields f(lists[i], doc.ItemPath("lists", i));
        auto list = std::make_unique<CTextliste>(group.get());
        TextlisteForm lform;
        // Unlike the group, every list must carry an identifier, so its absence fails before
        // DeviceText is asked for a default.
        if (!f.Has("identifier")) f.Fail("identifier", LoadString(62009));
        lform.identifier = f.DeviceText("identifier", 3, ctx.cyrillic, {});
        std::string lname = f.DeviceText("name", kTextNameWidth, ctx.cyrillic, {});
        lform.name = ToDisplayCharset(lname, ctx.cyrillic);
        // The number is range-checked here and then turned back into text, because the list dialog
        // check takes the DB as typed; the parsed value comes back in db.
        lform.db = std::to_string(f.Int("db", kMinDb, kMaxDb, kMinDb));
        long db = 0;
        // The group passed here holds only the lists of earlier items, because this list is pushed
        // into it only after its own checks pass.
        DialogCheck lcheck = CheckTextlisteForm(lform, *list, group.get(), db);
        if (!lcheck.ok) f.Fail(FieldOfControl(lcheck.control), lcheck.message);
        list->m_identifier = lform.identifier;
        list->m_name = PadRight(lname, kTextNameWidth);
        list->m_db = static_cast<uint8_t>(db);
        // The texts are read before Finish closes the list item; Sort and UpdateRecordLength then
        // run on the complete set of texts.
        ReadTexts(f, *list, ctx);
        f.Finish();
        list->Sort();
        list->UpdateRecordLength();
        // Ownership passes to the group only after every check on this list has passed; if a Fail
        // comes first, the unique_ptr deletes the list.
        group->m_children.push_back(list.release());
    }
    doc.Finish();

    // The group's own check before every save: identifiers that differ only
    // in letter case, a file beyond 65535 bytes.
    CErrorInfo err;
    if (!group->Validate(err, 1)) {
        std::string where;
        // Only error 62099 gets a path. Its text names a list as "N" plus the identifier, and the
        // loop compares case-insensitively and takes the second match. For lists "ab1" and "AB1"
        // with the text "NAB1", seen goes 0→1 at index 0 and matches at index 1, giving the path
        // lists[1].identifier.
        if (err.Id() == 62099) {
            for (size_t i = 0, seen = 0; i < group->m_children.size(); ++i)
                // The message names the list as the module does, with its N.
                if (IEquals("N" + static_cast<CTextliste*>(group->m_children[i])->m_identifier, err.Text()) && seen++ == 1)
                    where = doc.ItemPath("lists", i) + ".identifier";
        }
        // Any other Validate error is raised with an empty path.
        throw CExchangeError(where, err.Format());
    }
    group->Sort();
    // The group moves into the prepared group together with its category and existing, which is
    // null when no file of that name was found.
    return std::make_unique<loggedtexts::CPreparedGroup<CTextgruppe>>(std::move(group), *category, existing);
}

void RegisterTextGroupExchange()
{
    ListMapper m;
    m.listType = NT_TEXTGRUPPE;
    m.kind = CTextGroupExchange::kKind;
    // The generic list is cast to CTextgruppe, because this mapper is registered for listType
    // NT_TEXTGRUPPE.
    m.exportList = [](CFileList& list, bool cyrillic) -> Json {
        return CTextGroupExchange::Export(static_cast<CTextgruppe&>(list), cyrillic);
    };
    m.prepare = CTextGroupExchange::Prepare;
    RegisterListMapper(std::move(m));
}
