/*
 * Converts the system data list to and from one exchange document in the terms of its property
 * pages. Export turns stored indices and codes into item texts or numbers, colour nibbles into
 * percent in steps of 10, and control sequences into hex text. It writes the hardcopy and cursor
 * blocks only with firmware V4.0. Prepare starts from SetDefaults and reads each field with the
 * current value as its default, checking ranges and choices. It returns a prepared list that also
 * sets the project's name on commit. The registered mapper, with prepareRank 0 and its prepared
 * callback, puts the imported project name on the root as soon as this list is prepared.
 */
#include "SystemDataExchange.h"

#include <array>

#include "DeviceString.h"
#include "ExchangeDocument.h"
#include "ListMappers.h"
#include "model/NodeTypes.h"
#include "project/Projekt.h"
#include "app/PrinterControl.h"
#include "sysdata/SystemdatenListe.h"
#include "texts/TextDialogRules.h"
#include "util/Charset.h"
#include "util/StringTable.h"
#include "util/Strings.h"

namespace {
constexpr const char* kBaseName = "SDAT";
constexpr size_t kProjectNameWidth = 32;
constexpr int kColourCount = 8;
// A stored colour nibble of 0 to 15 is shown times 10 as a percent; import divides by 10 and
// truncates, so 55 is stored as 5.
constexpr long kPercentPerTenth = 10, kMaxPercent = 100;
// The three colour nibbles fill the low 12 bits; anything above them is kept apart as
// "unusedBits".
constexpr int kUnusedColourShift = 12;
constexpr long kMaxUnusedColourBits = 15;
// A transfer data word must lie in this range whenever a transfer DB or DW is set.
constexpr long kMinTransferDw = 20, kMaxTransferDw = 199;
constexpr long kMinLines = 1, kMaxLines = 99;
constexpr long kMinChars = 60, kMaxChars = 132;
constexpr long kMinHardcopy = 1, kMaxHardcopy = 3;
constexpr int kErrControlSequence = 62160;

// In each item list the position is the stored index; only the picture format is stored 1-based.
const std::vector<std::string> kPictureFormats = {"256 * 512", "512 * 512"};
const std::vector<long> kDprLengths = {32, 64, 128, 256};
const std::vector<std::string> kLanguages = {"Deutsch", "Englisch", "Französisch", "Kyrillisch"};
// Parallel to kLanguages: the stored byte is the letter at the chosen item's position.
constexpr char kLanguageLetters[] = {'D', 'E', 'F', 'K'};
const std::vector<std::string> kCouplings = {"V24", "TTY"};
const std::vector<long> kBaudRates = {110, 200, 300, 600, 1200, 2400, 4800, 9600};
const std::vector<std::string> kParities = {"keine", "ungerade", "gerade"};
const std::vector<std::string> kStopBits = {"1", "1.5", "2"};
const std::vector<long> kDataBits = {8, 7};
const std::vector<std::string> kHandshakes = {"Hardware", "XON/XOFF", "ETX", "XON/XOFF + ETX"};
// The control sequences in file order, named after the fields of the control page.
const std::array<const char*, kPrinterControlCount> kControlNames = {
    "reset", "carriageReturn", "lineFeed", "paperLength", "widePrintOn", "widePrintOff",
    "underlineOn", "underlineOff", "pitch0", "pitch1", "pitch2"};

// An item text, or the stored number itself when no item stands for it
// (only foreign files hold such values; importing them is refused).
Json ItemOr(const std::vector<std::string>& items, unsigned index)
{
    // An index outside the items is written as the number itself.
    return index < items.size() ? Json(items[index]) : Json(index);
}
Json NumberItemOr(const std::vector<long>& items, unsigned index)
{
    // Unlike ItemOr, an unknown index of a numeric item is written as null.
    return index < items.size() ? Json(items[index]) : Json(nullptr);
}

// A check box: true or false; another stored value (only foreign files hold
// one) is written as it is, and importing it is refused.
Json Flag(uint8_t v) { return v <= 1 ? Json(v == 1) : Json(v); }

// Returns the position of the matching value, for example baud rate 9600 gives index 7. The
// default is the value at defaultIndex, so an absent field keeps that index. Any other value in 0
// to 65535 fails with the list of the allowed values.
int NumberChoice(CJsonFields& f, const std::string& name, const std::vector<long>& items, int defaultIndex)
{
    long v = f.Int(name, 0, 65535, items[static_cast<size_t>(defaultIndex)]);
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == v) return static_cast<int>(i);
    std::string list;
    for (long item : items) list += (list.empty() ? "" : ", ") + std::to_string(item);
    f.Fail(name, "Einer der Werte " + list + " erwartet.");
}

