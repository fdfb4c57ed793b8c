#include "eprom/OptionsRegistration.h"

#include <cstdint>

#include "eprom/OptionsListe.h"
#include "listfile/ByteStream.h"
#include "model/NodeTypes.h"
#include "project/ListKinds.h"
#include "project/Projekt.h"
#include "util/Charset.h"
#include "util/FileSystem.h"

namespace {
// An option list as the installation ships it: the 12-byte header and a
// body that the program never interprets. The demo's bodies are filler, not
// module firmware: their version text says "DEMO".
bool WriteOptionList(const std::string& dir, const std::string& base, const std::string& extension, uint8_t code,
                     uint8_t version, const char* versionText, size_t bodySize, std::string& error)
{
    CByteWriter w;
    w.WriteU8(code);
    w.WriteU16(static_cast<uint16_t>(12 + bodySize));
    w.WriteU8(version);
    w.WriteU8(0);
    w.WriteU8(0);
    w.WriteU8(0);
    w.WriteU8(0);
    for (int i = 0; i < 4; ++i) w.WriteU8(static_cast<uint8_t>(versionText[i]));
    for (size_t i = 0; i < bodySize; ++i) w.WriteU8(static_cast<uint8_t>((i * 37 + code) & 0xFF));
    return fsx::WriteFileAtomic(fsx::JoinPath(dir, base + "." + extension), w.Data().data(), w.Size(), &error);
}

bool AddDemoOptionLists(CProjekt& root, std::string& failed)
{
    struct Option {
        const char* base;
        uint8_t code, version;
        const char* versionText;
        size_t bodySize;
    };
    static const Option options[] = {{"ERST", 3, 0x36, "DEMO", 2400}, {"CSKA", 4, 0x40, "DEMO", 1800},
                                     {"CPRO", 5, 0x31, "DEMO", 1200}};
    for (const Option& o : options) {
        std::string error;
        if (!WriteOptionList(root.GetDirectory(), o.base, root.GetExtension(), o.code, o.version, o.versionText,
                             o.bodySize, error)) {
            failed = std::string(o.base) + "." + root.GetExtension();
            if (!error.empty()) failed += ": " + Utf8ToCp1252(error);
            return false;
        }
    }
    return true;
}
}  // namespace

void RegisterOptionListKinds()
{
    ListKind k;
    k.listType = NT_OPTION_LIST;
    k.category = NT_CAT_OPTIONEN;
    k.categoryNameId = 63353;
    k.pattern = "C*";
    k.letter = 'C';
    k.moreBaseNames = {"ERST"};
    // An option list starts with its option code, which its name decides.
    k.typeCodeOfName = [](const std::string& baseName) { return OptionCodeOf(baseName); };
    k.shippedOnly = true;
    k.factory = [](CListNode* parent, const std::string& fileName) -> CFileList* {
        return new COptionsListe(parent, fileName);
    };
    // The filler option lists stay out of the demonstration's composites,
    // so that nobody puts them into a real module by mistake.
    k.demo = [](CProjekt& root, const std::string&, std::string& failed) { return AddDemoOptionLists(root, failed); };
    k.demoRank = 0;
    RegisterListKind(std::move(k));
}
