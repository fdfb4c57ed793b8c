/*
 * Offers to create one of two fixed lists of a project, the user symbol table or the standard text
 * list, and creates the chosen one. A radio button is enabled only while the project lacks that
 * list and a factory is registered for its kind. ChosenType reports the checked, enabled button,
 * or 0. CreateFixedList builds the list, writes its file, unloads it and then adds it under the
 * project. RegisterProjectUiHandlers makes this dialog the "new" command of a project node.
 */
#include "views/NewListDialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/Application.h"
#include "project/ListKinds.h"
#include "project/Projekt.h"
#include "util/ErrorInfo.h"
#include "util/StringTable.h"
#include "views/NodeCommands.h"

namespace {
std::string BaseNameOf(int nodeType)
{
    const ListKind* kind = FindListKind(nodeType);
    return kind ? kind->baseName : std::string();
}

// A list kind that is not built cannot be created either.
bool Creatable(CProjekt& root, int nodeType)
{
    // CreateFixedList checks more than this: it also needs a callable factory and a non-empty base
    // name.
    return !root.FindFixedList(nodeType) && FixedListFactory(nodeType) != nullptr;
}
}  // namespace

CNewListDialog::CNewListDialog(CProjekt& root, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Neue Liste anlegen"));
    auto* group = new QGroupBox(this);
    auto* inner = new QVBoxLayout(group);
    m_userSymbols = new QRadioButton(QStringLiteral("Anwender-Symboltabelle"), group);
    m_standardTexts = new QRadioButton(QStringLiteral("Standard-Textliste"), group);
    inner->addWidget(m_userSymbols);
    inner->addWidget(m_standardTexts);
    m_userSymbols->setEnabled(Creatable(root, NT_USER_SYMBOLS));
    m_standardTexts->setEnabled(Creatable(root, NT_STANDARD_TEXTS));
    // User symbols are preselected when they can be created. Otherwise the standard text list is
    // checked only if it is enabled, so with both disabled nothing is checked and ChosenType
    // answers 0.
    if (root.FindFixedList(NT_USER_SYMBOLS) || !m_userSymbols->isEnabled())
        m_standardTexts->setChecked(m_standardTexts->isEnabled());
    else
        m_userSymbols->setChecked(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
}

int CNewListDialog::ChosenType() const
{
    // A checked but disabled button never counts.
    if (m_userSymbols->isEnabled() && m_userSymbols->isChecked()) return NT_USER_SYMBOLS;
    if (m_standardTexts->isEnabled() && m_standardTexts->isChecked()) return NT_STANDARD_TEXTS;
    return 0;
}

bool CreateFixedList(CProjekt& root, int nodeType)
{
    const ListFactory* factory = FixedListFactory(nodeType);
    // Each of these cases answers false without a report.
    if (!factory || !*factory || root.FindFixedList(nodeType) || BaseNameOf(nodeType).empty()) return false;
    CFileList* list = (*factory)(&root, root.MakeFileName(BaseNameOf(nodeType)));
    if (!list) return false;
    list->m_valid = 1;
    list->m_loaded = 1;
    list->m_modified = 1;
    // The list is not yet a child of root here, so on a failed save it is deleted and the project
    // is left as it was.
    if (!list->Save()) {
        delete list;
        CErrorInfo err;
        err.Set(IDS_FILE_ACCESS);
        err.Report(App().Ui());
        return false;
    }
    // The list is unloaded after writing and only then added to the tree, followed by the change
    // notice to root.
    list->Unload();
    root.AddChild(list);
    root.ChildChanged(nullptr);
    return true;
}

void RegisterProjectUiHandlers()
{
    RegisterNewHandler(NT_PROJEKT, [](const NodeCommandContext& ctx) {
        // The handler acts only on the project node itself.
        if (!ctx.list || ctx.list->GetType() != NT_PROJEKT) return;
        auto& root = static_cast<CProjekt&>(*ctx.list);
        CNewListDialog dlg(root, ctx.parent);
        if (dlg.exec() != QDialog::Accepted) return;
        if (int type = dlg.ChosenType()) CreateFixedList(root, type);
    });
}
