#include "ListExchange.h"

#include <algorithm>
#include <optional>

#include "CompositeListExchange.h"
#include "DeviceString.h"
#include "ExchangeDocument.h"
#include "OptionListExchange.h"
#include "PictureExchange.h"
#include "StandardTextsExchange.h"
#include "ProtocolListExchange.h"
#include "StepSequenceExchange.h"
#include "SymbolTableExchange.h"
#include "SystemDataExchange.h"
#include "TextGroupExchange.h"
#include "eprom/OptionsListe.h"
#include "eprom/VerbundListe.h"
#include "pictures/Bild.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "protocol/ProtokollListe.h"
#include "stepseq/SchrittkettenGruppe.h"
#include "symbols/AnwenderSymboltabelle.h"
#include "symbols/FesteSymboltabelle.h"
#include "sysdata/SystemdatenListe.h"
#include "texts/StandardTextListe.h"
#include "texts/Textgruppe.h"
#include "util/Charset.h"
#include "util/FileSystem.h"
#include "util/StringTable.h"
#include "util/Strings.h"

namespace {
constexpr size_t kProjectNameWidth = 32;
const char* const kFixedBaseNames[] = {"SDAT", "XTEX", "ASYM", "FSYM", "ERST", "LDAT1", "LDAT2",
                                       "LDAT3", "ROMGEN1", "ROMGEN2", "ROMGEN3"};
constexpr const char* kPrefixLetters = "BTGPC";
// From this many lists on, an import reads the directory once instead of
// looking for every file name on its own.
constexpr size_t kListsForOneReading = 4;

std::string Msg(const char* utf8) { return Utf8ToCp1252(utf8); }

// Whether a document file's name (without ".json") names a list file, so
// that the document must describe that very list.
bool LooksLikeBaseName(const std::string& stem)
{
    std::string upper = ToUpper(stem);
    for (const char* fixed : kFixedBaseNames)
        if (upper == fixed) return true;
    return upper.size() == 4 && std::string(kPrefixLetters).find(upper[0]) != std::string::npos;
}

std::string StemOf(const std::string& fileName)
{
    std::string name = fsx::FileName(fileName);
    return IEndsWith(name, ".json") ? name.substr(0, name.size() - 5) : name;
}

// Documents of composite lists need the others first, the system data list's comes first.
int PrepareRank(const ExchangeSource& s)
{
    const Json* kind = s.doc.is_object() && s.doc.contains("kind") ? &s.doc["kind"] : nullptr;
    if (kind && *kind == exchange::kKindSystemData) return 0;
    if (kind && *kind == exchange::kKindCompositeList) return 2;
    return 1;
}
}  // namespace

namespace {
// Pictures may name text groups of the same import: those are looked up
// among the prepared lists first, then in the project.
void NoteMissingTexts(const std::vector<std::unique_ptr<CPreparedList>>& prepared,
                      const std::vector<std::string>& sources, ImportContext& ctx)
{
    auto find = [&prepared, &ctx](const std::string& identifier) -> const CTextgruppe* {
        const std::string base = "T" + ToUpper(identifier);
        for (const auto& p : prepared)
            if (p->BaseName() == base) return dynamic_cast<const CTextgruppe*>(p->Built());
        CCategory* groups = ctx.root->GetCategory(NT_CAT_TEXTGRUPPEN);
        if (!groups || (!groups->m_loaded && !groups->Load())) return nullptr;
        auto* g = dynamic_cast<CTextgruppe*>(groups->FindByBaseName(base));
        return g && (g->m_loaded || g->Load()) ? g : nullptr;
    };
    for (size_t i = 0; i < prepared.size(); ++i)
        if (auto* b = dynamic_cast<const CBild*>(prepared[i]->Built()))
            CPictureExchange::NoteMissingTexts(*b, Utf8ToCp1252(sources[i]), find, ctx.notices);
}
}  // namespace

