/*
 * Implements the form round trip of the three step-sequence dialogs. A FormFrom function copies a
 * node into strings, a Check function validates them and, for step texts, computes the values to
 * store, and an Apply function writes them back. Checks stop at the first failing field and return
 * its stepctl id for focus. Names are stored padded in the device character set and shown trimmed,
 * and identifiers are stored upper case.
 */
#include "stepseq/StepSeqDialogRules.h"

#include "model/DocumentLink.h"
#include "model/ProjectContext.h"
#include "project/Category.h"
#include "stepseq/SchrittkettenGruppe.h"
#include "stepseq/SchrittkettenText.h"
#include "texts/TextLimits.h"
#include "util/Charset.h"
#include "util/ErrorInfo.h"
#include "util/StringTable.h"
#include "util/Strings.h"
#include "util/UserInteraction.h"

namespace {
constexpr int kMaxBaseProtocolNumber = 31;
constexpr int kMinLoggedNumber = 1, kMaxLoggedNumber = 30;
// Combo items: 0 no logging, 1 BA0 (number 31, mode 0), 2 to 5 BA1 to BA4.
constexpr int kModeNone = 0, kModeDirect = 1, kFirstLoggedMode = 2;
// Logged modes use numbers 1 to 30 (masked to 5 bits). Direct output is stored as number 31 with
// mode 0, and no logging as 0 with mode 0.
constexpr uint8_t kDirectOutputNumber = 31;
constexpr size_t kIdentifierLength = 3;

// The identifier checks of the group and list dialogs: forbidden characters, then the length.
DialogCheck CheckIdentifier(const std::string& upper)
{
    // Forbidden characters are tested first, so "A?" fails with 62092 rather than 62009.
    if (!IsValidNamePart(upper)) return DialogCheck::FailId(stepctl::Id, 62092);
    if (upper.size() != kIdentifierLength) return DialogCheck::FailId(stepctl::Id, 62009);
    return DialogCheck::Pass();
}
}  // namespace

const std::vector<std::string>& SchrittkettenTypItems()
{
    // Built once on first use, in SchrittkettenTyp order 0 to 5, so a box index is the type value.
    static const std::vector<std::string> items = {"F (Funktion)", "E (Eing\xE4nge)", "A (Ausg\xE4nge)",
                                                   "M (Merker)",   "T (Zeiten)",      "Z (Z\xE4hler)"};
    return items;
}

const std::vector<std::string>& SchrittProtocolItems()
{
    static const std::vector<std::string> items = {
        "ohne Protokollierung",     "BA0 (direkte Ausgabe)",     "BA1 (speichern)",
        "BA2 (speichern + direkt)", "BA3 (BA1 + Zwangsausgabe)", "BA4 (BA2 + Zwangsausgabe)",
    };
    return items;
}

// ---------------------------------------------------------------- group

SchrittkettenGruppeForm SchrittkettenGruppeFormFrom(const CSchrittkettenGruppe& group)
{
    SchrittkettenGruppeForm f;
    f.identifier = group.GetIdentifier();
    // The stored name is padded to kTextNameWidth; trimming keeps that padding out of the edit
    // field.
    f.name = TrimRight(ToDisplayCharset(group.m_name, group.GetContext().IsCyrillic()));
    return f;
}

DialogCheck CheckSchrittkettenGruppeForm(const SchrittkettenGruppeForm& f, const CSchrittkettenGruppe& group,
                                         const CCategory* category)
{
    DialogCheck c = CheckMaxChars(stepctl::Name, f.name, kTextNameWidth);
    if (!c.ok) return c;
    std::string upper = ToUpper(f.identifier);
    if (!(c = CheckIdentifier(upper)).ok) return c;
    // Uniqueness is checked against the category by prefix plus identifier, with this group
    // excluded. It is skipped when there is no category.
    if (category && category->IsBaseNameTaken(f.prefix + upper, &group)) return DialogCheck::FailId(stepctl::Id, 62008);
    return DialogCheck::Pass();
}

