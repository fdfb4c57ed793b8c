#pragma once
#include "pictures/ElementListe.h"
#include "pictures/VFeld.h"

// The V-fields of a picture, kept sorted by (sort rank of the field type,
// number) and numbered 1, 2, 3 .. per field type.
class CVFeldListe : public CElementListeT<CVFeld, NT_VFELD_LIST> {
public:
    explicit CVFeldListe(CNode* parent);

    uint8_t RecordCode() const override { return PRC_VFELD; }
    int GetColumnCount() const override { return 8; }
    int GetColumnWidth(int column) const override;
    std::string GetColumnHeaders() const override;
    std::string GetClipboardFormatName() const override { return "PX920_VFELD"; }
    // Sorts and numbers per type.
    void Sort() override;
    void Renumber() override;
    // Sorts, numbers the field as the highest of its type + 1 and puts it
    // behind the field of its type with the highest number (at the end when
    // the type has none yet).
    void AddChild(CNode* node) override;
    // Behind a field of the same type: that number + 1, the later fields of
    // the type move up by one; behind any other row: appended as above.
    void InsertChildAfter(CNode* node, int index) override;
    int DeleteChild(CNode* node) override;
    // A pasted field is numbered like a new one by the row at the index and
    // inserted behind it.
    CNode* CreateChildFromRecord(int insertAfter, std::span<const uint8_t> record) override;

    // Highest number among the fields of a type (0 when none); except is left out.
    int HighestNumber(int fieldType, const CNode* except = nullptr) const;
    // Number of a new field of the type before its dialog opens: the
    // selected row's number + 1 when that row has the type, else the highest
    // number of the type + 1.
    int NumberForNew(int fieldType, int selectedIndex) const;
    // After a field's type changed: the highest number of its new type + 1,
    // then sorted and renumbered.
    void TypeChanged(CVFeld* field);
};
