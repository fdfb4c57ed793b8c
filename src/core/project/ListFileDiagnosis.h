#pragma once
#include <string>

#include <vector>

class CErrorInfo;
class CFileList;
class CProjekt;

// A file named like a list that the project did not take.
struct RefusedListFile {
    int category = 0;      // NodeType of its category; 0 for a list of the root
    std::string fileName;  // as on disk
    std::string reason;    // DiagnoseListFile
};

// Why a file of the project cannot be taken as the list its name promises:
// the probe of a list kind only answers yes or no, this says what is wrong
// (for the notice after opening, "validate" and load errors). The text is in
// display bytes, without a trailing full stop, e.g. "Länge im Kopf 40,
// Dateigröße 41" or "Kennung im Kopf "X05" passt nicht zum Dateinamen".
// A file in which none of these faults is found gets "Inhalt beschädigt".
std::string DiagnoseListFile(const std::string& path, const std::string& baseName);

// "Fehler 42" for a list that could not be loaded, with a line naming the
// file and the reason.
void SetListLoadError(CErrorInfo& err, const CFileList& list);

// Every file of the project's directory named like a list of a loaded
// category (or like a list of the root) that the tree does not hold, with
// the reason; in category order, then the root's lists.
std::vector<RefusedListFile> FindRefusedFiles(CProjekt& root);
// The notice that names them for the user (display bytes); empty when none.
std::string DescribeRefusedFiles(const std::vector<RefusedListFile>& refused);
// What opening the project left out, as one notice: the refused files and
// the composite entries it dropped (empty when there is nothing to say).
std::string DescribeOpenNotices(CProjekt& root);
