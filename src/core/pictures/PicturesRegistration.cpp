#include "pictures/PicturesRegistration.h"

#include "listfile/ListHeader.h"
#include "model/NodeTypes.h"
#include "pictures/Bild.h"
#include "pictures/PicturesDemo.h"
#include "pictures/whereused/PictureReferences.h"
#include "project/ListKinds.h"
#include "pictures/ElementListe.h"
#include "undo/SnapshotKinds.h"

void RegisterPictureListKinds()
{
    ListKind k;
    k.listType = NT_BILD;
    k.category = NT_CAT_BILDER;
    k.categoryNameId = 63349;
    k.pattern = "B*";
    k.letter = 'B';
    k.typeCodes = {LTC_PICTURE};
    k.longHeader = true;
    k.factory = [](CListNode* parent, const std::string& fileName) -> CFileList* {
        return new CBild(parent, fileName);
    };
    // Pictures name texts and symbols: they come last.
    k.demo = [](CProjekt& root, const std::string&, std::string& failed) { return AddDemoPictures(root, failed); };
    k.demoRank = 5;
    k.demoCompositeRank = 2;
    // A stand-in registered in the kind's place is not measured.
    k.fileSize = [](const CFileList& l) -> size_t {
        auto* list = dynamic_cast<const CBild*>(&l);
        return list ? list->ComputeTotalLength() : 0;
    };
    RegisterListKind(std::move(k));
    // Text groups ask the pictures where they are named.
    RegisterPictureReferenceHooks();
}

void RegisterPictureSnapshotKinds()
{
    // A picture keeps its five element lists for good; an image replaces
    // their entries.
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
    RegisterSnapshotKind(NT_BILD, std::move(k));
}
