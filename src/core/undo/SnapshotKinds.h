#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class CFileList;

// How the whole state of a list kind is taken and put back: with the list's
// own file writer and reader, so a step back is exact to the byte. A kind
// without an entry has no undo.
struct SnapshotKind {
    std::function<bool(const CFileList& list, std::vector<uint8_t>& image)> take;
    // Replaces the list's entries by the image's; false leaves it empty.
    std::function<bool(CFileList& list, std::span<const uint8_t> image)> restore;
};
void RegisterSnapshotKind(int listType, SnapshotKind kind);
const SnapshotKind* FindSnapshotKind(int listType);

// Registers the snapshot kinds of the list kinds built into the program. Idempotent.
void RegisterBuiltInSnapshotKinds();
