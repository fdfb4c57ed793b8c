#pragma once

class CCheckContext;

// list-damaged: every list of the project loads, has the length its header states and passes the check
// its save runs.
void CheckDamagedLists(CCheckContext& context);