// The import default uses the same trimmed hex, so an absent field keeps the sequence unchanged.
std::string ControlHex(const std::string& sequence) { return TrimRight(FormatControlHex(sequence)); }

class CPreparedSystemData : public CPreparedList {
public:
    // Members are initialised in declaration order, so m_list is set before m_projectName copies
    // its name. The copy stays available after commit moves m_list away.
    CPreparedSystemData(std::unique_ptr<CSystemdatenListe> list, CFileList* existing)
        : CPreparedList(kBaseName), m_list(std::move(list)), m_existing(existing), m_projectName(m_list->m_projectName)
    {
    }
    int CommitOrder() const override { return 0; }
    bool Commit(CProjekt& root, std::string& message) override
    {
        if (!CommitNode(root, root, m_existing, std::move(m_list), message)) return false;
        // The project's name is the one its system data list holds.
        root.m_name = m_projectName;
        return true;
    }
    const std::string& ProjectName() const { return m_projectName; }

private:
    std::unique_ptr<CSystemdatenListe> m_list;
    CFileList* m_existing;
    std::string m_projectName;
};
}  // namespace

Json CSystemDataExchange::Export(const CSystemdatenListe& s)
{
    // The project name is shown and typed as it is, without the device mapping.
    Json doc = exchange::NewListDocument(kKind, kBaseName, DeviceToJson(TrimRight(s.m_projectName), false));
    // Stored 1-based, so a stored 1 gives "256 * 512".
    doc["pictureFormat"] = ItemOr(kPictureFormats, s.m_pictureFormat - 1u);
    doc["dprLength"] = s.m_dprLength;
    Json colours = Json::array();
    for (int k = 0; k < kColourCount; ++k) {
        uint16_t c = s.m_colours[static_cast<size_t>(k)];
        Json e = Json::object();
        e["colour"] = k + 1;
        // The nibbles hold red, green and blue from the low end. For example, 0x0A53 gives red 30,
        // green 50 and blue 100.
        e["red"] = (c & 0xF) * kPercentPerTenth;
        e["green"] = ((c >> 4) & 0xF) * kPercentPerTenth;
        e["blue"] = ((c >> 8) & 0xF) * kPercentPerTenth;
        // The top four bits mean nothing to the module; a file that sets them keeps them.
        if (c >> kUnusedColourShift) e["unusedBits"] = c >> kUnusedColourShift;
        colours.push_back(std::move(e));
    }
    doc["colours"] = std::move(colours);
    doc["blinkColour8"] = Flag(s.m_blinkColour8);
    doc["transferDb"] = s.m_transferDb;
    doc["transferDw"] = s.m_transferDw;
    unsigned lang = 0;
    while (lang < 4 && kLanguageLetters[lang] != s.m_language) ++lang;
    doc["language"] = lang < 4 ? Json(kLanguages[lang]) : Json(std::string(1, s.m_language));

    Json printer = Json::object();
    printer["coupling"] = ItemOr(kCouplings, s.m_coupling);
    printer["baudRate"] = NumberItemOr(kBaudRates, s.m_baudIndex);
    printer["parity"] = ItemOr(kParities, s.m_parityIndex);
    printer["stopBits"] = ItemOr(kStopBits, s.m_stopBitsIndex);
    printer["dataBits"] = NumberItemOr(kDataBits, s.m_dataBitsIndex);
    printer["handshake"] = ItemOr(kHandshakes, s.m_handshakeIndex);
    printer["linesPerPage"] = s.m_linesPerPage;
    printer["charsPerLine"] = s.m_charsPerLine;
    Json controls = Json::object();
    for (int k = 0; k < kPrinterControlCount; ++k)
        controls[kControlNames[static_cast<size_t>(k)]] = ControlHex(s.m_controls[static_cast<size_t>(k)]);
    printer["controlSequences"] = std::move(controls);
    doc["printer"] = std::move(printer);

    doc["firmwareV40"] = s.m_firmwareV40 != 0;
    // The two blocks exist in the file only with firmware V4.0.
    if (s.m_firmwareV40) {
        Json hardcopy = Json::object();
        hardcopy["printerType"] = s.m_hardcopyType;
        hardcopy["format"] = s.m_hardcopyFormat;
        hardcopy["inverse"] = Flag(s.m_hardcopyInverse);
        doc["hardcopy"] = std::move(hardcopy);
        Json cursors = Json::object();
        cursors["fieldCursorNew"] = s.m_fieldCursorNew != 0;
        cursors["fieldCursorBlink"] = s.m_fieldCursorBlink != 0;
        cursors["windowCursorNew"] = s.m_windowCursorNew != 0;
        cursors["windowCursorBlink"] = s.m_windowCursorBlink != 0;
        doc["cursors"] = std::move(cursors);
    }
    return doc;
}

