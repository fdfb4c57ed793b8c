/*
 * Implements the checks, derived values and apply steps of the message text, standard text, text
 * group and text list dialogs, without any window. Each Check function runs its tests in a fixed
 * order and returns the first failure together with the control that should take the focus. Only
 * after a pass are the Apply functions meant to store the values. Identifier changes of groups and
 * lists go through RunIdentifierChange, which searches the picture category for references and can
 * rewrite them through a shared renamer that stays empty until SetTextReferenceRenamer installs
 * one.
 */
#include "texts/TextDialogRules.h"

#include <cctype>
#include <climits>

#include "app/Application.h"
#include "model/DocumentLink.h"
#include "project/PictureRelease.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "texts/StandardTextListe.h"
#include "texts/Textgruppe.h"
#include "util/Charset.h"
#include "util/ErrorInfo.h"
#include "util/Format.h"
#include "util/StringTable.h"
#include "util/Strings.h"
#include "util/UserInteraction.h"

namespace {
TextReferenceRenamer& Renamer()
{
    // As a function-local static, one renamer is shared by every caller; until one is installed it
    // is empty and tests false.
    static TextReferenceRenamer renamer;
    return renamer;
}

void Report(IUserInteraction& ui, int id)
{
    CErrorInfo err;
    err.Set(id);
    err.Report(ui);
}
}  // namespace

// ---------------------------------------------------------------- dialog 147

const std::vector<std::string>& ProtocolModeItems()
{
    static const std::vector<std::string> items = {
        "ohne Protokollierung",    "BA0 (direkte Ausgabe)",   "BA1 (speichern)",
        "BA2 (speichern + direkt)", "BA3 (B1 + Zwangsausgab)", "BA4 (B2 + Zwangsausgab)",
    };
    return items;
}

int ProtocolModeIndex(uint8_t number, uint8_t mode)
{
    // A mode M above 0 maps to index M + 1 while that stays below 6: mode 2 gives index 3, and
    // mode 5 or higher gives -1.
    if (mode != 0) return mode + 1 < kProtocolModeCount ? mode + 1 : -1;
    return number == 0 ? 0 : 1;
}

bool ProtocolNumberEnabled(int modeIndex) { return modeIndex >= 2; }

std::string ProtocolNumberAfterModeChange(int modeIndex, bool wasEnabled, const std::string& current)
{
    // Indexes 0 and 1 force fixed numbers, whatever was typed.
    if (modeIndex == 0) return "0";
    if (modeIndex == 1) return "31";
    // An index of -1 (a mode with no item in the box) leaves the field as it is.
    if (modeIndex < 0) return current;
    // Example: changing from index 1, whose field is not editable, to index 3 gives "1"; changing
    // between two editable indexes keeps the typed text.
    return wasEnabled ? current : "1";
}

MeldetextForm MeldetextFormFrom(const CMeldetext& text, const CTextliste* list)
{
    MeldetextForm f;
    // Without a list, the DB field shows 0.
    f.db = std::to_string(list ? list->m_db : 0);
    f.dw = std::to_string(text.m_dw);
    f.bit = std::to_string(text.m_bit);
    f.modeIndex = ProtocolModeIndex(text.m_protocolNumber, text.m_protocolMode);
    // Index 1 always shows 31, whatever number is actually stored.
    f.protocolNumber = f.modeIndex == 1 ? "31" : std::to_string(text.m_protocolNumber);
    f.text = ToDisplayCharset(text.m_text);
    return f;
}

