#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <span>
#include <vector>

#include "model/FileList.h"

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

// Registers the snapshot kinds of the list kinds built into the program
// (defined with the list of kinds in kinds/). Idempotent.
void RegisterBuiltInSnapshotKinds();

// The snapshot of a kind that writes and parses its whole file image in one
// piece (Serialize, ParseFile).
template <class List>
SnapshotKind WholeImageSnapshotKind()
{
    SnapshotKind k;
    k.take = [](const CFileList& list, std::vector<uint8_t>& image) {
        if (!list.m_loaded) return false;
        try {
            image = static_cast<const List&>(list).Serialize();
        } catch (const std::exception&) {
            return false;
        }
        return true;
    };
    k.restore = [](CFileList& list, std::span<const uint8_t> image) {
        list.DestroyChildren();
        try {
            static_cast<List&>(list).ParseFile(image);
        } catch (const std::exception&) {
            list.DestroyChildren();
            return false;
        }
        list.m_loaded = 1;
        return true;
    };
    return k;
}
