#include "undo/SnapshotKinds.h"

#include <exception>
#include <map>

#include "model/NodeTypes.h"
#include "pictures/Bild.h"
#include "pictures/ElementListe.h"
#include "protocol/ProtokollListe.h"
#include "stepseq/SchrittkettenGruppe.h"
#include "texts/StandardTextListe.h"
#include "texts/Textgruppe.h"

namespace {
std::map<int, SnapshotKind>& Kinds()
{
    static std::map<int, SnapshotKind> kinds;
    return kinds;
}

// The kinds that write and parse their whole file image in one piece.
template <class List>
SnapshotKind WholeImageKind()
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

// A picture keeps its five element lists for good; an image replaces their
// entries.
SnapshotKind PictureKind()
{
    SnapshotKind k;
    k.take = [](const CFileList& list, std::vector<uint8_t>& image) {
        auto* picture = dynamic_cast<const CBild*>(&list);
        if (!picture || !picture->m_loaded) return false;
        try {
            image = picture->Serialize();
        } catch (const std::exception&) {
            return false;
        }
        return true;
    };
    k.restore = [](CFileList& list, std::span<const uint8_t> image) {
        auto* picture = dynamic_cast<CBild*>(&list);
        if (!picture) return false;
        try {
            picture->ParseFile(image);
        } catch (const std::exception&) {
            for (int i = 0; i < CBild::kListCount; ++i) picture->List(i)->DestroyChildren();
            return false;
        }
        picture->m_loaded = 1;
        return true;
    };
    return k;
}
}  // namespace

void RegisterSnapshotKind(int listType, SnapshotKind kind) { Kinds()[listType] = std::move(kind); }

const SnapshotKind* FindSnapshotKind(int listType)
{
    auto it = Kinds().find(listType);
    return it == Kinds().end() ? nullptr : &it->second;
}

void RegisterBuiltInSnapshotKinds()
{
    static bool done = false;
    if (done) return;
    done = true;
    RegisterSnapshotKind(NT_TEXTGRUPPE, WholeImageKind<CTextgruppe>());
    RegisterSnapshotKind(NT_SCHRITTKETTEN_GRUPPE, WholeImageKind<CSchrittkettenGruppe>());
    RegisterSnapshotKind(NT_STANDARD_TEXTS, WholeImageKind<CStandardTextListe>());
    RegisterSnapshotKind(NT_PROTOKOLL_LISTE, WholeImageKind<CProtokollListe>());
    RegisterSnapshotKind(NT_BILD, PictureKind());
}
