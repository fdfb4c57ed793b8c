#include "check/ListDamagedRule.h"

#include "check/CheckContext.h"
#include "model/Node.h"
#include "project/ListFileDiagnosis.h"
#include "project/ProjectCheck.h"
#include "util/ErrorInfo.h"
#include "util/StringTable.h"

void CheckDamagedLists(CCheckContext& context)
{
    for (CFileList* list : context.AllLists()) {
        std::string message, warning;
        bool ok;
        if (list->m_modified) {
            // Changed in a window and not saved: the file is not what counts.
            CErrorInfo err;
            ok = list->Validate(err, 1);
            if (!ok) message = err.Format();
        } else {
            ok = CheckProjectNode(*list, message, &warning);
            // The rules after this one work on the lists loaded.
            if (ok && list->GetType() != NT_OPTION_LIST && !context.EnsureLoaded(*list)) {
                ok = false;
                CErrorInfo err;
                err.Set(IDS_FILE_ACCESS);
                message = err.Format();
            }
        }
        if (!ok) {
            // A list that does not load says why, as the notice after opening does.
            int type = list->GetType();
            if (!list->m_loaded && type != NT_COMPOSITE_LIST && type != NT_OPTION_LIST)
                message = message.substr(0, message.find('\n')) + " (" +
                          DiagnoseListFile(list->GetPath(), list->GetBaseName()) + ")";
            context.Error(*list, message);
        }
        if (!warning.empty()) context.Warning(*list, warning);
    }
}
