// The list of the kinds of lists built into the program: one line per kind,
// naming what the kind registers from its own folder (its descriptor, its
// undo snapshot and how "Ersetzen..." reaches its texts; none where it has
// no such part).
#include "eprom/OptionsRegistration.h"
#include "pictures/PicturesRegistration.h"
#include "pictures/PicturesReplace.h"
#include "project/ListKinds.h"
#include "protocol/ProtocolRegistration.h"
#include "protocol/ProtocolReplace.h"
#include "search/ListTextReplace.h"
#include "stepseq/StepSeqRegistration.h"
#include "stepseq/StepSeqReplace.h"
#include "symbols/SymbolsRegistration.h"
#include "sysdata/SysdataRegistration.h"
#include "texts/TextsRegistration.h"
#include "texts/TextsReplace.h"
#include "undo/SnapshotKinds.h"

namespace {
struct CoreKind {
    void (*descriptors)();  // project/ListKinds.h
    void (*snapshots)();    // undo/SnapshotKinds.h
    void (*replace)();      // search/ListTextReplace.h
};

const CoreKind kKinds[] = {
    {RegisterOptionListKinds, nullptr, nullptr},
    {RegisterPictureListKinds, RegisterPictureSnapshotKinds, RegisterPictureReplaceAccess},
    {RegisterTextListKinds, RegisterTextSnapshotKinds, RegisterTextListReplaceAccess},
    {RegisterStepSequenceListKinds, RegisterStepSequenceSnapshotKinds, RegisterStepSequenceReplaceAccess},
    {RegisterProtocolListKinds, RegisterProtocolSnapshotKinds, RegisterProtocolReplaceAccess},
    {RegisterSymbolListKinds, nullptr, nullptr},
    {RegisterSysdataListKinds, nullptr, nullptr},
};

void RegisterEach(void (*CoreKind::*part)())
{
    for (const CoreKind& k : kKinds)
        if (k.*part) (k.*part)();
}
}  // namespace

void RegisterBuiltInListKinds()
{
    static bool done = false;
    if (done) return;
    done = true;
    RegisterEach(&CoreKind::descriptors);
}

void RegisterBuiltInSnapshotKinds()
{
    static bool done = false;
    if (done) return;
    done = true;
    RegisterEach(&CoreKind::snapshots);
}

void RegisterBuiltInReplaceAccess()
{
    static bool done = false;
    if (done) return;
    done = true;
    RegisterEach(&CoreKind::replace);
}
