/*
 * Keeps the registry of list mappers in a function-local static vector. Registering a list type
 * again replaces its entry in place; the lookups by node type or by document kind return the first
 * match, or null.
 */
#include "ListMappers.h"

#include <utility>

namespace {
std::vector<ListMapper>& Mappers()
{
    static std::vector<ListMapper> mappers;
    return mappers;
}
}  // namespace

void RegisterListMapper(ListMapper mapper)
{
    for (ListMapper& m : Mappers()) {
        if (m.listType == mapper.listType) {
            m = std::move(mapper);
            return;
        }
    }
    Mappers().push_back(std::move(mapper));
}

const std::vector<ListMapper>& ListMappers() { return Mappers(); }

const ListMapper* FindListMapper(int listType)
{
    for (const ListMapper& m : Mappers())
        if (m.listType == listType) return &m;
    return nullptr;
}

const ListMapper* FindListMapperOfKind(const std::string& kind)
{
    for (const ListMapper& m : Mappers())
        if (m.kind == kind) return &m;
    return nullptr;
}
