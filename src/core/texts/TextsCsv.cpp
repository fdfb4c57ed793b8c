/*
 * Imports and exports a text group as semicolon-separated CSV with a fixed eight-column header.
 * Export writes one row per text, repeating the list's identifier, name and DB on each row.
 * ParseCsv turns the import text into records, each with the line it starts on, and the header row
 * is checked. The group is then found by the argument, or created new and checked as the group
 * dialog checks it. BuildLists makes new lists from the rows, which replace all old lists before
 * the group is sorted, validated and saved; on any failure the old lists are put back.
 */
#include "texts/TextsCsv.h"

#include <map>
#include <memory>

#include "model/ProjectContext.h"
#include "project/Category.h"
#include "project/Projekt.h"
#include "texts/TextDialogRules.h"
#include "texts/Textgruppe.h"
#include "util/Charset.h"
#include "util/ErrorInfo.h"
#include "util/Format.h"
#include "util/StringTable.h"
#include "util/Strings.h"

const char* const kTextsCsvHeader = "Liste;Listenname;DB;DW;Bit;Protokoll-Nr;Protokoll-BA;Text";

namespace {
// The number of header names; every data row must have exactly this many fields, text or not.
constexpr size_t kFieldCount = 8;

// Prefix for messages about a whole record, where line is the 1-based line the record starts on,
// so a quoted field spanning lines still points at its first line.
std::string Line(int line) { return "Zeile " + std::to_string(line) + ": "; }
std::string FieldMsg(int line, const char* field, const std::string& msg)
{
    return "Zeile " + std::to_string(line) + ", " + field + ": " + msg;
}

// Parses with the dialog's integer rules, then checks lo to hi inclusive; for example DB "0"
// parses but fails the range 1 to 255, and the message names the line and the field.
bool IntField(int line, const char* name, const std::string& text, long lo, long hi, long& value, std::string& message)
{
    if (!ParseDialogInt(text, value)) {
        message = FieldMsg(line, name, MsgNotAnInteger());
        return false;
    }
    if (value < lo || value > hi) {
        message = FieldMsg(line, name, MsgIntegerRange(lo, hi));
        return false;
    }
    return true;
}

// Rebuilds the header row as one string for comparison with kTextsCsvHeader; fields are not
// re-quoted, so a header whose names were quoted still matches.
std::string Join(const std::vector<std::string>& fields)
{
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) out += (i ? ";" : "") + fields[i];
    return out;
}

// The identifier part of a command-line group argument.
std::string GroupIdentifierOf(const std::string& arg)
{
    // Only a four-character argument starting with T or t loses its first character: "TZUL" gives
    // "ZUL", while "ZUL" or "TZ" stay as given.
    if (arg.size() == 4 && (arg[0] == 'T' || arg[0] == 't')) return arg.substr(1);
    return arg;
}
}  // namespace