std::string CListExchange::KindOf(const CFileList& list)
{
    switch (list.GetType()) {
    case NT_BILD: return CPictureExchange::kKindPicture;
    case NT_TEXTGRUPPE: return exchange::kKindTextGroup;
    case NT_SCHRITTKETTEN_GRUPPE: return exchange::kKindStepSequenceGroup;
    case NT_PROTOKOLL_LISTE: return CProtocolListExchange::kKind;
    case NT_STANDARD_TEXTS: return exchange::kKindStandardTexts;
    case NT_SYSDATA: return exchange::kKindSystemData;
    case NT_OPTION_LIST: return exchange::kKindOptionList;
    case NT_COMPOSITE_LIST: return exchange::kKindCompositeList;
    case NT_USER_SYMBOLS: return CSymbolTableExchange::kKindUserSymbols;
    case NT_FIXED_SYMBOLS: return CSymbolTableExchange::kKindFixedSymbols;
    default: return {};
    }
}

std::vector<CFileList*> CListExchange::ProjectLists(CProjekt& root)
{
    std::vector<CFileList*> lists;
    for (CNode* c : root.m_children) {
        if (c->GetType() >= NT_CAT_BILDER && c->GetType() <= NT_CAT_OPTIONEN) {
            for (CNode* l : static_cast<CCategory*>(c)->m_children) lists.push_back(static_cast<CFileList*>(l));
        } else {
            lists.push_back(static_cast<CFileList*>(c));
        }
    }
    return lists;
}

CFileList* CListExchange::FindList(CProjekt& root, const std::string& baseName)
{
    for (CFileList* l : ProjectLists(root))
        if (IEquals(l->GetBaseName(), baseName)) return l;
    return nullptr;
}

Json CListExchange::Export(CFileList& list, bool cyrillic)
{
    std::string kind = KindOf(list);
    if (kind.empty())
        throw CExchangeError({}, Msg("Für Listen dieser Art gibt es noch keine Textform: ") + list.GetBaseName());
    // Option lists are never loaded: their file is read whole.
    if (kind == exchange::kKindOptionList) return COptionListExchange::Export(static_cast<COptionsListe&>(list));
    if (!list.m_loaded && !list.Load()) throw CExchangeError({}, LoadString(IDS_FILE_ACCESS));
    switch (list.GetType()) {
    case NT_BILD: return CPictureExchange::Export(static_cast<CBild&>(list), cyrillic);
    case NT_TEXTGRUPPE: return CTextGroupExchange::Export(static_cast<CTextgruppe&>(list), cyrillic);
    case NT_SCHRITTKETTEN_GRUPPE: return CStepSequenceExchange::Export(static_cast<CSchrittkettenGruppe&>(list), cyrillic);
    case NT_PROTOKOLL_LISTE: return CProtocolListExchange::Export(static_cast<CProtokollListe&>(list), cyrillic);
    case NT_STANDARD_TEXTS: return CStandardTextsExchange::Export(static_cast<CStandardTextListe&>(list), cyrillic);
    case NT_SYSDATA: return CSystemDataExchange::Export(static_cast<CSystemdatenListe&>(list));
    case NT_USER_SYMBOLS: return CSymbolTableExchange::Export(static_cast<CAnwenderSymboltabelle&>(list));
    case NT_FIXED_SYMBOLS: return CSymbolTableExchange::Export(static_cast<CFesteSymboltabelle&>(list));
    default: return CCompositeListExchange::Export(static_cast<CVerbundListe&>(list));
    }
}

