/*
 * Reports each list-named file that FindRefusedFiles says the project left out as an error, with
 * the file's name and the reason it was refused in the message.
 */
#include "check/RefusedFileRule.h"

#include "check/CheckContext.h"
#include "project/Category.h"
#include "project/ListFileDiagnosis.h"
#include "project/Projekt.h"
#include "util/Strings.h"

void CheckRefusedFiles(CCheckContext& context)
{
    CProjekt& root = context.Root();
    for (const RefusedListFile& r : FindRefusedFiles(root)) {
        // The file is not in the tree: the finding stands at its category.
        CCategory* category = r.category ? root.GetCategory(r.category) : nullptr;
        std::string text = "Datei " + r.fileName + " nicht in das Projekt aufgenommen: " + r.reason;
        // If the file has no category, or the root cannot resolve it, the finding is added under
        // an empty path instead.
        if (category) context.Add(CheckSeverity::Fehler, *category, text);
        else context.Add(CheckSeverity::Fehler, std::string(), text);
    }
}
