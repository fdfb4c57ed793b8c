#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/Node.h"

class CVFeldZeile;

// A protocol list: the layout of one printed log of the module, file
// "P@" + two digits (01 to 31), list type code 11. Its children are the
// protocol lines, at most one of each kind except V-field lines.
class CProtokollListe : public CFileList {
public:
    // Probes the file: valid when its header has type 11 and the identifier
    // equals (ignoring case) characters 2 to 4 of the file name.
    CProtokollListe(CNode* parent, const std::string& fileName);
    // A new list without a file ("P@." + extension), valid and loaded,
    // V3.x with characters per line and page length of the system data list.
    static CProtokollListe* CreateNew(CNode* parent, const std::string& extension);

    int GetType() const override { return NT_PROTOKOLL_LISTE; }
    // The identifier is part of the base name ("@07"): nothing kept apart.
    std::string GetIdentifier() const override { return {}; }
    // 62098, then per V-field line 62165 and 62164, then the headings' offsets (62165).
    bool Validate(CErrorInfo& err, int mode) override;
    bool IsCommandEnabled(int command, int selectedCount, int firstSelected) override;
    int ChildChanged(CNode* child) override;
    bool Load() override;
    bool Save() override;
    void Sort() override { StableSort(); }
    int GetColumnCount() const override { return 4; }
    int GetColumnWidth(int column) const override;
    std::string GetClipboardFormatName() const override { return "PX920_PROTOKOLL"; }
    // A V-field line from a clipboard record.
    CNode* CreateChildFromRecord(int insertAfter, std::span<const uint8_t> record) override;
    std::string GetColumnHeaders() const override;

    // The list number from the base name (P@07: 7); 0 for a new list.
    int GetNumber() const;
    bool IsV2() const { return m_compatibility != 0; }
    // The line of that kind, or null (the first one for V-field lines).
    CNode* FindLine(int nodeType) const;
    bool HasLine(int nodeType) const { return FindLine(nodeType) != nullptr; }
    // Line numbers a V-field line on page may use (1 to 255 in V2.x lists).
    void LineRange(int page, int& lo, int& hi) const;
    // Allowed line offsets of a heading: 1 to hi.
    int HeadingOffsetMax() const;
    // A V-field line other than self with this page and line, or null.
    CVFeldZeile* FindVFeldLine(int page, int line, const CNode* self) const;
    // Appends an organisation line when the list has none.
    bool AddOrganisationLineIfMissing();

    // Total file length from the contents (header included).
    size_t ComputeTotalLength() const;
    // The file image; raises the generic file error when it cannot be written.
    std::vector<uint8_t> Serialize() const;
    // Reads a whole file image into this unloaded list; raises on invalid data.
    void ParseFile(std::span<const uint8_t> data);
    // Characters per line and page length of the project's system data list,
    // loaded if needed; false (values untouched) when the project has none.
    bool SystemDataLayout(int& charsPerLine, int& pageLength) const;

    int m_compatibility = 0;  // 0 V3.x, 1 V2.x
    int m_charsPerLine = 80;  // 60 to 132
    int m_pageLength = 72;    // 1 to 255

    // Flag bits of the file.
    static constexpr uint8_t kHasHeader = 0x01, kHasFooter = 0x02, kHasMeldeHeading = 0x04,
                             kHasSchrittHeading = 0x08, kHasOrganisation = 0x10, kHasSeparator = 0x20, kV3 = 0x80;

private:
    CProtokollListe(CNode* parent, std::string fileName, bool probe);
    void Probe();
    // Page layout from the flags and the two bytes after them; 0 and 0 in a
    // V3.x list stand for the system data list's values.
    void TakeLayout(uint8_t flags, uint8_t charsPerLine, uint8_t pageLength);
    size_t VFeldBlockLength() const;
};
