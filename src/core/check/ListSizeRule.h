#pragma once

class CCheckContext;

// list-size: pictures, text groups, step-sequence groups and protocol lists near the 65535 bytes a
// list file can hold (warning above 90 %) or beyond it (error).
void CheckListSizes(CCheckContext& context);
