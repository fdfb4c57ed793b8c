#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model/Node.h"
#include "stepseq/SchrittkettenListe.h"

// A step-sequence group: one list file "G" + identifier holding up to 255
// step-sequence lists; the module takes it as a whole (list type code 12).
class CSchrittkettenGruppe : public CFileList {
public:
    // Probes the file: valid when its header has type 12 and an identifier
    // equal (ignoring case) to characters 2 to 4 of the name.
    CSchrittkettenGruppe(CNode* parent, const std::string& fileName);
    // A new, empty group that has no file yet ("G." + the project extension),
    // valid and loaded.
    static CSchrittkettenGruppe* CreateNew(CNode* parent, const std::string& extension);

    int GetType() const override { return NT_SCHRITTKETTEN_GRUPPE; }
    std::string GetIdentifier() const override { return m_identifier; }
    void SetIdentifier(const std::string& identifier) override { m_identifier = identifier; }
    // 62097, 62098, 62099, then (mode != 0) each list's own check as 62096.
    bool Validate(CErrorInfo& err, int mode) override;
    bool IsCommandEnabled(int command, int selectedCount, int firstSelected) override;
    int ChildChanged(CNode* child) override;
    bool Load() override;
    bool Save() override;
    void Sort() override;
    int GetColumnCount() const override { return 5; }
    int GetColumnWidth(int column) const override;
    std::string GetClipboardFormatName() const override { return "PX920_SCTLISTE"; }
    // A list from a clipboard record; 62086 when the group is full.
    CNode* CreateChildFromRecord(int insertAfter, std::span<const uint8_t> record) override;
    std::string GetColumnHeaders() const override;

    // Whether one more list fits; reports 62086 when not.
    bool CheckRoomForList() const;
    // Total file length from the contents (header included).
    size_t ComputeTotalLength() const;
    // The file image Save writes; raises the generic file error when the
    // contents cannot be represented.
    std::vector<uint8_t> Serialize() const;
    // Reads a whole group file image into this (unloaded) group; raises on invalid data.
    void ParseFile(std::span<const uint8_t> data);
    CSchrittkettenListe* FindList(const std::string& identifier) const;  // ignoring case

    std::string m_identifier;  // 3 characters as typed; empty for a new group

private:
    CSchrittkettenGruppe(CNode* parent, std::string fileName, bool probe);
    void Probe();
};
