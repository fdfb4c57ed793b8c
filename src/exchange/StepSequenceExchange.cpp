/*
 * Converts a step-sequence group to and from an exchange document. Export writes the group's
 * identifier and trimmed name, then hands its lists to the shared logged-text exporter, adding
 * each list's type letter and name and each text's address (plus the bit for bit types). Prepare
 * builds a new group from the document: it runs the group dialog's check, then for each list the
 * list dialog's check and the text ranges, then sorts each list and updates its record length. It
 * then runs the group's Validate and sorts the group, and returns it wrapped with any existing
 * group so that a later commit can replace it.
 */
#include "StepSequenceExchange.h"

#include <map>

#include "DeviceString.h"
#include "ExchangeDocument.h"
#include "ListMappers.h"
#include "LoggedTextLists.h"
#include "model/NodeTypes.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "stepseq/SchrittkettenGruppe.h"
#include "stepseq/SchrittkettenText.h"
#include "stepseq/StepSeqDialogRules.h"
#include "texts/TextLimits.h"
#include "util/Charset.h"
#include "util/ErrorInfo.h"
#include "util/StringTable.h"
#include "util/Strings.h"

namespace {
// Maps the control that a dialog check blames to the document field that gets the error; any
// control other than name and type is reported on "identifier".
std::string FieldOfControl(int control)
{
    switch (control) {
    case stepctl::Name: return "name";
    case stepctl::ListType: return "type";
    default: return "identifier";
    }
}

// The type from its letter ("F" to "Z"); -1 for anything else.
int TypeOfLetter(const std::string& letter)
{
    // Compares against the letter of every type number, so a match needs exact string equality
    // with that letter.
    for (int t = 0; t < kSchrittkettenTypCount; ++t)
        if (letter == SchrittkettenTypLetter(t)) return t;
    return -1;
}

// Appends one new step text per entry of the list's "texts" array, in document order; Prepare
// sorts them afterwards. The address defaults to the type's minimum address. The bit is read only
// for bit types and is 0 otherwise, so in other lists two texts with one address collide.
void ReadTexts(CJsonFields& listFields, CSchrittkettenListe& list, const ImportContext& ctx)
{
    const Json& texts = listFields.Array("texts");
    bool bits = IsBitTyp(list.m_type);
    std::map<std::pair<long, long>, size_t> addresses;
    for (size_t k = 0; k < texts.size(); ++k) {
        CJsonFields f(texts[k], listFields.ItemPath("texts", k));
        long address = f.Int("address", MinSchrittAddress(list.m_type), kMaxSchrittAddress, MinSchrittAddress(list.m_type));
        long bit = bits ? f.Int("bit", 0, kMaxSchrittBit, 0) : 0;
        loggedtexts::Logging logging = loggedtexts::ReadLogging(f);
        std::string text = f.DeviceText("text", kMaxSchrittTextLength, ctx.cyrillic, {});
        f.Finish();
        // The map keys (address, bit) to the entry index and rejects a repeated key on the later
        // entry. For example, two entries with address 5 and bit 3 in a bit-type list fail on the
        // second one.
        if (!addresses.emplace(std::make_pair(address, bit), k).second) f.Fail("address", LoadString(62085));
        auto* t = new CSchrittkettenText(&list);
        t->m_address = static_cast<uint8_t>(address);
        t->m_bit = static_cast<uint8_t>(bit);
        t->m_protocolNumber = logging.number;
        t->m_protocolMode = logging.mode;
        t->m_text = text;
        list.m_children.push_back(t);
    }
}
}  // namespace

// Names are stored padded, so trailing blanks are trimmed here; Prepare pads them back to
// kTextNameWidth. The identifier is written untrimmed.
Json CStepSequenceExchange::Export(const CSchrittkettenGruppe& group, bool cyrillic)
{
    Json doc = exchange::NewListDocument(kKind, DeviceToJson(group.m_identifier, cyrillic),
                                         DeviceToJson(TrimRight(group.m_name), cyrillic));
    auto listFields = [cyrillic](const CSchrittkettenListe& list, Json& l) {
        l["type"] = SchrittkettenTypLetter(list.m_type);
        l["name"] = DeviceToJson(TrimRight(list.m_name), cyrillic);
    };
    auto addressFields = [](const CSchrittkettenListe& list, const CSchrittkettenText& t, Json& e) {
        e["address"] = t.m_address;
        if (IsBitTyp(list.m_type)) e["bit"] = t.m_bit;
    };
    Json lists = loggedtexts::ExportLists<CSchrittkettenListe, CSchrittkettenText>(group.m_children, cyrillic,
                                                                                   listFields, addressFields);
    doc["lists"] = std::move(lists);
    return doc;
}