DialogCheck CheckMeldetextForm(const MeldetextForm& f, const CTextliste* list, const CMeldetext* self, unsigned maxDw,
                               CMeldetext& out)
{
    long db = 0, dw = 0, number = 0, bit = 0;
    // The order decides which message the user sees first. DW is only parsed as an integer here;
    // its range against maxDw is checked after the text, protocol number and bit.
    DialogCheck c = CheckInt(textctl::DB, f.db, 1, 255, db);
    if (!c.ok) return c;
    if (!(c = CheckIntegerOnly(textctl::DW, f.dw, dw)).ok) return c;
    if (!(c = CheckMaxChars(textctl::Text, f.text, kMaxMeldetextLength)).ok) return c;
    if (!(c = CheckInt(textctl::ProtocolNumber, f.protocolNumber, 0, 31, number)).ok) return c;
    if (!(c = CheckInt(textctl::Bit, f.bit, 0, 15, bit)).ok) return c;
    if (!(c = CheckInt(textctl::DW, f.dw, 0, maxDw, dw)).ok) return c;
    // Editable modes narrow the protocol number to 1..30, because 0 and 31 belong to indexes 0 and
    // 1.
    if (f.modeIndex >= 2 && !(c = CheckInt(textctl::ProtocolNumber, f.protocolNumber, 1, 30, number)).ok) return c;
    if (list) {
        for (CNode* n : list->m_children) {
            auto* other = static_cast<CMeldetext*>(n);
            // A DW and bit pair may occur only once in a list. Self is skipped, so saving a text
            // again with its own pair passes.
            if (other != self && other->m_dw == dw && other->m_bit == bit) {
                CErrorInfo err;
                err.Set(62094);
                return DialogCheck::Fail(textctl::DW, err.Format(), mb::OK | mb::ICONERROR);
            }
        }
    }
    out.m_dw = static_cast<uint16_t>(dw);
    out.m_bit = static_cast<uint8_t>(bit);
    switch (f.modeIndex) {
    case 0:
        out.m_protocolNumber = 0;
        out.m_protocolMode = 0;
        break;
    case 1:
        out.m_protocolNumber = 31;
        out.m_protocolMode = 0;
        break;
    case 2:
    case 3:
    case 4:
    case 5:
        out.m_protocolNumber = static_cast<uint8_t>(number);
        // Indexes 2..5 store modes 1..4: index 3 with number 7 stores number 7 and mode 2.
        out.m_protocolMode = static_cast<uint8_t>(f.modeIndex - 1);
        break;
    default:
        // A mode the box cannot show: the logging stays as it was.
        out.m_protocolNumber = self ? self->m_protocolNumber : 0;
        out.m_protocolMode = self ? self->m_protocolMode : 0;
        break;
    }
    out.m_text = ToDeviceCharset(f.text);
    return DialogCheck::Pass();
}

void ApplyMeldetext(CMeldetext& text, const CMeldetext& v, CTextliste* list)
{
    text.m_dw = v.m_dw;
    text.m_bit = v.m_bit;
    text.m_protocolNumber = v.m_protocolNumber;
    text.m_protocolMode = v.m_protocolMode;
    text.m_text = v.m_text;
    // Only a text that is already in the list notifies it; a new text that is not yet inserted
    // does not.
    if (list && list->IndexOf(&text) >= 0) list->ChildChanged(&text);
}

// ---------------------------------------------------------------- dialog 163

int NewStandardTextNumber(const CStandardTextListe& list, int selectedRow)
{
    // When selectedRow names a child, numbering continues from it: a selected number 4 gives 5.
    if (const CNode* sel = list.GetChild(selectedRow)) return static_cast<const CStandardText*>(sel)->m_number + 1;
    if (list.GetChildCount() == 0) return 1;
    return static_cast<const CStandardText*>(list.GetChild(list.GetChildCount() - 1))->m_number + 1;
}

DialogCheck CheckStandardTextForm(const std::string& number, const std::string& displayText, std::string& deviceText)
{
    long n = 0;
    // The parsed number is only range-checked; it is not returned.
    DialogCheck c = CheckInt(textctl::StdNumber, number, 1, 255, n);
    if (!c.ok) return c;
    if (!(c = CheckMaxChars(textctl::StdText, displayText, kMaxStandardTextLength)).ok) return c;
    // The length and the "@" check apply to the display-charset text, and only then is it
    // converted.
    if (displayText.find('@') != std::string::npos) return DialogCheck::FailId(textctl::StdText, 62091);
    deviceText = ToDeviceCharset(displayText);
    return DialogCheck::Pass();
}

// ------------------------------------------------------- dialogs 141 and 140

TextgruppeForm TextgruppeFormFrom(const CTextgruppe& group)
{
    TextgruppeForm f;
    // The prefix shown is the first character of the base name.
    f.prefix = group.GetBaseName().substr(0, 1);
    f.identifier = group.GetIdentifier();
    // Names are stored padded to kTextNameWidth; the form shows them without trailing spaces.
    f.name = TrimRight(ToDisplayCharset(group.m_name));
    return f;
}

