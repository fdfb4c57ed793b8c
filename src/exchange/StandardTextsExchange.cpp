/*
 * Converts the fixed standard text list, whose base name is always "XTEX", into a JSON document
 * and back. Prepare checks the identifier, refuses an existing list unless a replace was asked
 * for, numbers the entries by position and checks each text with the dialog's rule. It then runs
 * the list's own Validate. CPreparedStandardTexts keeps the built list and the list it replaces
 * until Commit hands both to CommitNode, with the project itself as the parent.
 */
#include "StandardTextsExchange.h"

#include "DeviceString.h"
#include "ExchangeDocument.h"
#include "ListMappers.h"
#include "model/NodeTypes.h"
#include "project/Projekt.h"
#include "texts/StandardText.h"
#include "texts/StandardTextListe.h"
#include "texts/TextDialogRules.h"
#include "util/Charset.h"
#include "util/ErrorInfo.h"
#include "util/StringTable.h"

namespace {
constexpr const char* kBaseName = "XTEX";

class CPreparedStandardTexts : public CPreparedList {
public:
    // existing is the fixed list found in the tree, null when there is none.
    CPreparedStandardTexts(std::unique_ptr<CStandardTextListe> list, CFileList* existing)
        : CPreparedList(kBaseName), m_list(std::move(list)), m_existing(existing)
    {
    }
    bool Commit(CProjekt& root, std::string& message) override
    {
        return CommitNode(root, root, m_existing, std::move(m_list), message);
    }

private:
    std::unique_ptr<CStandardTextListe> m_list;
    CFileList* m_existing;
};
}  // namespace

Json CStandardTextsExchange::Export(const CStandardTextListe& list, bool cyrillic)
{
    // The name goes through plain CP1252-to-UTF-8 conversion, while the texts go through
    // DeviceToJson with the character set.
    Json doc = exchange::NewListDocument(kKind, kBaseName, Cp1252ToUtf8(list.m_name));
    Json texts = Json::array();
    for (CNode* c : list.m_children) {
        auto* t = static_cast<CStandardText*>(c);
        Json e = Json::object();
        e["number"] = t->m_number;
        e["text"] = DeviceToJson(t->m_text, cyrillic);
        texts.push_back(std::move(e));
    }
    doc["texts"] = std::move(texts);
    return doc;
}

std::unique_ptr<CPreparedList> CStandardTextsExchange::Prepare(CJsonFields& doc, const ImportContext& ctx)
{
    CProjekt& root = *ctx.root;
    // Without an identifier the fallback "XTEX" passes; any other value is refused.
    if (doc.Utf8("identifier", kBaseName) != kBaseName) doc.Fail("identifier", Utf8ToCp1252("\"XTEX\" erwartet."));
    // The name of a fixed list is the program's own; the document only shows it.
    doc.Utf8("name", {});
    CFileList* existing = root.FindFixedList(NT_STANDARD_TEXTS);
    // A file on disk that the tree lacks counts as existing too, and is overwritten only on
    // replace.
    if (CPreparedList::Exists(root, existing, kBaseName) && !ctx.replace) doc.Fail("identifier", CPreparedList::ExistingListMessage());

    auto list = std::make_unique<CStandardTextListe>(&root, root.MakeFileName(kBaseName));
    list->m_valid = 1;
    list->m_loaded = 1;
    const Json& texts = doc.Array("texts");
    // Too many entries are refused as a whole before any entry is read.
    if (texts.size() > static_cast<size_t>(kMaxStandardTexts))
        doc.Fail("texts", FormatMessageText(LoadString(62086), kMaxStandardTexts));
    for (size_t k = 0; k < texts.size(); ++k) {
        CJsonFields f(texts[k], doc.ItemPath("texts", k));
        // The expected number is the position plus one: the third entry must state 3, or state no
        // number at all.
        long number = static_cast<long>(k) + 1;
        // Entries are numbered by their position; a number states it.
        if (f.Int("number", 1, kMaxStandardTexts, number) != number)
            f.Fail("number", Utf8ToCp1252("Nummer " + std::to_string(number) +
                                          " erwartet: die Standardtexte sind lückenlos von 1 an numeriert."));
        std::string device = f.DeviceText("text", kMaxStandardTextLength, ctx.cyrillic, {});
        std::string stored;
        // The dialog rule runs on display text, and its stored result is discarded; the list keeps
        // the device bytes through SetText.
        DialogCheck check = CheckStandardTextForm(std::to_string(number), ToDisplayCharset(device, ctx.cyrillic), stored);
        if (!check.ok) f.Fail("text", check.message);
        f.Finish();
        auto* t = new CStandardText(list.get(), static_cast<int>(number));
        t->SetText(device);
        list->m_children.push_back(t);
    }
    doc.Finish();
    CErrorInfo err;
    // The whole list gets its own check only after every entry passed the entry checks.
    if (!list->Validate(err, 1)) throw CExchangeError({}, err.Format());
    return std::make_unique<CPreparedStandardTexts>(std::move(list), existing);
}

void RegisterStandardTextsExchange()
{
    ListMapper m;
    m.listType = NT_STANDARD_TEXTS;
    m.kind = CStandardTextsExchange::kKind;
    m.exportList = [](CFileList& list, bool cyrillic) -> Json {
        return CStandardTextsExchange::Export(static_cast<CStandardTextListe&>(list), cyrillic);
    };
    m.prepare = CStandardTextsExchange::Prepare;
    RegisterListMapper(std::move(m));
}
