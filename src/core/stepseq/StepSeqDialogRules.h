#pragma once
// The checks and derived values of the step-sequence dialogs (group, list,
// step text), free of any window so that the desktop and the import share
// them. They build on the text dialogs' checks and protocol rules.
#include <string>
#include <vector>

#include "texts/TextDialogRules.h"

class CSchrittkettenGruppe;
class CSchrittkettenListe;
class CSchrittkettenText;

// Control ids of the dialogs (they name the field that keeps the focus).
namespace stepctl {
// Group dialog 155 and list dialog 156
constexpr int Prefix = 1216, Id = 1213, Name = 1203, ListType = 1202;
// Step text dialog 154
constexpr int TypeName = 1204, Address = 1205, Bit = 1147, Mode = 1016, ProtocolNumber = 1148, Text = 1149;
}  // namespace stepctl

// Items of the list dialog's type box, in type order.
const std::vector<std::string>& SchrittkettenTypItems();
// Items of the step text dialog's "Protokoll-BA" box. Reading back and the
// protocol number field follow ProtocolModeIndex, ProtocolNumberEnabled and
// ProtocolNumberAfterModeChange.
const std::vector<std::string>& SchrittProtocolItems();

// ---- group (dialog 155) ------------------------------------------------------

struct SchrittkettenGruppeForm {
    std::string prefix = "G";
    std::string identifier;  // as typed
    std::string name;        // display character set
};
SchrittkettenGruppeForm SchrittkettenGruppeFormFrom(const CSchrittkettenGruppe& group);
// Name length, 62092, 62009, 62008 against the other groups of the category.
DialogCheck CheckSchrittkettenGruppeForm(const SchrittkettenGruppeForm& form, const CSchrittkettenGruppe& group,
                                         const CCategory* category);
// Stores the checked values: upper-case identifier, file "G" + identifier,
// name padded and converted; saves under the new name. False (62042
// reported) when saving failed.
bool ApplySchrittkettenGruppeForm(CSchrittkettenGruppe& group, const SchrittkettenGruppeForm& form, IUserInteraction& ui);

// ---- list (dialog 156) -------------------------------------------------------

struct SchrittkettenListeForm {
    int type = 0;            // index into SchrittkettenTypItems
    std::string identifier;  // as typed
    std::string name;        // display character set
};
SchrittkettenListeForm SchrittkettenListeFormFrom(const CSchrittkettenListe& list);
// Name length, 62092, 62009, 62008 against the other lists of the group.
DialogCheck CheckSchrittkettenListeForm(const SchrittkettenListeForm& form, const CSchrittkettenListe& list,
                                        const CSchrittkettenGruppe* group);
// Stores identifier (upper case), type and name, recomputes the record
// length and tells the group.
void ApplySchrittkettenListeForm(CSchrittkettenListe& list, CSchrittkettenGruppe* group, const SchrittkettenListeForm& form);

// ---- step text (dialog 154) ----------------------------------------------------

struct SchrittkettenTextForm {
    std::string address, bit, protocolNumber;
    int modeIndex = 0;
    std::string text;  // display character set
};
SchrittkettenTextForm SchrittkettenTextFormFrom(const CSchrittkettenText& text);
// Whether the bit field is editable in a list of this type.
bool SchrittBitEnabled(int listType);
// Range checks, then 62085 for an address (and bit) another text of the list
// holds; on success the values to store are in out.
DialogCheck CheckSchrittkettenTextForm(const SchrittkettenTextForm& form, int listType, const CSchrittkettenListe* list,
                                       const CSchrittkettenText* self, CSchrittkettenText& out);
// Stores the checked values and tells the list, which re-sorts and renumbers.
void ApplySchrittkettenText(CSchrittkettenText& text, const CSchrittkettenText& values, CSchrittkettenListe* list);
