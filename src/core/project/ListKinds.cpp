/*
 * Keeps one process-wide registry of list kind descriptors and answers lookups by list type,
 * category, base name or first letter. Registration either appends or overwrites a matching entry
 * in place. The factory registrations touch only the factory (and base name), creating a bare
 * entry when none matches. Returned pointers point into the vector, so a later appending
 * registration can move what they point to.
 */
#include "project/ListKinds.h"

#include <algorithm>
#include <utility>

#include "util/Strings.h"

namespace {
std::vector<ListKind>& Kinds()
{
    static std::vector<ListKind> kinds;
    return kinds;
}

ListKind* Find(int listType, int category)
{
    // The first kind in registration order wins. A nonzero listType or a nonzero category suffices
    // to match, so with both zero nothing is found.
    for (ListKind& k : Kinds())
        if ((listType && k.listType == listType) || (category && k.category == category)) return &k;
    return nullptr;
}
}  // namespace

void RegisterListKind(ListKind kind)
{
    // A kind sharing either its list type or its category with an existing one replaces it whole,
    // in that entry's position.
    if (ListKind* existing = Find(kind.listType, kind.category)) *existing = std::move(kind);
    else Kinds().push_back(std::move(kind));
}

const std::vector<ListKind>& ListKinds() { return Kinds(); }

const ListKind* FindListKind(int listType) { return listType ? Find(listType, 0) : nullptr; }

const ListKind* FindListKindOfCategory(int category) { return category ? Find(0, category) : nullptr; }

const ListKind* FindListKindOfName(const std::string& baseName)
{
    // Explicit names are tried on every kind before any letter, so a fixed list's base name wins
    // over a category whose letter it starts with.
    for (const ListKind& k : Kinds()) {
        if (!k.baseName.empty() && IEquals(k.baseName, baseName)) return &k;
        for (const std::string& more : k.moreBaseNames)
            if (IEquals(more, baseName)) return &k;
    }
    if (baseName.empty()) return nullptr;
    const char first = ToUpper(baseName.substr(0, 1))[0];
    for (const ListKind& k : Kinds())
        if (k.letter && k.letter == first) return &k;
    return nullptr;
}

std::vector<int> TypeCodesOfName(const ListKind& kind, const std::string& baseName)
{
    // Without typeCodeOfName the kind's fixed typeCodes apply whatever the name. Otherwise the
    // function sees the upper-case name, and a negative answer gives an empty result.
    if (!kind.typeCodeOfName) return kind.typeCodes;
    int code = kind.typeCodeOfName(ToUpper(baseName));
    return code < 0 ? std::vector<int>() : std::vector<int>{code};
}

std::vector<const ListKind*> FixedListKinds()
{
    std::vector<const ListKind*> fixed;
    for (const ListKind& k : Kinds())
        if (!k.category && !k.baseName.empty()) fixed.push_back(&k);
    std::stable_sort(fixed.begin(), fixed.end(), [](const ListKind* a, const ListKind* b) { return a->rootRank < b->rootRank; });
    return fixed;
}

std::vector<int> CategoryTypes()
{
    std::vector<int> types;
    for (const ListKind& k : Kinds())
        if (k.category) types.push_back(k.category);
    std::sort(types.begin(), types.end());
    return types;
}

bool IsCategoryType(int nodeType) { return FindListKindOfCategory(nodeType) != nullptr; }

void RegisterCategoryFactory(int category, ListFactory factory)
{
    if (ListKind* k = Find(0, category)) {
        k->factory = std::move(factory);
        return;
    }
    ListKind k;
    k.category = category;
    k.factory = std::move(factory);
    Kinds().push_back(std::move(k));
}

const ListFactory* CategoryFactory(int category)
{
    const ListKind* k = FindListKindOfCategory(category);
    return k && k->factory ? &k->factory : nullptr;
}

void RegisterFixedListFactory(int nodeType, const std::string& baseName, ListFactory factory)
{
    if (ListKind* k = Find(nodeType, 0)) {
        k->baseName = baseName;
        k->factory = std::move(factory);
        return;
    }
    ListKind k;
    k.listType = nodeType;
    k.baseName = baseName;
    k.factory = std::move(factory);
    Kinds().push_back(std::move(k));
}

const ListFactory* FixedListFactory(int nodeType)
{
    const ListKind* k = FindListKind(nodeType);
    // Unlike CategoryFactory, this returns the factory even when it is empty. It is null only when
    // no kind has that type or the kind belongs to a category.
    return k && !k->category ? &k->factory : nullptr;
}