std::unique_ptr<CPreparedList> CListExchange::Prepare(const ExchangeSource& source, ImportContext& ctx)
{
    CJsonFields doc(source.doc, {});
    std::string kind = exchange::CheckEnvelope(doc, exchange::kListFormat);
    std::unique_ptr<CPreparedList> prepared;
    if (kind == CPictureExchange::kKindPicture) prepared = CPictureExchange::Prepare(doc, ctx);
    else if (kind == exchange::kKindTextGroup) prepared = CTextGroupExchange::Prepare(doc, ctx);
    else if (kind == exchange::kKindStepSequenceGroup) prepared = CStepSequenceExchange::Prepare(doc, ctx);
    else if (kind == CProtocolListExchange::kKind) prepared = CProtocolListExchange::Prepare(doc, ctx);
    else if (kind == exchange::kKindStandardTexts) prepared = CStandardTextsExchange::Prepare(doc, ctx);
    else if (kind == exchange::kKindSystemData) prepared = CSystemDataExchange::Prepare(doc, ctx);
    else if (kind == exchange::kKindOptionList) prepared = COptionListExchange::Prepare(doc, ctx);
    else if (kind == exchange::kKindCompositeList) prepared = CCompositeListExchange::Prepare(doc, ctx);
    else if (kind == CSymbolTableExchange::kKindUserSymbols) prepared = CSymbolTableExchange::PrepareUser(doc, ctx);
    else if (kind == CSymbolTableExchange::kKindFixedSymbols) prepared = CSymbolTableExchange::PrepareFixed(doc, ctx);
    else
        doc.Fail("kind", Msg("Unbekannte Listenart \"") + Utf8ToCp1252(kind) + Msg("\"."));
    // A document file named after a list must hold that list.
    std::string stem = StemOf(source.fileName);
    if (!source.fileName.empty() && LooksLikeBaseName(stem) && !IEquals(stem, prepared->BaseName()))
        doc.Fail("kind", Msg("Die Datei ") + Utf8ToCp1252(fsx::FileName(source.fileName)) + Msg(" gehört zur Liste ") +
                             ToUpper(stem) + Msg(", das Dokument beschreibt ") + Utf8ToCp1252(kind) + " " +
                             prepared->BaseName() + ".");
    return prepared;
}

std::vector<std::unique_ptr<CPreparedList>> CListExchange::PrepareAll(const std::vector<ExchangeSource>& sources,
                                                                      ImportContext& ctx, std::string& failedSource)
{
    std::vector<const ExchangeSource*> order;
    for (const ExchangeSource& s : sources) order.push_back(&s);
    std::stable_sort(order.begin(), order.end(),
                     [](const ExchangeSource* a, const ExchangeSource* b) { return PrepareRank(*a) < PrepareRank(*b); });
    std::vector<std::unique_ptr<CPreparedList>> prepared;
    std::vector<std::string> preparedSources;
    // Every list asks whether its file exists: for more than a few, one
    // reading of the directory answers them all.
    std::optional<CProjekt::ScanScope> scan;
    if (ctx.root && sources.size() > kListsForOneReading) scan.emplace(*ctx.root);
    for (const ExchangeSource* s : order) {
        failedSource = s->fileName;
        auto list = Prepare(*s, ctx);
        preparedSources.push_back(s->fileName);
        if (ctx.incoming.count(list->BaseName()))
            throw CExchangeError("identifier", LoadString(62008) + " " + list->BaseName());
        ctx.incoming.insert(list->BaseName());
        // The other lists' headers and lengths take the new project name.
        if (list->CommitOrder() == 0) ctx.root->m_name = CSystemDataExchange::ProjectNameOf(*list);
        prepared.push_back(std::move(list));
    }
    failedSource.clear();
    NoteMissingTexts(prepared, preparedSources, ctx);
    return prepared;
}

bool CListExchange::CommitAll(CProjekt& root, std::vector<std::unique_ptr<CPreparedList>>& lists, std::string& message)
{
    std::stable_sort(lists.begin(), lists.end(),
                     [](const auto& a, const auto& b) { return a->CommitOrder() < b->CommitOrder(); });
    // The saves find the files they replace in one reading of the directory;
    // the files they write are found under the names they were written under.
    std::optional<CProjekt::ScanScope> scan;
    if (lists.size() > kListsForOneReading) scan.emplace(root);
    for (auto& l : lists) {
        if (!l->Commit(root, message)) {
            message = l->BaseName() + ": " + message;
            return false;
        }
    }
    return true;
}

Json CListExchange::ProjectDocument(const CProjekt& root)
{
    Json doc = Json::object();
    doc["format"] = exchange::kProjectFormat;
    doc["version"] = exchange::kDocumentVersion;
    doc["name"] = DeviceToJson(TrimRight(root.m_name), false);
    doc["extension"] = root.GetExtension();
    return doc;
}

void CListExchange::ReadProjectDocument(const Json& json, std::string& name, std::string& extension)
{
    CJsonFields doc(json, {});
    exchange::CheckEnvelope(doc, exchange::kProjectFormat);
    name = PadRight(doc.DeviceText("name", kProjectNameWidth, false, {}), kProjectNameWidth);
    std::vector<std::string> extensions = {"920", "SYS"};
    extension = extensions[static_cast<size_t>(doc.Choice("extension", extensions, 0))];
    doc.Finish();
}
