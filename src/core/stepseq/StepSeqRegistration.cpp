#include "stepseq/StepSeqRegistration.h"

#include "model/NodeTypes.h"
#include "project/ListKinds.h"
#include "stepseq/SchrittkettenGruppe.h"

void RegisterStepSequenceListKinds()
{
    RegisterCategoryFactory(NT_CAT_SCHRITTKETTEN, [](CListNode* parent, const std::string& fileName) -> CFileList* {
        return new CSchrittkettenGruppe(parent, fileName);
    });
}