DialogCheck CheckTextgruppeForm(const TextgruppeForm& f, const CTextgruppe& group, const CCategory* category)
{
    DialogCheck c = CheckMaxChars(textctl::GroupName, f.name, kTextNameWidth);
    if (!c.ok) return c;
    if (!(c = CheckMaxChars(textctl::GroupPrefix, f.prefix, 1)).ok) return c;
    if (!(c = CheckMaxChars(textctl::GroupId, f.identifier, 3)).ok) return c;
    // The identifier is upper-cased before the validity, length and duplicate checks, so "abc" and
    // "ABC" clash.
    std::string upper = ToUpper(f.identifier);
    if (!IsValidNamePart(upper)) return DialogCheck::FailId(textctl::GroupId, 62092);
    if (upper.size() != 3) return DialogCheck::FailId(textctl::GroupId, 62009);
    // The group itself is excluded, so keeping its own identifier passes.
    if (category && category->IsBaseNameTaken("T" + upper, &group)) return DialogCheck::FailId(textctl::GroupId, 62008);
    return DialogCheck::Pass();
}

TextlisteForm TextlisteFormFrom(const CTextliste& list)
{
    TextlisteForm f;
    f.identifier = list.m_identifier;
    f.db = std::to_string(list.m_db);
    f.name = TrimRight(ToDisplayCharset(list.m_name));
    return f;
}

DialogCheck CheckTextlisteForm(const TextlisteForm& f, const CTextliste& list, const CTextgruppe* group, long& db)
{
    DialogCheck c = CheckMaxChars(textctl::ListName, f.name, kTextNameWidth);
    if (!c.ok) return c;
    if (!(c = CheckMaxChars(textctl::ListPrefix, f.prefix, 1)).ok) return c;
    if (!(c = CheckMaxChars(textctl::ListId, f.identifier, 3)).ok) return c;
    // db receives the parsed value that ApplyTextlisteForm later stores.
    if (!(c = CheckInt(textctl::ListDb, f.db, 1, 255, db)).ok) return c;
    // Unlike in the group form, the list identifier is checked and compared as typed, without
    // upper-casing, so the duplicate test is case-sensitive.
    if (!IsValidNamePart(f.identifier)) return DialogCheck::FailId(textctl::ListId, 62092);
    if (f.identifier.size() != 3) return DialogCheck::FailId(textctl::ListId, 62009);
    if (group) {
        for (CNode* n : group->m_children) {
            // The list itself is skipped when looking for a clash among its siblings.
            if (n != &list && static_cast<CTextliste*>(n)->m_identifier == f.identifier)
                return DialogCheck::FailId(textctl::ListId, 62008);
        }
    }
    return DialogCheck::Pass();
}

void SetTextReferenceRenamer(TextReferenceRenamer renamer) { Renamer() = std::move(renamer); }

