#pragma once
#include "JsonFields.h"

// One JSON document (UTF-8) on stdout, indented, with a final line feed:
// the --json form of the inspecting commands.
void PrintJson(const Json& doc);
