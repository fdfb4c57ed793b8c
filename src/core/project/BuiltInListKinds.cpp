/*
 * Registers the program's list kinds once per process: the option category's factory, the
 * registrations of pictures, picture references, texts, step sequences, protocols and symbols, and
 * the system data as a fixed list.
 */
#include "project/ListKinds.h"

#include "eprom/OptionsListe.h"
#include "model/NodeTypes.h"
#include "protocol/ProtocolRegistration.h"
#include "pictures/PicturesRegistration.h"
#include "pictures/whereused/PictureReferences.h"
#include "stepseq/StepSeqRegistration.h"
#include "symbols/SymbolsRegistration.h"
#include "sysdata/SystemdatenListe.h"
#include "texts/TextsRegistration.h"

// Each list kind of the program adds its registration here.
void RegisterBuiltInListKinds()
{
    // The static flag makes repeated calls do nothing, such as the one each list-file diagnosis
    // makes.
    static bool done = false;
    if (done) return;
    done = true;
    RegisterCategoryFactory(NT_CAT_OPTIONEN, [](CListNode* parent, const std::string& fileName) -> CFileList* {
        return new COptionsListe(parent, fileName);
    });
    RegisterPictureListKinds();
    RegisterPictureReferenceHooks();
    RegisterTextListKinds();
    RegisterStepSequenceListKinds();
    RegisterProtocolListKinds();
    RegisterSymbolListKinds();
    RegisterFixedListFactory(NT_SYSDATA, "SDAT", [](CListNode* p, const std::string& f) -> CFileList* { return new CSystemdatenListe(p, f); });
}
