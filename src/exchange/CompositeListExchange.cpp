/*
 * Exports a composite list as a document of its member base names, and imports it back in two
 * steps. Prepare checks the identifier against the six composite base names and each member
 * against the lists of the project or of the same import, then returns a CPreparedComposite. Its
 * Commit replaces the composite's members and saves it. RegisterCompositeListExchange hooks both
 * into the list mappers.
 */
#include "CompositeListExchange.h"

#include <set>

#include "ExchangeDocument.h"
#include "ListMappers.h"
#include "model/NodeTypes.h"
#include "project/Category.h"
#include "project/ListKinds.h"
#include "project/Projekt.h"
#include "project/VerbundListe.h"
#include "util/Charset.h"
#include "util/ErrorInfo.h"
#include "util/StringTable.h"
#include "util/Strings.h"

namespace {
constexpr int kCompositeCount = 6;
constexpr size_t kMemberNameLength = 4;
constexpr int kErrNotInProject = 62100;
constexpr int kErrAlreadyListed = 62101;

// Gives index 0 to 5 of the composite whose base name matches exactly, or -1 for none; the caller
// upper-cases first.
int CompositeIndexOf(const std::string& base)
{
    for (int i = 0; i < kCompositeCount; ++i)
        if (CVerbundListe::BaseNameOf(i) == base) return i;
    return -1;
}

// Whether the project holds a valid list with this base name.
bool ProjectHasList(CProjekt& root, const std::string& base)
{
    // Category folders are searched through FindByBaseName. Other children are compared by base
    // name ignoring case, and composite lists themselves never count.
    for (CNode* c : root.m_children) {
        if (IsCategoryType(c->GetType())) {
            if (static_cast<CCategory*>(c)->FindByBaseName(base)) return true;
        } else if (c->GetType() != NT_COMPOSITE_LIST && IEquals(static_cast<CFileList*>(c)->GetBaseName(), base)) {
            return true;
        }
    }
    return false;
}

class CPreparedComposite : public CPreparedList {
public:
    CPreparedComposite(std::string base, int index, std::vector<std::string> members)
        : CPreparedList(std::move(base)), m_index(index), m_members(std::move(members))
    {
    }
    int CommitOrder() const override { return 2; }
    // Members are added by name, so every list they name must already be in the project when
    // Commit runs.
    bool Commit(CProjekt& root, std::string& message) override
    {
        auto* c = static_cast<CVerbundListe*>(root.EnsureComposite(m_index));
        if (!c) return false;
        std::vector<std::string> old;
        // The old names are collected before any Remove, so that no loop walks m_children while
        // members are being removed from it.
        for (CNode* n : c->m_children) old.push_back(static_cast<CFileList*>(n)->GetBaseName());
        for (const std::string& name : old) c->Remove(name);
        for (const std::string& name : m_members) {
            if (!c->Add(name)) {
                CErrorInfo err;
                // A member that Add refuses is reported with error 62100 naming it.
                err.Set(kErrNotInProject, name);
                message = err.Format();
                return false;
            }
        }
        c->ChildChanged(nullptr);
        if (!c->Save()) {
            message = LoadString(IDS_FILE_ACCESS);
            return false;
        }
        return true;
    }

private:
    int m_index;
    std::vector<std::string> m_members;
};
}  // namespace

Json CCompositeListExchange::Export(const CVerbundListe& list)
{
    Json doc = exchange::NewListDocument(kKind, list.GetBaseName(), Cp1252ToUtf8(list.m_name));
    Json members = Json::array();
    for (CNode* c : list.m_children) members.push_back(static_cast<CFileList*>(c)->GetBaseName());
    doc["members"] = std::move(members);
    return doc;
}

std::unique_ptr<CPreparedList> CCompositeListExchange::Prepare(CJsonFields& doc, const ImportContext& ctx)
{
    CProjekt& root = *ctx.root;
    // The identifier is upper-cased, so "ldat1" matches. A missing one reads as empty and matches
    // no composite.
    std::string base = ToUpper(doc.Utf8("identifier", {}));
    int index = CompositeIndexOf(base);
    if (index < 0) doc.Fail("identifier", Utf8ToCp1252("LDAT1 bis LDAT3 oder ROMGEN1 bis ROMGEN3 erwartet."));
    // An existing composite is refused unless the import replaces lists.
    if (CPreparedList::Exists(root, root.GetComposite(index), base) && !ctx.replace) doc.Fail("identifier", CPreparedList::ExistingListMessage());
    // The names of the composite lists are the program's own.
    doc.Utf8("name", {});

    const Json& members = doc.Array("members");
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (size_t i = 0; i < members.size(); ++i) {
        std::string path = doc.ItemPath("members", i);
        if (!members[i].is_string()) throw CExchangeError(path, Utf8ToCp1252("Ein Text in Anführungszeichen erwartet."));
        // Members are compared upper-case, so "tneu" after "TNEU" is a duplicate and raises error
        // 62101.
        std::string name = ToUpper(members[i].get<std::string>());
        CErrorInfo err;
        if (!seen.insert(name).second) {
            err.Set(kErrAlreadyListed, name);
            throw CExchangeError(path, err.Format());
        }
        // A member must be a valid four-character name that either arrives in the same import
        // (ctx.incoming) or is already in the project. Otherwise the error shows the name as it
        // was written.
        bool known = name.size() == kMemberNameLength && IsValidNamePart(name) &&
                     (ctx.incoming.count(name) || ProjectHasList(root, name));
        if (!known) {
            err.Set(kErrNotInProject, Utf8ToCp1252(members[i].get<std::string>()));
            throw CExchangeError(path, err.Format());
        }
        names.push_back(name);
    }
    doc.Finish();
    return std::make_unique<CPreparedComposite>(base, index, std::move(names));
}

void RegisterCompositeListExchange()
{
    ListMapper m;
    m.listType = NT_COMPOSITE_LIST;
    m.kind = CCompositeListExchange::kKind;
    // The second argument of exportList is ignored for composite lists.
    m.exportList = [](CFileList& list, bool) -> Json {
        return CCompositeListExchange::Export(static_cast<CVerbundListe&>(list));
    };
    m.prepare = CCompositeListExchange::Prepare;
    // Composite lists name the others: their documents come last.
    m.prepareRank = 2;
    // The six composite base names are registered as further names of this mapper.
    for (int i = 0; i < 6; ++i) m.moreBaseNames.push_back(CVerbundListe::BaseNameOf(i));
    RegisterListMapper(std::move(m));
}
