#include "pictures/PicturesReplace.h"

#include "app/Application.h"
#include "model/NodeTypes.h"
#include "model/ProjectContext.h"
#include "pictures/VFeld.h"
#include "pictures/rules/ElementValues.h"
#include "search/ListTextReplace.h"

namespace {
// A V-field has a text only as a comment field.
std::string TextOf(CNode* node)
{
    if (auto* f = dynamic_cast<CVFeld*>(node)) return f->m_fieldType == VFT_KOMMENTAR ? f->m_comment : std::string();
    return {};
}

bool Bind(CListNode&, CNode* node, TextBinding& change)
{
    auto* f = dynamic_cast<CVFeld*>(node);
    if (!f || f->m_fieldType != VFT_KOMMENTAR) return false;
    // The whole form of the V-field dialog with the new comment: every
    // other value stays as it is.
    change.check = [f](const std::string& display, std::string& device) {
        bool cyrillic = f->GetContext().IsCyrillic();
        VFeldValues before = VFeldValuesOf(*f);
        VFeldForm form = VFeldFormFrom(before, cyrillic);
        form.comment = display;
        VFeldValues out;
        DialogCheck c = CheckVFeldForm(form, App().Settings().maxDwNumber, cyrillic, before, out);
        if (c.ok) device = out.comment;
        return c;
    };
    change.store = [f](const std::string& device) {
        VFeldValues values = VFeldValuesOf(*f);
        values.comment = device;
        int oldType = f->m_fieldType;
        ApplyVFeldValues(*f, values);
        f->ParametersChanged(oldType);
    };
    return true;
}
}  // namespace

void RegisterPictureReplaceAccess() { RegisterTextReplaceAccess(NT_VFELD_LIST, {TextOf, Bind}); }
