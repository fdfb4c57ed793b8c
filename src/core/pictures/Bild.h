#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model/Node.h"

class CVFeldListe;
class CSymbolListe;
class CGSymbolListe;
class CFensterListe;
class CBalkenListe;
class CElementListe;
class IPictureOnline;

// A process picture: one list file "B" + identifier holding the records of
// its V-fields, symbols, G-symbols, windows and bars (list type code 2).
// Its five element lists are its children, always in this order and never
// added or removed one by one; unloading empties them.
class CBild : public CFileList {
public:
    // Child indices of the five element lists.
    enum ListIndex { kVFelder = 0, kSymbole = 1, kGSymbole = 2, kFenster = 3, kBalken = 4, kListCount = 5 };

    // Probes the file: valid when the header has type 2 and an identifier
    // equal (ignoring case) to characters 2 to 4 of the name. Takes the
    // designation, background colour, length and date.
    CBild(CNode* parent, const std::string& fileName);
    // A new, empty picture without a file ("B." + extension), valid and loaded.
    static CBild* CreateNew(CNode* parent, const std::string& extension);

    int GetType() const override { return NT_BILD; }
    std::string GetIdentifier() const override { return m_identifier; }
    void SetIdentifier(const std::string& identifier) override { m_identifier = identifier; }
    // 62098 with the file base name when the file would reach 65536 bytes.
    bool Validate(CErrorInfo& err, int mode) override;
    bool IsCommandEnabled(int command, int selectedCount, int firstSelected) override;
    int ChildChanged(CNode* child) override;
    bool Load() override;
    // Writes the whole file; refuses (false, nothing written, contents kept)
    // when the picture is not loaded or too large.
    bool Save() override;
    // Empties the five lists.
    void Unload() override;
    int GetColumnCount() const override { return 3; }
    int GetColumnWidth(int column) const override;
    std::string GetColumnHeaders() const override;

    CVFeldListe* VFelder() const;
    CSymbolListe* Symbole() const;
    CGSymbolListe* GSymbole() const;
    CFensterListe* Fenster() const;
    CBalkenListe* Balken() const;
    CElementListe* List(int index) const;
    // The list of a record-order letter: V, S, W, C or B; null for any other.
    CElementListe* ListByLetter(char letter) const;

    // Total file length from the contents (header and every record).
    size_t ComputeTotalLength() const;
    // The designation without its trailing blanks.
    std::string GetDesignation() const;
    // Properties from the "Neues Bild" dialog: identifier (upper-cased, 3
    // characters), designation (padded to 32 characters) and background
    // colour 0..7. Saves under the new name; false when nothing was saved.
    bool SetBildProperties(const std::string& identifier, const std::string& designation, uint8_t background);

    // The file image Save writes, the lists in the order of ListSequence;
    // raises the generic file error when the contents cannot be written.
    std::vector<uint8_t> Serialize() const;
    std::vector<uint8_t> Serialize(const std::string& listSequence) const;
    // Reads a whole picture file image into this unloaded picture; raises on
    // invalid data (the lists are then left for Unload to empty).
    void ParseFile(std::span<const uint8_t> data);

    // Set while the picture is configured online on the module.
    void SetOnline(IPictureOnline* online) { m_online = online; }
    IPictureOnline* Online() const { return m_online; }

    std::string m_identifier;    // 3 characters; empty for a new picture
    uint8_t m_background = 0;    // colour index 0..7

private:
    CBild(CNode* parent, std::string fileName, bool probe);
    void Probe();
    void CreateLists();
    IPictureOnline* m_online = nullptr;
};

// The picture a node belongs to (the picture itself, an element list, an
// element or a sub-list), or null outside a picture.
CBild* PictureOf(const CNode* node);
// "Speichern" in the window of an element list or sub-list saves the whole
// picture file the list lives in; the checks are those of the picture.
bool ValidateOwningPicture(const CNode& node, CErrorInfo& err, int mode);
bool SaveOwningPicture(const CNode& node);
