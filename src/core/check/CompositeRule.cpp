/*
 * Checks each of the six composite slots of the project. For each composite it checks the file
 * length, members dropped either when the project opened or during this load, and base names
 * entered more than once. For composites that are not load composites, it also checks whether the
 * image fits the configured card type. The card check adds up the lengths of the image parts plus
 * the header. It compares the sum of the option parts against a fixed limit. It then suggests the
 * smallest card type with enough capacity.
 */
#include "check/CompositeRule.h"

#include <map>
#include <set>

#include "check/CheckContext.h"
#include "eprom/EpromImage.h"
#include "eprom/KartenTyp.h"
#include "project/VerbundListe.h"
#include "project/Projekt.h"
#include "util/FileSystem.h"
#include "util/Strings.h"

namespace {
// Each member is a base name of four characters.
constexpr int64_t kEntrySize = 4;
// The card's own header before the first list.
constexpr uint64_t kCardHeader = kEpromHeaderSize;
// The combined length of the option parts may not exceed this value.
constexpr uint64_t kMaxOptionBlock = 0xFFFF;

// The combo box item with its column blanks closed up ("32 KB MC0032-A ...").
std::string TrimCardText(const KartenTyp& type)
{
    std::string out;
    for (const char* p = type.text; *p; ++p)
        if (*p != ' ' || (!out.empty() && out.back() != ' ')) out += *p;
    return out;
}

void CheckCardFit(CCheckContext& context, const CVerbundListe& composite)
{
    // The header is counted once, before any part.
    uint64_t options = 0, total = kCardHeader;
    for (const EpromImagePart& part : EpromPartsOf(composite)) {
        total += part.length;
        if (IsEpromOptionPart(part.baseName)) options += part.length;
    }
    if (options > kMaxOptionBlock)
        context.Error(composite, "Optionslisten zusammen " + std::to_string(options) + " Bytes, h\xF6" "chstens " +
                                     std::to_string(kMaxOptionBlock) + " passen in den Kopf des K\xE4rtchens");
    int cardType = context.Options().cardType;
    const KartenTyp* type = FindKartenTyp(cardType);
    // An unknown card type yields no size finding. Neither does an image that fits.
    if (!type || total <= type->capacity) return;
    std::string text = "Abbild " + std::to_string(total) + " Bytes, K\xE4rtchen-Typ " + std::to_string(cardType) + " (" +
                       TrimCardText(*type) + ") fasst " + std::to_string(type->capacity) + " Bytes";
    const KartenTyp* fits = nullptr;
    for (int i = 0; i < kKartenTypCount; ++i) {
        const KartenTyp* t = FindKartenTyp(i);
        // Among all card types, this keeps the one with the smallest capacity that still holds the
        // total.
        if (t->capacity >= total && (!fits || t->capacity < fits->capacity)) fits = t;
    }
    text += fits ? "; kleinster passender Typ: " + TrimCardText(*fits) : std::string("; kein K\xE4rtchen-Typ fasst es");
    context.Error(composite, text);
}
}  // namespace

void CheckComposites(CCheckContext& context)
{
    CProjekt& root = context.Root();
    // GetComposite is asked for slots 0 to 5. Slots holding no composite are skipped.
    for (int i = 0; i < 6; ++i) {
        auto* composite = dynamic_cast<CVerbundListe*>(root.GetComposite(i));
        if (!composite) continue;
        // The file length is checked on disk before loading. A size of 10 leaves a rest of 2
        // bytes. If Stat fails, there is no finding.
        if (auto st = fsx::Stat(composite->GetPath()); st && st->size % kEntrySize != 0)
            context.Error(*composite, "Dateil\xE4nge " + std::to_string(st->size) + " ist kein Vielfaches von " +
                                          std::to_string(kEntrySize) + ": der Rest wird nicht gelesen");
        // Opening the project may have dropped members already; a load here names them again.
        std::set<std::string> dropped;
        // The set merges names from the project's dropped entries with those this load drops, so a
        // member named by both is reported once.
        for (const DroppedCompositeEntry& d : root.GetDroppedEntries())
            if (IEquals(d.composite, composite->GetBaseName())) dropped.insert(d.baseName);
        // A composite that does not load reports none of its dropped members either.
        if (!context.EnsureLoaded(*composite)) continue;
        dropped.insert(composite->m_dropped.begin(), composite->m_dropped.end());
        for (const std::string& base : dropped)
            context.Error(*composite, "Eintrag " + base + ": Liste fehlt oder ist besch\xE4" "digt");
        std::map<std::string, int> named;
        for (CNode* c : composite->m_children) {
            std::string base = ToUpper(static_cast<CFileList*>(c)->GetBaseName());
            // Names are compared in upper case. Only the second occurrence is reported, so a name
            // entered three times gives one finding.
            if (++named[base] == 2) context.Error(*c, "Liste " + base + " ist mehrfach eingetragen");
        }
        if (!composite->IsLoadComposite()) CheckCardFit(context, *composite);
    }
}
