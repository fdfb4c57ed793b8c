#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "model/Node.h"

// A symbol or G-symbol is also the list node of its work functions (at
// most 10), through which a static element is driven indirectly. Both keep
// that list the same way; only their own record and dynamic rule differ.
class CWorkFunctionOwner : public CListNode {
public:
    // ofSymbol: the work functions belong to a symbol (else a G-symbol).
    CWorkFunctionOwner(CNode* parent, bool ofSymbol);

    // The element is part of its picture's file.
    bool Load() override { return true; }
    // Saving the list saves its picture.
    bool Validate(CErrorInfo& err, int mode) override;
    bool Save() override;
    void Unload() override {}
    bool IsCommandEnabled(int command, int selectedCount, int firstSelected) override;
    // Refused with 82 while dynamic and with 86 at 10 work functions.
    void AddChild(CNode* node) override;
    void InsertChildAfter(CNode* node, int index) override;
    int DeleteChild(CNode* node) override;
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
    // Whether one more work function may be added; reports 82 or 86 when not.
    bool CheckRoomForWorkFunction() const;
    void Renumber();

private:
    bool m_ofSymbol;
};
