/*
 * Drives the text exchange of whole lists. Export looks up the mapper registered for a list's node
 * type and lets it build the JSON. Import checks each document's envelope, finds the mapper of its
 * "kind" and lets it build a prepared list without writing anything. PrepareAll prepares a set of
 * documents in mapper rank order, refuses duplicate base names through ctx.incoming and then runs
 * every mapper's cross-document hook. CommitAll writes the prepared lists afterwards in commit
 * order.
 */
#include "ListExchange.h"

#include <algorithm>
#include <optional>

#include "DeviceString.h"
#include "ExchangeDocument.h"
#include "ListMappers.h"
#include "model/FileList.h"
#include "project/Category.h"
#include "project/ListKinds.h"
#include "project/Projekt.h"
#include "util/Charset.h"
#include "util/FileSystem.h"
#include "util/StringTable.h"
#include "util/Strings.h"

namespace {
// The project name is stored padded with blanks to this width; the project document holds it
// trimmed.
constexpr size_t kProjectNameWidth = 32;
// From this many lists on, an import reads the directory once instead of
// looking for every file name on its own.
constexpr size_t kListsForOneReading = 4;

// Messages are written here as UTF-8 literals and shown as Cp1252 bytes.
std::string Msg(const char* utf8) { return Utf8ToCp1252(utf8); }

// Whether a document file's name (without ".json") names a list file, so
// that the document must describe that very list.
bool LooksLikeBaseName(const std::string& stem)
{
    // A stem counts when it has four characters that FindListKindOfName accepts, or when it equals
    // an extra base name some mapper declares; "t001" is compared upper-cased, while a stem such
    // as "backup" matches nothing and skips the check.
    std::string upper = ToUpper(stem);
    if (upper.size() == 4 && FindListKindOfName(upper)) return true;
    for (const ListMapper& m : ListMappers())
        for (const std::string& name : m.moreBaseNames)
            if (upper == name) return true;
    return false;
}

std::string StemOf(const std::string& fileName)
{
    std::string name = fsx::FileName(fileName);
    // ".json" is stripped whatever its case, so "T001.JSON" gives "T001"; any other name is
    // returned whole.
    return IEndsWith(name, ".json") ? name.substr(0, name.size() - 5) : name;
}

const ListMapper* MapperOfDocument(const Json& doc)
{
    // Gives null for a document that is not an object, or whose "kind" is missing or not a string,
    // because ranks are taken before any envelope is checked.
    const Json* kind = doc.is_object() && doc.contains("kind") ? &doc["kind"] : nullptr;
    return kind && kind->is_string() ? FindListMapperOfKind(kind->get<std::string>()) : nullptr;
}

// Documents are prepared in the rank of their kind.
int PrepareRank(const ExchangeSource& s)
{
    const ListMapper* mapper = MapperOfDocument(s.doc);
    // A document of unknown kind sorts with rank 1 and is refused later by Prepare.
    return mapper ? mapper->prepareRank : 1;
}

void RegisterKinds()
{
    RegisterBuiltInListKinds();
    RegisterBuiltInListMappers();
}
}  // namespace

std::string CListExchange::KindOf(const CFileList& list)
{
    RegisterKinds();
    const ListMapper* mapper = FindListMapper(list.GetType());
    return mapper ? mapper->kind : std::string();
}