// Splits at ';' and '\n', and lineOf[k] holds the start line of records[k]; a double-quoted field
// may hold ';', line breaks and "" for one quote. An unclosed quote is the only failure, and it
// sets errorLine and error.
bool ParseCsv(const std::string& text, std::vector<std::vector<std::string>>& records, std::vector<int>& lineOf,
              int& errorLine, std::string& error)
{
    records.clear();
    lineOf.clear();
    size_t i = 0;
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) i = 3;  // spreadsheets like to start with a BOM
    int line = 1;
    while (i < text.size()) {
        std::vector<std::string> fields;
        // Taken before reading, since line breaks inside quotes advance line and would otherwise
        // shift the reported start.
        int start = line;
        std::string field;
        bool endOfRecord = false;
        while (!endOfRecord) {
            if (i < text.size() && text[i] == '"') {
                ++i;
                for (;;) {
                    if (i >= text.size()) {
                        errorLine = start;
                        error = Line(start) + Utf8ToCp1252("Anführungszeichen nicht geschlossen.");
                        return false;
                    }
                    char c = text[i++];
                    if (c == '"') {
                        if (i < text.size() && text[i] == '"') {
                            field += '"';
                            ++i;
                        } else {
                            break;
                        }
                    } else {
                        if (c == '\n') ++line;
                        field += c;
                    }
                }
            }
            // Characters after a closing quote join the same field up to the next separator, so
            // "ab"c gives abc.
            while (i < text.size() && text[i] != ';' && text[i] != '\n') {
                // A carriage return is dropped before '\n' or at the very end, so CRLF files give
                // the same fields as LF files; a lone CR inside a line is kept.
                if (text[i] != '\r' || (i + 1 < text.size() && text[i + 1] != '\n')) field += text[i];
                ++i;
            }
            fields.push_back(field);
            field.clear();
            // A final record without a newline ends here; a trailing newline ends the outer loop
            // without an extra empty record.
            if (i >= text.size()) {
                endOfRecord = true;
            } else if (text[i] == ';') {
                ++i;
            } else {
                ++i;  // '\n'
                ++line;
                endOfRecord = true;
            }
        }
        // Blank lines carry nothing.
        if (!(fields.size() == 1 && fields[0].empty())) {
            records.push_back(std::move(fields));
            lineOf.push_back(start);
        }
    }
    return true;
}

