#pragma once
#include <vector>

class CCheckContext;

// A rule of the project check: its id (stable, for scripts) and the function
// that looks at the project and adds its findings to the context.
struct CheckRule {
    const char* id;
    void (*run)(CCheckContext& context);
};

// Every rule, in the order a check runs them. A new rule is a unit of its
// own and one line in this list.
const std::vector<CheckRule>& CheckRules();
