#include "pictures/PictureUndo.h"

#include "model/NodeTypes.h"
#include "pictures/PictureOnlineSession.h"
#include "undo/SnapshotKinds.h"

void RegisterOnlinePictureSnapshotKind()
{
    static bool done = false;
    if (done) return;
    done = true;
    RegisterBuiltInSnapshotKinds();
    const SnapshotKind* picture = FindSnapshotKind(NT_BILD);
    if (!picture) return;
    SnapshotKind online = *picture;
    online.restore = [restore = picture->restore](CFileList& list, std::span<const uint8_t> image) {
        if (!restore(list, image)) return false;
        // A failed upload has been reported; the window keeps the restored
        // state, which the next edit or a new start sends.
        if (CPictureOnlineSession* session = CPictureOnlineSession::Of(&list)) session->SendPictureAgain();
        return true;
    };
    RegisterSnapshotKind(NT_BILD, std::move(online));
}