bool ApplySchrittkettenGruppeForm(CSchrittkettenGruppe& group, const SchrittkettenGruppeForm& f, IUserInteraction& ui)
{
    std::string upper = ToUpper(f.identifier);
    // SetProperties gets the file base name, the padded name in device character set and the bare
    // identifier. Its failure is reported as a file access error.
    if (!group.SetProperties(f.prefix + upper, ToDeviceCharset(PadRight(f.name, kTextNameWidth), group.GetContext().IsCyrillic()), upper)) {
        CErrorInfo err;
        err.Set(IDS_FILE_ACCESS);
        err.Report(ui);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- list

SchrittkettenListeForm SchrittkettenListeFormFrom(const CSchrittkettenListe& list)
{
    SchrittkettenListeForm f;
    f.type = list.m_type;
    f.identifier = list.m_identifier;
    f.name = TrimRight(ToDisplayCharset(list.m_name, list.GetContext().IsCyrillic()));
    return f;
}

DialogCheck CheckSchrittkettenListeForm(const SchrittkettenListeForm& f, const CSchrittkettenListe& list,
                                        const CSchrittkettenGruppe* group)
{
    DialogCheck c = CheckMaxChars(stepctl::Name, f.name, kTextNameWidth);
    if (!c.ok) return c;
    if (!IsValidSchrittkettenTyp(f.type)) return DialogCheck::Fail(stepctl::ListType, MsgIntegerRange(0, kSchrittkettenTypCount - 1), mb::OK | mb::ICONWARNING);
    std::string upper = ToUpper(f.identifier);
    if (!(c = CheckIdentifier(upper)).ok) return c;
    if (group) {
        // Compared case-insensitively with the upper-cased input; the list itself is skipped, so
        // it can be saved with its own identifier.
        for (CNode* n : group->m_children)
            if (n != &list && IEquals(static_cast<CSchrittkettenListe*>(n)->m_identifier, upper))
                return DialogCheck::FailId(stepctl::Id, 62008);
    }
    return DialogCheck::Pass();
}

void ApplySchrittkettenListeForm(CSchrittkettenListe& list, CSchrittkettenGruppe* group, const SchrittkettenListeForm& f)
{
    list.m_identifier = ToUpper(f.identifier);
    list.m_type = static_cast<uint8_t>(f.type);
    bool cyrillic = list.GetContext().IsCyrillic();
    list.m_name = ToDeviceCharset(PadRight(f.name, kTextNameWidth), cyrillic);
    // Identifier and name are part of the list's record in the group file, so the length is
    // recomputed before the group is told of the change.
    list.UpdateRecordLength();
    // A list not yet among the group's children gets no notice.
    if (group && group->IndexOf(&list) >= 0) group->ChildChanged(&list);
    // An open document of the list takes the new name as its title.
    if (list.m_document) list.m_document->SetTitle(ToDisplayCharset(list.m_name, cyrillic));
}

// ---------------------------------------------------------------- step text

SchrittkettenTextForm SchrittkettenTextFormFrom(const CSchrittkettenText& text)
{
    SchrittkettenTextForm f;
    f.address = std::to_string(text.m_address);
    f.bit = std::to_string(text.m_bit);
    f.modeIndex = ProtocolModeIndex(text.m_protocolNumber, text.m_protocolMode);
    // In direct output mode the field shows 31, whatever number is stored.
    f.protocolNumber = std::to_string(f.modeIndex == kModeDirect ? kDirectOutputNumber : text.m_protocolNumber);
    f.text = ToDisplayCharset(text.m_text, text.GetContext().IsCyrillic());
    return f;
}

bool SchrittBitEnabled(int listType) { return IsBitTyp(listType); }

DialogCheck CheckSchrittkettenTextForm(const SchrittkettenTextForm& f, int listType, const CSchrittkettenListe* list,
                                       const CSchrittkettenText* self, CSchrittkettenText& out)
{
    long address = 0, bit = 0, number = 0;
    // Type F addresses start at 1, all others at 0; every type ends at 255.
    DialogCheck c = CheckInt(stepctl::Address, f.address, MinSchrittAddress(listType), kMaxSchrittAddress, address);
    if (!c.ok) return c;
    // Outside E, A and M lists the bit is not read and stays 0, the same bit ReadRecord gives
    // texts there, so the duplicate test below matches texts with bit 0.
    if (SchrittBitEnabled(listType) && !(c = CheckInt(stepctl::Bit, f.bit, 0, kMaxSchrittBit, bit)).ok) return c;
    // The number is parsed only while the mode enables the field; otherwise it stays 0.
    if (ProtocolNumberEnabled(f.modeIndex) &&
        !(c = CheckInt(stepctl::ProtocolNumber, f.protocolNumber, kMinLoggedNumber, kMaxLoggedNumber, number)).ok)
        return c;
    if (!(c = CheckMaxChars(stepctl::Text, f.text, kMaxSchrittTextLength)).ok) return c;
    // Typing address 4 bit 1 into an E list where another text holds 4.1 fails at the address
    // field. For a new text self is null, so every existing text counts.
    if (list) {
        for (CNode* n : list->m_children) {
            auto* other = static_cast<CSchrittkettenText*>(n);
            if (other != self && other->m_address == address && other->m_bit == bit)
                return DialogCheck::FailId(stepctl::Address, 62085);
        }
    }
    // out is written only after every check has passed, so a failed check leaves it untouched.
    out.m_address = static_cast<uint8_t>(address);
    out.m_bit = static_cast<uint8_t>(bit);
    if (f.modeIndex == kModeNone) {
        out.m_protocolNumber = 0;
        out.m_protocolMode = 0;
    } else if (f.modeIndex == kModeDirect) {
        out.m_protocolNumber = kDirectOutputNumber;
        out.m_protocolMode = 0;
    } else if (f.modeIndex >= kFirstLoggedMode && f.modeIndex < kProtocolModeCount) {
        out.m_protocolNumber = static_cast<uint8_t>(number & kMaxBaseProtocolNumber);
        out.m_protocolMode = static_cast<uint8_t>(f.modeIndex - 1);
    } else {
        // A mode the box cannot show (only from foreign files): the logging stays as it was.
        out.m_protocolNumber = self ? self->m_protocolNumber : 0;
        out.m_protocolMode = self ? self->m_protocolMode : 0;
    }
    // Without a list, the default project context decides the character set.
    bool cyrillic = (list ? list->GetContext() : DefaultProjectContext()).IsCyrillic();
    out.m_text = ToDeviceCharset(f.text, cyrillic);
    return DialogCheck::Pass();
}

void ApplySchrittkettenText(CSchrittkettenText& text, const CSchrittkettenText& v, CSchrittkettenListe* list)
{
    // The line number is not copied: the list assigns it when ChildChanged re-sorts, which happens
    // only for a text already among its children.
    text.m_address = v.m_address;
    text.m_bit = v.m_bit;
    text.m_protocolNumber = v.m_protocolNumber;
    text.m_protocolMode = v.m_protocolMode;
    text.m_text = v.m_text;
    if (list && list->IndexOf(&text) >= 0) list->ChildChanged(&text);
}