bool RunIdentifierChange(CTextgruppe& group, CTextliste* list, const std::string& newIdentifier, IUserInteraction& ui,
                         bool* replaced)
{
    if (replaced) *replaced = false;
    CProjekt* root = group.GetRoot();
    CCategory* pictures = root ? root->GetCategory(NT_CAT_BILDER) : nullptr;
    // Without a picture category there are no references to update, so the change goes ahead.
    if (!pictures) return true;
    // Pictures must be in memory to be searched. If they cannot be loaded, the change stops and
    // the dialog stays open.
    if (!pictures->m_loaded && !pictures->Load()) {
        Report(ui, IDS_FILE_ACCESS);
        return false;
    }
    bool goOn = true;
    if (const TextGroupReferenceFinder* finder = GetTextGroupReferenceFinder()) {
        std::vector<CKennungVerwendung> usages;
        std::string listId = list ? list->m_identifier : std::string();
        (*finder)(*pictures, group.GetBaseName(), listId, usages);
        if (!usages.empty()) {
            std::string title = list ? FormatString(LoadString(64451), {"N" + list->m_identifier})
                                     : FormatString(LoadString(64452), {group.GetBaseName()});
            IProjectUi* projectUi = group.GetContext().ProjectUi();
            // When references were found but there is no project UI, the change is refused.
            goOn = projectUi && projectUi->ConfirmDeleteWithUsages(title, usages);
            // Replacing needs three things: the where-used dialog confirmed, Yes to the question
            // and an installed renamer. Otherwise the references keep the old identifier, while
            // goOn can still be true.
            if (goOn && ui.MessageBox(LoadString(64453), mb::YESNO | mb::ICONQUESTION) == IDYES && Renamer()) {
                if (replaced) *replaced = true;
                // For a list, the group keeps its identifier (its base name without the first
                // letter, passed as both old and new) and only the list identifier changes. For a
                // group, both list identifiers are empty.
                if (list)
                    Renamer()(*pictures, group.GetBaseName().substr(1), group.GetBaseName().substr(1), list->m_identifier,
                              newIdentifier);
                else
                    Renamer()(*pictures, group.GetIdentifier(), newIdentifier, std::string(), std::string());
            }
        }
    }
    // Pictures loaded for the search and shown nowhere go back to disk.
    ReleaseUnshownPictures(*pictures, PictureRelease::saveModified, ui);
    return goOn;
}

namespace {
// Puts a group's old identifier back into the pictures after its rename failed.
void RunIdentifierRestore(CTextgruppe& group, const std::string& changedTo, const std::string& oldIdentifier,
                          IUserInteraction& ui)
{
    CProjekt* root = group.GetRoot();
    CCategory* pictures = root ? root->GetCategory(NT_CAT_BILDER) : nullptr;
    // Without pictures or a renamer nothing could have been replaced, so there is nothing to
    // restore.
    if (!pictures || !Renamer()) return;
    Renamer()(*pictures, changedTo, oldIdentifier, std::string(), std::string());
    ReleaseUnshownPictures(*pictures, PictureRelease::saveModified, ui);
}
}  // namespace

bool ApplyTextgruppeForm(CTextgruppe& group, const TextgruppeForm& f, bool isNew, IUserInteraction& ui)
{
    // The new base name is "T" plus the upper-cased identifier, while the stored identifier stays
    // as typed.
    const std::string newBase = "T" + ToUpper(f.identifier);
    const std::string oldIdentifier = group.GetIdentifier();
    bool replaced = false;
    // New groups and unchanged identifiers skip the reference search. The comparison is exact, so
    // a change only in letter case still searches.
    if (!isNew && f.identifier != oldIdentifier && !RunIdentifierChange(group, nullptr, f.identifier, ui, &replaced))
        return false;
    // The name is padded with spaces to kTextNameWidth before conversion, matching the fixed width
    // stored for groups.
    std::string name = PadRight(f.name, kTextNameWidth);
    // The identifier goes with the rename: set before, a load of the unopened
    // group would read the old one back over it.
    if (!group.SetProperties(newBase, ToDeviceCharset(name), f.identifier)) {
        Report(ui, IDS_FILE_ACCESS);
        // The group keeps its old identifier: the pictures must name it again.
        if (replaced) RunIdentifierRestore(group, f.identifier, oldIdentifier, ui);
        return false;
    }
    return true;
}

bool ApplyTextlisteForm(CTextliste& list, CTextgruppe* group, const TextlisteForm& f, long db, bool isNew,
                        IUserInteraction& ui)
{
    // The search runs only for an existing list that has a group. A cancelled change returns
    // before any field of the list is touched.
    if (!isNew && group && f.identifier != list.m_identifier && !RunIdentifierChange(*group, &list, f.identifier, ui))
        return false;
    list.m_identifier = f.identifier;
    list.m_db = static_cast<uint8_t>(db);
    list.m_name = ToDeviceCharset(PadRight(f.name, kTextNameWidth));
    // The record length depends on the identifier and name, so it is refreshed after they change
    // and before the group is told.
    list.UpdateRecordLength();
    if (group && group->IndexOf(&list) >= 0) group->ChildChanged(&list);
    // An open document of the list takes the new name as its title.
    if (list.m_document) list.m_document->SetTitle(ToDisplayCharset(list.m_name));
    return true;
}
