/*
 * Converts the user and fixed symbol tables to and from exchange documents of one shape: an
 * identifier that must be the table's base name, and symbols with a number and a pattern as text
 * lines. The user import builds a new table object holding the read patterns and commits it as a
 * node. The fixed import instead assembles the file bytes: a type byte, the 16-bit file size, then
 * one pattern per symbol. On commit it writes that file, loads a new table from it and swaps it
 * for the old node. Both imports refuse an existing table unless replace is set.
 */
#include "SymbolTableExchange.h"

#include "ExchangeDocument.h"
#include "ListMappers.h"
#include "listfile/ByteStream.h"
#include "listfile/ListHeader.h"
#include "model/NodeTypes.h"
#include "project/Projekt.h"
#include "symbols/AnwenderSymboltabelle.h"
#include "symbols/FesteSymboltabelle.h"
#include "symbols/SymbolPatternText.h"
#include "util/Charset.h"
#include "util/FileSystem.h"
#include "util/StringTable.h"

namespace {
constexpr const char* kUserBase = "ASYM";
constexpr const char* kFixedBase = "FSYM";
// The only file length both directions accept: the header plus kSymbolsPerTable patterns. Export
// refuses any other length, and import writes exactly this length into the header.
constexpr size_t kFixedFileSize = CFesteSymboltabelle::kHeaderBytes + kSymbolsPerTable * kSymbolPatternBytes;

std::string Msg(const std::string& utf8) { return Utf8ToCp1252(utf8); }

// Takes the first count children in order; each symbol's number comes from the entry itself, not
// from its position.
Json SymbolsOf(const CListNode& table, int count)
{
    Json symbols = Json::array();
    for (int i = 0; i < count; ++i) {
        auto* sym = static_cast<const CSymbolEintrag*>(table.GetChild(i));
        Json e = Json::object();
        e["number"] = sym->Number();
        e["pattern"] = PatternToLines(sym->m_pattern);
        symbols.push_back(std::move(e));
    }
    return symbols;
}

// The envelope's identifier must be the table's; its name is the program's own.
void CheckEnvelope(CJsonFields& doc, const char* base)
{
    // The identifier defaults to the base name, so a missing one passes. The name is read and its
    // value dropped.
    if (doc.Utf8("identifier", base) != base) doc.Fail("identifier", Msg(std::string("\"") + base + "\" erwartet."));
    doc.Utf8("name", {});
}

// Reads the symbols array: numbers first, first + 1, ... and their patterns.
std::vector<SymbolPattern> ReadSymbols(CJsonFields& doc, int first, size_t minCount, size_t maxCount)
{
    const Json& symbols = doc.Array("symbols");
    if (symbols.size() < minCount || symbols.size() > maxCount)
        doc.Fail("symbols", Msg(minCount == maxCount ? std::to_string(maxCount) + " Symbole erwartet."
                                                     : "Höchstens " + std::to_string(maxCount) + " Symbole."));
    std::vector<SymbolPattern> out;
    for (size_t k = 0; k < symbols.size(); ++k) {
        CJsonFields f(symbols[k], doc.ItemPath("symbols", k));
        long number = first + static_cast<long>(k);
        if (f.Int("number", 0, 255, number) != number)
            f.Fail("number", Msg("Nummer " + std::to_string(number) + " erwartet: die Symbole sind lückenlos numeriert."));
        const Json& rows = f.Array("pattern");
        std::vector<std::string> lines;
        for (const Json& r : rows) lines.push_back(r.is_string() ? r.get<std::string>() : std::string());
        SymbolPattern p {};
        if (!LinesToPattern(lines, p))
            f.Fail("pattern", Msg("Acht Zeilen aus je sechs Zeichen \"#\" oder \".\" erwartet."));
        f.Finish();
        out.push_back(p);
    }
    doc.Finish();
    return out;
}

// Holds the built user table until commit, then hands it to CommitNode under the project root,
// together with any existing table to replace.
class CPreparedUserSymbols : public CPreparedList {
public:
    CPreparedUserSymbols(std::unique_ptr<CAnwenderSymboltabelle> table, CFileList* existing)
        : CPreparedList(kUserBase), m_table(std::move(table)), m_existing(existing)
    {
    }
    bool Commit(CProjekt& root, std::string& message) override
    {
        return CommitNode(root, root, m_existing, std::move(m_table), message);
    }

private:
    std::unique_ptr<CAnwenderSymboltabelle> m_table;
    CFileList* m_existing;
};

// The fixed table is never saved by the program: the import writes its
// image as a whole and the tree takes the table from the new file.
class CPreparedFixedSymbols : public CPreparedList {
public:
    CPreparedFixedSymbols(std::vector<uint8_t> image, CFileList* existing)
        : CPreparedList(kFixedBase), m_image(std::move(image)), m_existing(existing)
    {
    }
    // The file is written and loaded before anything in the tree changes. If either step fails,
    // the call returns false with a message and the old node stays in place.
    bool Commit(CProjekt& root, std::string& message) override
    {
        std::string fileName = root.MakeFileName(kFixedBase);
        if (!fsx::WriteFileAtomic(root.PathOf(fileName), m_image.data(), m_image.size())) {
            message = LoadString(IDS_FILE_ACCESS);
            return false;
        }
        auto table = std::make_unique<CFesteSymboltabelle>(&root, fileName);
        if (!table->m_valid) {
            message = LoadString(IDS_FILE_ACCESS);
            return false;
        }
        if (m_existing) {
            // The old table is removed only once the new one has loaded as valid.
            if (CNode* old = root.DetachChild(m_existing)) delete old;
        }
        CFileList* added = table.release();
        root.CListNode::AddChild(added);
        root.ChildChanged(added);
        root.RenameInComposites(kFixedBase, kFixedBase);
        return true;
    }

private:
    std::vector<uint8_t> m_image;
    CFileList* m_existing;
};
}  // namespace