std::unique_ptr<CPreparedList> CStepSequenceExchange::Prepare(CJsonFields& doc, const ImportContext& ctx)
{
    CProjekt& root = *ctx.root;
    CCategory* category = root.GetCategory(NT_CAT_SCHRITTKETTEN);
    // Without the step-sequence category there is nowhere to place the group, so the import stops
    // with a file-access message and no path.
    if (!category) throw CExchangeError({}, LoadString(IDS_FILE_ACCESS));

    std::unique_ptr<CSchrittkettenGruppe> group(CSchrittkettenGruppe::CreateNew(category, root.GetExtension()));
    SchrittkettenGruppeForm form;
    form.identifier = doc.DeviceText("identifier", 3, ctx.cyrillic, {});
    std::string name = doc.DeviceText("name", kTextNameWidth, ctx.cyrillic, {});
    form.name = ToDisplayCharset(name, ctx.cyrillic);
    // The group's file base name is "G" plus the upper-cased identifier, both for the lookup of an
    // existing group and for the new file name.
    std::string upper = ToUpper(form.identifier);
    CFileList* existing = category->FindByBaseName("G" + upper);
    // This test of an existing file applies only to 3-character identifiers and is skipped when
    // replacing.
    if (existing && !ctx.replace && upper.size() == 3) doc.Fail("identifier", CPreparedList::ExistingListMessage());
    // When replacing, the check gets no category to compare against.
    DialogCheck check = CheckSchrittkettenGruppeForm(form, *group, ctx.replace ? nullptr : category);
    if (!check.ok) doc.Fail(FieldOfControl(check.control), check.message);
    // Identifiers keep their spelling: the file holds them as they were typed.
    group->m_identifier = form.identifier;
    // The stored name is the raw device text padded to the field width; the display-charset copy
    // in the form is used only for the check.
    group->m_name = PadRight(name, kTextNameWidth);
    group->m_fileName = root.MakeFileName("G" + upper);

    const Json& lists = doc.Array("lists");
    if (lists.size() > static_cast<size_t>(kMaxSchrittkettenListen))
        doc.Fail("lists", FormatMessageText(LoadString(62086), kMaxSchrittkettenListen));
    for (size_t i = 0; i < lists.size(); ++i) {
        CJsonFields f(lists[i], doc.ItemPath("lists", i));
        auto list = std::make_unique<CSchrittkettenListe>(group.get());
        SchrittkettenListeForm lform;
        // Each list needs an identifier, unlike the group, whose identifier defaults to empty.
        if (!f.Has("identifier")) f.Fail("identifier", LoadString(62009));
        lform.identifier = f.DeviceText("identifier", 3, ctx.cyrillic, {});
        // A missing type means "F".
        std::string letter = f.DeviceText("type", 1, ctx.cyrillic, "F");
        lform.type = TypeOfLetter(letter);
        if (lform.type < 0) f.Fail("type", Utf8ToCp1252("Listentyp F, E, A, M, T oder Z erwartet."));
        std::string lname = f.DeviceText("name", kTextNameWidth, ctx.cyrillic, {});
        lform.name = ToDisplayCharset(lname, ctx.cyrillic);
        DialogCheck lcheck = CheckSchrittkettenListeForm(lform, *list, group.get());
        if (!lcheck.ok) f.Fail(FieldOfControl(lcheck.control), lcheck.message);
        list->m_identifier = lform.identifier;
        list->m_type = static_cast<uint8_t>(lform.type);
        list->m_name = PadRight(lname, kTextNameWidth);
        ReadTexts(f, *list, ctx);
        f.Finish();
        // Sorting and the record length come only after all texts are in, since both depend on the
        // complete set of texts.
        list->Sort();
        list->UpdateRecordLength();
        // Ownership passes to the group's children only after every check on the list has passed.
        group->m_children.push_back(list.release());
    }
    doc.Finish();

    // The group's own check before every save, e.g. a file beyond 65535 bytes.
    CErrorInfo err;
    // The group's own check covers what the per-field checks cannot, such as the total file size.
    if (!group->Validate(err, 1)) throw CExchangeError({}, err.Format());
    group->Sort();
    return std::make_unique<loggedtexts::CPreparedGroup<CSchrittkettenGruppe>>(std::move(group), *category, existing);
}

void RegisterStepSequenceExchange()
{
    ListMapper m;
    m.listType = NT_SCHRITTKETTEN_GRUPPE;
    m.kind = CStepSequenceExchange::kKind;
    m.exportList = [](CFileList& list, bool cyrillic) -> Json {
        return CStepSequenceExchange::Export(static_cast<CSchrittkettenGruppe&>(list), cyrillic);
    };
    m.prepare = CStepSequenceExchange::Prepare;
    RegisterListMapper(std::move(m));
}
