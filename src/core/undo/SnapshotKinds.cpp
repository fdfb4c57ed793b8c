/*
 * Keeps snapshot kinds in one map keyed by list type, created on first use; registering again
 * replaces, and unknown types find null.
 */
#include "undo/SnapshotKinds.h"

#include <map>

namespace {
std::map<int, SnapshotKind>& Kinds()
{
    static std::map<int, SnapshotKind> kinds;
    return kinds;
}
}  // namespace

void RegisterSnapshotKind(int listType, SnapshotKind kind) { Kinds()[listType] = std::move(kind); }

const SnapshotKind* FindSnapshotKind(int listType)
{
    auto it = Kinds().find(listType);
    return it == Kinds().end() ? nullptr : &it->second;
}