Json CSymbolTableExchange::Export(const CAnwenderSymboltabelle& table)
{
    Json doc = exchange::NewListDocument(kKindUserSymbols, kUserBase, Cp1252ToUtf8(table.m_name));
    // Takes the smaller of the declared symbol count and the number of children, so a declared
    // count above the child count does not reach past the children.
    doc["symbols"] = SymbolsOf(table, std::min(table.SymbolCount(), table.GetChildCount()));
    return doc;
}

Json CSymbolTableExchange::Export(const CFesteSymboltabelle& table)
{
    // A file of any other length holds bytes that the document could not carry back, so the export
    // is refused.
    if (table.m_fileLength != static_cast<int>(kFixedFileSize))
        throw CExchangeError({}, Msg("Die Datei enthält nach den 128 Mustern weitere Bytes, die kein Dokument "
                                     "wiedergibt: ") + table.GetBaseName());
    Json doc = exchange::NewListDocument(kKindFixedSymbols, kFixedBase, Cp1252ToUtf8(table.m_name));
    doc["symbols"] = SymbolsOf(table, table.GetChildCount());
    return doc;
}

std::unique_ptr<CPreparedList> CSymbolTableExchange::PrepareUser(CJsonFields& doc, const ImportContext& ctx)
{
    CProjekt& root = *ctx.root;
    CheckEnvelope(doc, kUserBase);
    CFileList* existing = root.FindFixedList(NT_USER_SYMBOLS);
    if (existing && !ctx.replace) doc.Fail("identifier", CPreparedList::ExistingListMessage());
    // The user table takes from 0 up to kSymbolsPerTable symbols, numbered from kFirstUserSymbol.
    auto patterns = ReadSymbols(doc, kFirstUserSymbol, 0, kSymbolsPerTable);
    auto table = std::make_unique<CAnwenderSymboltabelle>(&root, root.MakeFileName(kUserBase));
    // The table starts empty, takes the count of the read patterns, and then gets each pattern by
    // index and is marked valid.
    table->MakeEmpty();
    table->SetSymbolCount(static_cast<int>(patterns.size()));
    for (size_t i = 0; i < patterns.size(); ++i) table->Symbol(static_cast<int>(i))->m_pattern = patterns[i];
    table->m_valid = 1;
    return std::make_unique<CPreparedUserSymbols>(std::move(table), existing);
}

std::unique_ptr<CPreparedList> CSymbolTableExchange::PrepareFixed(CJsonFields& doc, const ImportContext& ctx)
{
    CProjekt& root = *ctx.root;
    CheckEnvelope(doc, kFixedBase);
    CFileList* existing = root.FindFixedList(NT_FIXED_SYMBOLS);
    if (existing && !ctx.replace) doc.Fail("identifier", CPreparedList::ExistingListMessage());
    // The fixed table needs exactly kSymbolsPerTable symbols, numbered from 0.
    auto patterns = ReadSymbols(doc, 0, kSymbolsPerTable, kSymbolsPerTable);
    CByteWriter w;
    w.WriteU8(LTC_FIXED_SYMBOLS);
    // The header holds the total file length, which kFixedFileSize fixes in advance because the
    // pattern count is fixed.
    w.WriteU16(static_cast<uint16_t>(kFixedFileSize));
    for (const SymbolPattern& p : patterns) w.WriteBytes(p);
    return std::make_unique<CPreparedFixedSymbols>(std::move(w.Data()), existing);
}

void RegisterSymbolTableExchange()
{
    ListMapper user;
    user.listType = NT_USER_SYMBOLS;
    user.kind = CSymbolTableExchange::kKindUserSymbols;
    // Both exporters ignore the cyrillic flag; the tables' names are converted from code page 1252
    // only.
    user.exportList = [](CFileList& list, bool) -> Json {
        return CSymbolTableExchange::Export(static_cast<CAnwenderSymboltabelle&>(list));
    };
    user.prepare = CSymbolTableExchange::PrepareUser;
    RegisterListMapper(std::move(user));

    ListMapper fixed;
    fixed.listType = NT_FIXED_SYMBOLS;
    fixed.kind = CSymbolTableExchange::kKindFixedSymbols;
    fixed.exportList = [](CFileList& list, bool) -> Json {
        return CSymbolTableExchange::Export(static_cast<CFesteSymboltabelle&>(list));
    };
    fixed.prepare = CSymbolTableExchange::PrepareFixed;
    RegisterListMapper(std::move(fixed));
}