std::unique_ptr<CPreparedList> CSystemDataExchange::Prepare(CJsonFields& doc, const ImportContext& ctx)
{
    CProjekt& root = *ctx.root;
    // The identifier defaults to SDAT, so a missing one passes.
    if (doc.Utf8("identifier", kBaseName) != kBaseName) doc.Fail("identifier", Utf8ToCp1252("\"SDAT\" erwartet."));
    CFileList* existing = root.FindFixedList(NT_SYSDATA);
    if (CPreparedList::Exists(root, existing, kBaseName) && !ctx.replace) doc.Fail("identifier", CPreparedList::ExistingListMessage());

    auto s = std::make_unique<CSystemdatenListe>(&root, root.MakeFileName(kBaseName));
    s->SetDefaults();
    // Page "Allgemeine Einstellungen"
    s->m_projectName = PadRight(doc.DeviceText("name", kProjectNameWidth, false, {}), kProjectNameWidth);
    // Choice gives a 0-based position, and the file stores it 1-based.
    s->m_pictureFormat = static_cast<uint8_t>(doc.Choice("pictureFormat", kPictureFormats, 0) + 1);
    s->m_dprLength = static_cast<uint16_t>(kDprLengths[static_cast<size_t>(NumberChoice(doc, "dprLength", kDprLengths, 3))]);
    s->m_language = kLanguageLetters[doc.Choice("language", kLanguages, 0)];
    // The DW defaults to 0 when there is no transfer DB.
    long db = doc.Int("transferDb", 0, 255, s->m_transferDb);
    long dw = doc.Int("transferDw", 0, 65535, db == 0 ? 0 : s->m_transferDw);
    // This second read only checks the 20 to 199 range when DB or DW is set, and its result is
    // discarded. For example, DB 5 with DW 10 fails here, while DB 0 with DW 0 skips the check.
    if (db != 0 || dw != 0) doc.Int("transferDw", kMinTransferDw, kMaxTransferDw, kMinTransferDw);
    // The page stores DW 0 without a transfer DB; a document saying otherwise is refused, not changed.
    if (db == 0 && dw != 0) doc.Fail("transferDw", Utf8ToCp1252("Ohne Übergabebereich (transferDb 0) ist nur 0 möglich."));
    s->m_transferDb = static_cast<uint8_t>(db);
    s->m_transferDw = static_cast<uint16_t>(db == 0 ? 0 : dw);
    s->m_blinkColour8 = doc.Bool("blinkColour8", false) ? 1 : 0;

    // Page "Farbeinstellungen": percent, stored in tenths as the page stores them.
    const Json& colours = doc.Array("colours");
    // The count test applies only when "colours" is present.
    if (doc.Has("colours") && colours.size() != kColourCount)
        doc.Fail("colours", Utf8ToCp1252("Genau 8 Farben erwartet (\"Farbe 1\" bis \"Farbe 8\")."));
    for (size_t k = 0; k < colours.size(); ++k) {
        CJsonFields c(colours[k], doc.ItemPath("colours", k));
        // Each entry's "colour" must equal its position plus one, and it defaults to that.
        c.Int("colour", static_cast<long>(k) + 1, static_cast<long>(k) + 1, static_cast<long>(k) + 1);
        uint16_t old = s->m_colours[k];
        long r = c.Int("red", 0, kMaxPercent, (old & 0xF) * kPercentPerTenth);
        long g = c.Int("green", 0, kMaxPercent, ((old >> 4) & 0xF) * kPercentPerTenth);
        long b = c.Int("blue", 0, kMaxPercent, ((old >> 8) & 0xF) * kPercentPerTenth);
        long unused = c.Int("unusedBits", 0, kMaxUnusedColourBits, 0);
        c.Finish();
        // The percentages are cut to tenths and put back into the nibbles, with any unused bits
        // shifted above them.
        s->m_colours[k] = static_cast<uint16_t>(
            CSystemdatenListe::MakeColour(r / kPercentPerTenth, g / kPercentPerTenth, b / kPercentPerTenth) |
            unused << kUnusedColourShift);
    }

    // Pages "Drucker-Schnittstelle" and "Drucker-Steuerzeichen"
    CJsonFields p = doc.Object("printer");
    // The printer choices default to the indices set by SetDefaults.
    s->m_coupling = static_cast<uint8_t>(p.Choice("coupling", kCouplings, s->m_coupling));
    s->m_baudIndex = static_cast<uint8_t>(NumberChoice(p, "baudRate", kBaudRates, s->m_baudIndex));
    s->m_parityIndex = static_cast<uint8_t>(p.Choice("parity", kParities, s->m_parityIndex));
    s->m_stopBitsIndex = static_cast<uint8_t>(p.Choice("stopBits", kStopBits, s->m_stopBitsIndex));
    s->m_dataBitsIndex = static_cast<uint8_t>(NumberChoice(p, "dataBits", kDataBits, s->m_dataBitsIndex));
    s->m_handshakeIndex = static_cast<uint8_t>(p.Choice("handshake", kHandshakes, s->m_handshakeIndex));
    s->m_linesPerPage = static_cast<uint8_t>(p.Int("linesPerPage", kMinLines, kMaxLines, s->m_linesPerPage));
    s->m_charsPerLine = static_cast<uint8_t>(p.Int("charsPerLine", kMinChars, kMaxChars, s->m_charsPerLine));
    CJsonFields controls = p.Object("controlSequences");
    for (int k = 0; k < kPrinterControlCount; ++k) {
        const char* name = kControlNames[static_cast<size_t>(k)];
        std::string& sequence = s->m_controls[static_cast<size_t>(k)];
        // Each sequence is read as hex text that defaults to the current sequence. ParseControlHex
        // writes straight into the list's string.
        std::string text = controls.Utf8(name, ControlHex(sequence));
        if (!ParseControlHex(text, sequence)) controls.Fail(name, LoadString(kErrControlSequence));
    }
    controls.Finish();
    p.Finish();

    // Page "Sonstiges"
    s->m_firmwareV40 = doc.Bool("firmwareV40", true) ? 1 : 0;
    CJsonFields h = doc.Object("hardcopy");
    s->m_hardcopyType = static_cast<uint8_t>(h.Int("printerType", kMinHardcopy, kMaxHardcopy, s->m_hardcopyType));
    s->m_hardcopyFormat = static_cast<uint8_t>(h.Int("format", kMinHardcopy, kMaxHardcopy, s->m_hardcopyFormat));
    s->m_hardcopyInverse = h.Bool("inverse", false) ? 1 : 0;
    h.Finish();
    CJsonFields cur = doc.Object("cursors");
    s->m_fieldCursorNew = cur.Bool("fieldCursorNew", true) ? 1 : 0;
    s->m_fieldCursorBlink = cur.Bool("fieldCursorBlink", true) ? 1 : 0;
    s->m_windowCursorNew = cur.Bool("windowCursorNew", true) ? 1 : 0;
    s->m_windowCursorBlink = cur.Bool("windowCursorBlink", true) ? 1 : 0;
    cur.Finish();
    doc.Finish();
    return std::make_unique<CPreparedSystemData>(std::move(s), existing);
}

std::string CSystemDataExchange::ProjectNameOf(const CPreparedList& prepared)
{
    // The cast holds only for lists built by this file's Prepare, as the system data mapper's
    // callback passes them.
    return static_cast<const CPreparedSystemData&>(prepared).ProjectName();
}

void RegisterSystemDataExchange()
{
    ListMapper m;
    m.listType = NT_SYSDATA;
    m.kind = CSystemDataExchange::kKind;
    m.exportList = [](CFileList& list, bool) -> Json {
        return CSystemDataExchange::Export(static_cast<CSystemdatenListe&>(list));
    };
    m.prepare = CSystemDataExchange::Prepare;
    // The other lists' headers and lengths take the project name of the import.
    m.prepareRank = 0;
    // Sets the root's name right after this list is prepared, ahead of the commit, which sets it
    // once more.
    m.prepared = [](const CPreparedList& list, ImportContext& ctx) {
        ctx.root->m_name = CSystemDataExchange::ProjectNameOf(list);
    };
    RegisterListMapper(std::move(m));
}
