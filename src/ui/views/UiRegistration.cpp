#include "views/NodeCommands.h"

// Each kind of list that has dialogs of its own declares its registration
// function here and calls it below, one line per kind. Keep the lines short
// and independent so that parallel additions merge cleanly.
void RegisterProjectUiHandlers();  // the root's "Neue Liste anlegen" (views/NewListDialog.cpp)
void RegisterTextUiHandlers();     // text groups, lists, message texts, standard texts (texts/TextDialogs.h)
void RegisterStepSequenceUiHandlers(); // step-sequence groups, lists, texts (stepseq/StepSeqUi.cpp)
void RegisterEpromUiHandlers();    // composite editor, card writing and reading (eprom/EpromUi.cpp)
void RegisterSysdataUiHandlers();  // system data list property sheet (sysdata/SysdataUi.cpp)
void RegisterProtocolUiHandlers(); // protocol lists, lines, fields (protocol/ProtocolUi.cpp)
void RegisterPictureUiHandlers();  // pictures, V-fields, bars, online configuration (pictures/PicturesUi.cpp)
void RegisterTransferUiHandlers(); // module directory, load, read, delete, operator keyboard (transfer/TransferUi.cpp)
void RegisterPrintUiHandlers();    // printing of every list window (print/ListPrinter.cpp)
void RegisterUiSnapshotKinds();    // undo snapshots of the list kinds (views/UndoHistory.cpp)
void RegisterWhereUsedUi();        // where pictures name a text group or list (whereused/KennungLoeschenDlg.cpp)

void RegisterUiHandlers()
{
    static bool done = false;
    if (done) return;
    done = true;
    RegisterProjectUiHandlers();
    RegisterTextUiHandlers();
    RegisterStepSequenceUiHandlers();
    RegisterSysdataUiHandlers();
    RegisterProtocolUiHandlers();
    RegisterTransferUiHandlers();
    RegisterPrintUiHandlers();
    RegisterEpromUiHandlers();
    RegisterPictureUiHandlers();
    RegisterUiSnapshotKinds();
    RegisterWhereUsedUi();
}
