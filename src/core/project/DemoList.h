#pragma once

class CCategory;
class CFileList;

// Sorts and writes a demo list built in memory, then puts it into its
// category in place of any list of the same base name. A list that could not
// be written is deleted and false returned.
bool InstallDemoList(CCategory& category, CFileList* list);