// Quotes fields holding ';', '"', CR or LF, which ParseCsv would otherwise split or misread, and
// fields with a leading or trailing space, doubling each quote: a"b becomes "a""b".
std::string CsvField(const std::string& s)
{
    bool quote = s.find_first_of(";\"\r\n") != std::string::npos || (!s.empty() && (s.front() == ' ' || s.back() == ' '));
    if (!quote) return s;
    std::string out = "\"";
    for (char c : s) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string ExportTextGroupCsv(const CTextgruppe& group, bool cyrillic)
{
    std::string out = std::string(kTextsCsvHeader) + "\n";
    for (CNode* c : group.m_children) {
        auto* list = static_cast<CTextliste*>(c);
        // Names are stored padded to kTextNameWidth; TrimRight strips the padding and BuildLists
        // pads again, so the name survives a round trip.
        std::string head = CsvField(DeviceToUtf8(list->m_identifier, cyrillic)) + ";" +
                           CsvField(DeviceToUtf8(TrimRight(list->m_name), cyrillic)) + ";" + std::to_string(list->m_db) + ";";
        // A list without texts still gets one row, with the five text columns empty, so that
        // import recreates it.
        if (list->m_children.empty()) out += head + ";;;;\n";
        for (CNode* n : list->m_children) {
            auto* t = static_cast<CMeldetext*>(n);
            out += head + std::to_string(t->m_dw) + ";" + std::to_string(t->m_bit) + ";" + std::to_string(t->m_protocolNumber) +
                   ";" + std::to_string(t->m_protocolMode) + ";" + CsvField(DeviceToUtf8(t->m_text, cyrillic)) + "\n";
        }
    }
    return out;
}

// Null when the project has no text-group category, no file list with base name "T" plus the
// identifier, or the entry found is not a text group.
CTextgruppe* FindTextGroup(CProjekt& root, const std::string& arg)
{
    CCategory* cat = root.GetCategory(NT_CAT_TEXTGRUPPEN);
    if (!cat) return nullptr;
    CFileList* f = cat->FindByBaseName("T" + GroupIdentifierOf(arg));
    return f && f->GetType() == NT_TEXTGRUPPE ? static_cast<CTextgruppe*>(f) : nullptr;
}

namespace {
// Builds the lists of the CSV under parent; false with a message on the first refused line.
bool BuildLists(const std::vector<std::vector<std::string>>& records, const std::vector<int>& lineOf, CTextgruppe& parent,
                bool cyrillic, std::vector<std::unique_ptr<CTextliste>>& lists, std::string& message)
{
    // The DW limit comes from the project context, so the same CSV may pass in one project and
    // fail in another.
    unsigned maxDw = parent.GetContext().GetMaxDwNumber();
    std::map<std::string, CTextliste*> byId;
    // Record 0 is the header the caller has checked.
    for (size_t r = 1; r < records.size(); ++r) {
        const auto& f = records[r];
        int line = lineOf[r];
        if (f.size() != kFieldCount) {
            message = Line(line) + FormatString("%d Felder erwartet, %d gefunden.", {static_cast<long>(kFieldCount), static_cast<long>(f.size())});
            return false;
        }
        std::string bad, id, name, text;
        if (!Utf8ToDevice(f[0], cyrillic, id, bad) || !Utf8ToDevice(f[1], cyrillic, name, bad)) {
            message = Line(line) + Utf8ToCp1252("Zeichen „") + Utf8ToDisplay(bad, cyrillic) +
                      Utf8ToCp1252("“ ist im Zeichensatz des Geräts nicht darstellbar.");
            return false;
        }
        if (!IsValidNamePart(id)) {
            message = FieldMsg(line, "Liste", LoadString(62092));
            return false;
        }
        if (id.size() != 3) {
            message = FieldMsg(line, "Liste", LoadString(62009));
            return false;
        }
        if (name.size() > kTextNameWidth) {
            message = FieldMsg(line, "Listenname", MsgMaxChars(static_cast<long>(kTextNameWidth)));
            return false;
        }
        long db = 0;
        if (!IntField(line, "DB", f[2], 1, 255, db, message)) return false;
        // Padding comes after the length check; the comparison below uses padded names, so names
        // differing only in trailing spaces count as equal.
        name = PadRight(name, kTextNameWidth);

        // Rows of one list may appear anywhere: its first row fixes name and DB, later rows must
        // repeat both. The key is the identifier as converted, compared exactly.
        CTextliste*& list = byId[id];
        if (!list) {
            lists.push_back(std::make_unique<CTextliste>(&parent));
            list = lists.back().get();
            list->m_identifier = id;
            list->m_name = name;
            list->m_db = static_cast<uint8_t>(db);
        } else if (list->m_name != name || list->m_db != db) {
            message = Line(line) + Utf8ToCp1252("Listenname oder DB weicht von der ersten Zeile der Liste ") + id + " ab.";
            return false;
        }

        // A row with all five text fields empty only declares its list.
        bool noText = f[3].empty() && f[4].empty() && f[5].empty() && f[6].empty() && f[7].empty();
        if (noText) continue;
        long dw = 0, bit = 0, number = 0, mode = 0;
        if (!IntField(line, "DW", f[3], 0, maxDw, dw, message)) return false;
        if (!IntField(line, "Bit", f[4], 0, 15, bit, message)) return false;
        // The number is checked twice: 0 to 31 for any mode, then 1 to 30 when the mode is 1 to 4;
        // number 31 with mode 0 passes, number 0 with mode 2 fails.
        if (!IntField(line, "Protokoll-Nr", f[5], 0, 31, number, message)) return false;
        if (!IntField(line, "Protokoll-BA", f[6], 0, 4, mode, message)) return false;
        // Logging modes 1 to 4 take the numbers the dialog offers for them.
        if (mode != 0 && !IntField(line, "Protokoll-Nr", f[5], 1, 30, number, message)) return false;
        if (!Utf8ToDevice(f[7], cyrillic, text, bad)) {
            message = FieldMsg(line, "Text", Utf8ToCp1252("Zeichen „") + Utf8ToDisplay(bad, cyrillic) +
                                                 Utf8ToCp1252("“ ist im Zeichensatz des Geräts nicht darstellbar."));
            return false;
        }
        if (text.size() > kMaxMeldetextLength) {
            message = FieldMsg(line, "Text", MsgMaxChars(static_cast<long>(kMaxMeldetextLength)));
            return false;
        }
        // Texts are appended in row order without ChildChanged; the caller sorts, renumbers and
        // updates lengths.
        auto* t = new CMeldetext(list);
        t->m_dw = static_cast<uint16_t>(dw);
        t->m_bit = static_cast<uint8_t>(bit);
        t->m_protocolNumber = static_cast<uint8_t>(number);
        t->m_protocolMode = static_cast<uint8_t>(mode);
        t->m_text = text;
        list->m_children.push_back(t);
    }
    return true;
}
}  // namespace

bool ImportTextGroupCsv(CProjekt& root, const std::string& arg, const std::string& csv, const std::string& nameUtf8,
                        bool cyrillic, std::string& message)
{
    std::vector<std::vector<std::string>> records;
    std::vector<int> lineOf;
    int errorLine = 0;
    if (!ParseCsv(csv, records, lineOf, errorLine, message)) return false;
    if (records.empty() || records[0].size() != kFieldCount || Join(records[0]) != kTextsCsvHeader) {
        message = Line(records.empty() ? 1 : lineOf[0]) + "Kopfzeile erwartet: " + kTextsCsvHeader;
        return false;
    }

    CCategory* cat = root.GetCategory(NT_CAT_TEXTGRUPPEN);
    if (!cat) return false;
    CTextgruppe* group = FindTextGroup(root, arg);
    std::unique_ptr<CTextgruppe> created;
    if (!group) {
        // A new group, named and checked as the group dialog does it.
        created.reset(CTextgruppe::CreateNew(cat, root.GetExtension()));
        std::string name, bad;
        if (!Utf8ToDevice(nameUtf8, cyrillic, name, bad)) {
            message = "--name: " + Utf8ToCp1252("Zeichen „") + Utf8ToDisplay(bad, cyrillic) +
                      Utf8ToCp1252("“ ist im Zeichensatz des Geräts nicht darstellbar.");
            return false;
        }
        TextgruppeForm form;
        form.identifier = GroupIdentifierOf(arg);
        form.name = ToDisplayCharset(name, cyrillic);
        DialogCheck check = CheckTextgruppeForm(form, *created, cat);
        if (!check.ok) {
            message = check.message;
            return false;
        }
        created->m_identifier = form.identifier;
        created->m_name = PadRight(name, kTextNameWidth);
        // The identifier is kept as typed; only the file name is upper-cased.
        created->m_fileName = root.MakeFileName("T" + ToUpper(form.identifier));
        group = created.get();
    }
    // The import replaces every list of the group, so a group that is not
    // loaded is not read: its probe gave the identifier and name the file keeps.
    const bool wasLoaded = group->m_loaded != 0;

    std::vector<std::unique_ptr<CTextliste>> lists;
    // A failure here leaves the group untouched; the new lists are freed with lists.
    if (!BuildLists(records, lineOf, *group, cyrillic, lists, message)) return false;

    // Swap the new lists in; the old ones come back if the group fails its check.
    std::vector<CNode*> old;
    // The old children move aside before the new ones go in, and m_loaded is restored on failure.
    old.swap(group->m_children);
    group->m_loaded = 1;
    for (auto& l : lists) {
        l->Sort();
        // Texts were appended directly, so each list's sort (which renumbers) and record length
        // are done here.
        l->UpdateRecordLength();
        group->m_children.push_back(l.release());
    }
    group->Sort();
    CErrorInfo err;
    // Mode 1 also runs each list's own check, reported under 62096.
    bool ok = group->Validate(err, 1);
    if (ok) {
        group->m_modified = 1;
        ok = group->Save();
        // A failed save is reported as a file access error.
        if (!ok) err.Set(IDS_FILE_ACCESS);
    }
    if (!ok) {
        message = err.Format();  // with the list's own finding under a 62096
        // The new lists are destroyed first, then the old ones come back in their order.
        group->DestroyChildren();
        group->m_children.swap(old);
        group->m_loaded = wasLoaded ? 1 : 0;
        return false;
    }
    for (CNode* n : old) delete n;
    // A group that was unloaded before is returned to that state after the save.
    if (!wasLoaded) group->Unload();
    // A new group joins the category only after a successful save, and the category is told of the
    // change.
    if (created) {
        cat->AddChild(created.release());
        cat->ChildChanged(group);
    }
    return true;
}
