#include "CheckCommand.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "check/ProjectChecker.h"
#include "project/Projekt.h"
#include "util/Charset.h"

namespace {
// Version of the JSON form: a script can tell a later, changed form.
constexpr int kJsonFormat = 1;

void PrintUtf8(const std::string& utf8)
{
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fputc('\n', stdout);
}

std::string Summary(size_t errors, size_t warnings)
{
    return std::to_string(errors) + " Fehler, " + std::to_string(warnings) + (warnings == 1 ? " Warnung" : " Warnungen");
}
}  // namespace

int RunCheckCommand(const CliOptions& opt, const std::vector<std::string>& args)
{
    if (args.size() != 1) {
        std::fputs("Aufruf: px920 check PROJEKT [--json] [--strict]\n", stderr);
        return kExitUsage;
    }
    // Read only: the check never writes to the project.
    auto root = FindProjectForCli(args[0], ProjectAccess::ReadOnly);
    if (!root) return kExitUsage;
    if (!root->Load()) {
        PrintError("Projekt nicht lesbar: " + Utf8ToCp1252(args[0]));
        return kExitUsage;
    }
    CProjectChecker checker(CProjectChecker::OptionsFromSettings(*root));
    std::vector<CheckFinding> findings = checker.Run(*root);
    size_t errors = CProjectChecker::CountErrors(findings);
    size_t warnings = findings.size() - errors;

    // Paths are made of names in the project's character set; the texts are
    // the check's own words (Windows-1252) around identifiers and numbers.
    auto path = [&](const std::string& display) { return DisplayToUtf8(display, opt.cyrillic); };
    auto text = [](const std::string& words) { return Cp1252ToUtf8(words); };
    if (opt.json) {
        nlohmann::json doc;
        doc["format"] = kJsonFormat;
        doc["project"] = args[0];
        doc["errors"] = errors;
        doc["warnings"] = warnings;
        doc["findings"] = nlohmann::json::array();
        for (const CheckFinding& f : findings)
            doc["findings"].push_back({{"severity", CheckSeverityName(f.severity)},
                                       {"rule", f.rule},
                                       {"path", path(f.path)},
                                       {"text", text(f.text)}});
        // Bytes that are no UTF-8 (a project argument from a foreign locale) are replaced, never a failure.
        PrintUtf8(doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
    } else {
        for (const CheckFinding& f : findings)
            PrintUtf8(std::string(CheckSeverityName(f.severity)) + "\t" + f.rule + "\t" + path(f.path) + "\t" + text(f.text));
        std::string summary = Summary(errors, warnings);
        std::fprintf(stderr, "%s\n", summary.c_str());
    }
    bool failed = errors > 0 || (opt.strict && warnings > 0);
    return failed ? kExitFailure : kExitOk;
}
