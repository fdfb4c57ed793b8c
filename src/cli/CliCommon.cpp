/*
 * Shared helpers for the px920 commands: they write display bytes to stdout or stderr as UTF-8,
 * open a project from a directory, and walk a slash-separated path down its node tree.
 * FindProjectForCli builds the project and reports when it is not valid, and OpenProjectForCli
 * also loads the root. ResolveNodePath starts at the root and loads each list before it searches
 * that list's children. It prints its own messages and reports the kind of failure through
 * exitCode.
 */
#include "CliCommon.h"

#include <cstdio>

#include "app/Application.h"
#include "project/Projekt.h"
#include "util/Charset.h"
#include "util/ErrorInfo.h"
#include "util/StringTable.h"
#include "util/Strings.h"

void PrintLine(const std::string& displayBytes, bool cyrillic)
{
    // Names come in the project's character set, so the cyrillic flag picks Windows-1251 or
    // Windows-1252. PrintError below always reads Windows-1252, which is why callers convert a
    // UTF-8 part to Windows-1252 before they add it to a message.
    std::string utf8 = DisplayToUtf8(displayBytes, cyrillic);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fputc('\n', stdout);
}

void PrintError(const std::string& displayBytes)
{
    std::string utf8 = Cp1252ToUtf8(displayBytes);
    std::fwrite(utf8.data(), 1, utf8.size(), stderr);
    std::fputc('\n', stderr);
}

std::unique_ptr<CProjekt> FindProjectForCli(const std::string& dir, ProjectAccess access)
{
    auto root = std::make_unique<CProjekt>(dir, std::string(), access);
    if (!root->m_valid) {
        PrintError("Kein Projekt: " + Utf8ToCp1252(dir));
        return nullptr;
    }
    return root;
}

std::unique_ptr<CProjekt> OpenProjectForCli(const std::string& dir, ProjectAccess access)
{
    auto root = FindProjectForCli(dir, access);
    if (root) root->Load();
    return root;
}

namespace {
// Loads a list as opening its window does; reports 62042 when that fails.
bool LoadOrReport(CListNode& list, int& exitCode)
{
    // A list that is already loaded is not loaded again, so walking the same path twice does not
    // reread its file.
    if (list.m_loaded || list.Load()) return true;
    CErrorInfo err;
    err.Set(IDS_FILE_ACCESS);
    PrintError(err.Format());
    exitCode = kExitFailure;
    return false;
}
}  // namespace

CNode* ResolveNodePath(CProjekt& root, const std::string& path, bool cyrillic, int& exitCode)
{
    // Set first so that a caller sees 0 on success; each failure path overwrites it before
    // returning null.
    exitCode = kExitOk;
    CNode* node = &root;
    size_t pos = 0;
    while (pos < path.size()) {
        size_t slash = path.find('/', pos);
        std::string element = path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        pos = slash == std::string::npos ? path.size() : slash + 1;
        // Doubled, leading and trailing slashes are ignored: "Textgruppen//TZUL/" walks like
        // "Textgruppen/TZUL", and "" or "/" resolves to the root itself.
        if (element.empty()) continue;
        if (!node->IsList()) {
            PrintError("Unbekanntes Pfadelement: " + Utf8ToCp1252(element));
            exitCode = kExitUsage;
            return nullptr;
        }
        auto* list = static_cast<CListNode*>(node);
        if (!LoadOrReport(*list, exitCode)) return nullptr;
        CNode* next = nullptr;
        bool numeric = !element.empty() && element.find_first_not_of("0123456789") == std::string::npos;
        // Symbols are named by their number, which is not their row.
        bool byName = list->GetType() == NT_USER_SYMBOLS || list->GetType() == NT_FIXED_SYMBOLS;
        // At most eight digits keeps std::stoi inside int. "3" asks for GetChild(2), the third
        // row.
        if (numeric && element.size() < 9 && !byName) {
            next = list->GetChild(std::stoi(element) - 1);
        }
        // Reached for a non-numeric element, for a symbol list, or when the row number found no
        // child; the element is then matched as a name.
        if (!next) {
            // Column texts are display bytes; the element comes from the terminal as UTF-8.
            std::string wanted = Utf8ToDisplay(element, cyrillic);
            for (CNode* c : list->m_children) {
                // Column 0 can carry trailing blanks, so it is also compared after trimming.
                if (IEquals(c->GetColumnText(0), wanted) || IEquals(c->GetColumnText(1), wanted) ||
                    IEquals(TrimRight(c->GetColumnText(0)), wanted)) {
                    next = c;
                    break;
                }
            }
        }
        // A G-symbol's single symbols live beside its work functions: "Einzelsymbole" names them.
        if (!next && IEquals(element, "Einzelsymbole")) next = list->GetEinzelSymbolListe();
        if (!next) {
            PrintError("Unbekanntes Pfadelement: " + Utf8ToCp1252(element));
            exitCode = kExitUsage;
            return nullptr;
        }
        node = next;
    }
    // The node reached is loaded too when it is a list, so the caller can read its children at
    // once; on failure exitCode is already 1.
    if (node->IsList() && !LoadOrReport(*static_cast<CListNode*>(node), exitCode)) return nullptr;
    return node;
}
