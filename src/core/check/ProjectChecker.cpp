/*
 * Runs the rule table over a project with one fresh context per run and returns the collected
 * findings. Run without ids selects every rule. CountErrors counts only findings of severity
 * Fehler.
 */
#include "check/ProjectChecker.h"

#include <algorithm>

#include "app/Application.h"
#include "check/CheckRule.h"
#include "project/Projekt.h"

CheckOptions CProjectChecker::OptionsFromSettings(const CProjekt& root)
{
    CheckOptions options;
    // The DW limit comes from the project, and the card type comes from the application settings.
    options.maxDwNumber = root.GetMaxDwNumber();
    options.cardType = App().Settings().cardType;
    return options;
}

std::vector<CheckFinding> CProjectChecker::Run(CProjekt& root) const
{
    std::vector<std::string> all;
    for (const CheckRule& r : CheckRules()) all.push_back(r.id);
    return Run(root, all);
}

std::vector<CheckFinding> CProjectChecker::Run(CProjekt& root, const std::vector<std::string>& ruleIds) const
{
    CCheckContext context(root, m_options);
    for (const CheckRule& r : CheckRules()) {
        // Rules run in table order, whatever the order of ruleIds. Unknown ids are ignored, and a
        // repeated id still runs its rule once.
        if (std::find(ruleIds.begin(), ruleIds.end(), r.id) == ruleIds.end()) continue;
        context.BeginRule(r.id);
        r.run(context);
    }
    // The findings are copied out before the context ends and unloads the lists it loaded.
    return context.Findings();
}

size_t CProjectChecker::CountErrors(const std::vector<CheckFinding>& findings)
{
    return static_cast<size_t>(std::count_if(findings.begin(), findings.end(),
                                             [](const CheckFinding& f) { return f.severity == CheckSeverity::Fehler; }));
}
