#include "pictures/PicturesRegistration.h"

#include "model/NodeTypes.h"
#include "pictures/Bild.h"
#include "project/ListKinds.h"

void RegisterPictureListKinds()
{
    RegisterCategoryFactory(NT_CAT_BILDER, [](CListNode* parent, const std::string& fileName) -> CFileList* {
        return new CBild(parent, fileName);
    });
}