std::vector<CFileList*> CListExchange::ProjectLists(CProjekt& root)
{
    std::vector<CFileList*> lists;
    // Root children are either categories, whose children are taken one level deep, or lists of
    // their own; every non-category child is treated as a CFileList.
    for (CNode* c : root.m_children) {
        if (IsCategoryType(c->GetType())) {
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
    RegisterKinds();
    const ListMapper* mapper = FindListMapper(list.GetType());
    if (!mapper)
        throw CExchangeError({}, Msg("Für Listen dieser Art gibt es noch keine Textform: ") + list.GetBaseName());
    // Mappers with loadFirst off read the file themselves, so the list stays unloaded; a failed
    // load ends the export with the file-access message.
    if (mapper->loadFirst && !list.m_loaded && !list.Load()) throw CExchangeError({}, LoadString(IDS_FILE_ACCESS));
    return mapper->exportList(list, cyrillic);
}

std::unique_ptr<CPreparedList> CListExchange::Prepare(const ExchangeSource& source, ImportContext& ctx)
{
    CJsonFields doc(source.doc, {});
    std::string kind = exchange::CheckEnvelope(doc, exchange::kListFormat);
    RegisterKinds();
    const ListMapper* mapper = FindListMapperOfKind(kind);
    // An unknown kind fails at the "kind" path before any of the document's body is read.
    if (!mapper) doc.Fail("kind", Msg("Unbekannte Listenart \"") + Utf8ToCp1252(kind) + Msg("\"."));
    std::unique_ptr<CPreparedList> prepared = mapper->prepare(doc, ctx);
    // A document file named after a list must hold that list.
    std::string stem = StemOf(source.fileName);
    // The check is skipped when there is no file name or the stem names no list; otherwise a file
    // named after list T001 whose document builds another base name is refused at "kind".
    if (!source.fileName.empty() && LooksLikeBaseName(stem) && !IEquals(stem, prepared->BaseName()))
        doc.Fail("kind", Msg("Die Datei ") + Utf8ToCp1252(fsx::FileName(source.fileName)) + Msg(" gehört zur Liste ") +
                             ToUpper(stem) + Msg(", das Dokument beschreibt ") + Utf8ToCp1252(kind) + " " +
                             prepared->BaseName() + ".");
    return prepared;
}

std::vector<std::unique_ptr<CPreparedList>> CListExchange::PrepareAll(const std::vector<ExchangeSource>& sources,
                                                                      ImportContext& ctx, std::string& failedSource)
{
    RegisterKinds();
    std::vector<const ExchangeSource*> order;
    // Pointers into sources are sorted, not the documents, and stable_sort keeps documents of
    // equal rank in the order given.
    for (const ExchangeSource& s : sources) order.push_back(&s);
    std::stable_sort(order.begin(), order.end(),
                     [](const ExchangeSource* a, const ExchangeSource* b) { return PrepareRank(*a) < PrepareRank(*b); });
    std::vector<std::unique_ptr<CPreparedList>> prepared;
    std::vector<std::string> preparedSources;
    // Every list asks whether its file exists: for more than a few, one
    // reading of the directory answers them all.
    std::optional<CProjekt::ScanScope> scan;
    // The scope lasts until PrepareAll returns and is opened only with a project root and five or
    // more documents.
    if (ctx.root && sources.size() > kListsForOneReading) scan.emplace(*ctx.root);
    for (const ExchangeSource* s : order) {
        // Set before each Prepare so that an exception leaves it naming the failing document;
        // cleared only after all have passed.
        failedSource = s->fileName;
        auto list = Prepare(*s, ctx);
        // preparedSources grows in step with prepared, so index i of one names the document of the
        // other; preparedAll hooks rely on that pairing.
        preparedSources.push_back(s->fileName);
        // A second document building the same base name is refused before its mapper's prepared
        // hook runs.
        if (ctx.incoming.count(list->BaseName()))
            throw CExchangeError("identifier", LoadString(62008) + " " + list->BaseName());
        ctx.incoming.insert(list->BaseName());
        if (const ListMapper* mapper = MapperOfDocument(s->doc); mapper && mapper->prepared) mapper->prepared(*list, ctx);
        prepared.push_back(std::move(list));
    }
    failedSource.clear();
    for (const ListMapper& m : ListMappers())
        if (m.preparedAll) m.preparedAll(prepared, preparedSources, ctx);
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
    // Stops at the first list that fails; lists written before it stay written, and the message
    // gains the failing base name as prefix.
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
    // A missing name pads to 32 blanks; ReadProjectDocument restores the width that
    // ProjectDocument trimmed.
    name = PadRight(doc.DeviceText("name", kProjectNameWidth, false, {}), kProjectNameWidth);
    std::vector<std::string> extensions = {"920", "SYS"};
    // Only "920" and "SYS" are accepted, and a missing extension gives "920"; Finish then refuses
    // any other field.
    extension = extensions[static_cast<size_t>(doc.Choice("extension", extensions, 0))];
    doc.Finish();
}
