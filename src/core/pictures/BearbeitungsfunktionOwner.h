#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "pictures/BoundedChildList.h"

class CBearbeitungsfunktion;
class CByteWriter;

// A symbol or G-symbol is also the list node of its work functions (at
// most 10), through which a static element is driven indirectly. Both keep
// that list the same way; only their own record and dynamic rule differ.
class CBearbeitungsfunktionOwner : public CBoundedChildList {
public:
    // ofSymbol: the work functions belong to a symbol (else a G-symbol).
    CBearbeitungsfunktionOwner(CNode* parent, bool ofSymbol);

    // The element is part of its picture's file.
    bool Load() override { return true; }
    // Saving the list saves its picture.
    bool Validate(CErrorInfo& err, int mode) override;
    bool Save() override;
    void Unload() override {}
    int ChildChanged(CNode* child) override;
    int GetColumnCount() const override { return 8; }
    int GetColumnWidth(int column) const override;
    std::string GetColumnHeaders() const override;
    std::string GetClipboardFormatName() const override { return "PX920_WORK_FUNCTION"; }
    CNode* CreateChildFromRecord(int insertAfter, std::span<const uint8_t> record) override;

    // A dynamic element is driven by the controller and takes no work functions.
    virtual bool IsDynamic() const = 0;
    // The element's record length follows its flags and its work functions.
    virtual void UpdateRecordLength() = 0;
    // No room at all while dynamic.
    bool HasRoom() const override;
    // Reports 82 while dynamic, else 86 at 10 work functions.
    bool CheckRoom() const override;
    // The element's number, which names it in the work-function record.
    virtual uint16_t ElementNumber() const = 0;

    CBearbeitungsfunktion* Bearbeitungsfunktion(int i) const;
    // 7 + the entry lengths of the work functions, 0 without any.
    size_t ComputeSubRecordLength() const;
    // The work-function record (code 24, owner kind 131 for a symbol, 130
    // for a G-symbol); nothing without work functions.
    void WriteBearbeitungsfunktionRecord(CByteWriter& w) const;

protected:
    void SetChildNumber(CNode& child, int number) override;

private:
    bool m_ofSymbol;
};
