#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model/Node.h"
#include "pictures/PictureBasics.h"

class CBild;
class CByteWriter;
class IPictureOnline;

// The common part of the five element lists of a picture: numbering by
// position, the two byte counts the file length is built from, paste with
// the skip-delete flag, and the announcements of the online configuration.
// The element kinds plug in through the hooks below.
class CElementListe : public CListNode {
public:
    CElementListe(CNode* parent, std::string title);

    // Element lists live inside their picture's file: always loaded, saved with it.
    bool Load() override { return true; }
    // Saving the list saves its picture.
    bool Validate(CErrorInfo& err, int mode) override;
    bool Save() override;
    void Unload() override {}
    bool IsCommandEnabled(int command, int selectedCount, int firstSelected) override;
    // Gives the element the next number (count + 1) and adds it at the end.
    void AddChild(CNode* node) override;
    // Out of range appends; then the list is renumbered.
    void InsertChildAfter(CNode* node, int index) override;
    // Erases the element in the module when online, destroys it, renumbers.
    int DeleteChild(CNode* node) override;
    // Recomputes the sizes, re-sorts a sorted list, tells the picture.
    int ChildChanged(CNode* child) override;
    // An element with defaults filled from the record, with its skip-delete
    // flag, inserted after the index and sent to the module when online.
    CNode* CreateChildFromRecord(int insertAfter, std::span<const uint8_t> record) override;
    // A paste after which the picture could no longer be saved (its file
    // would be too long) is refused with the picture's message.
    bool AcceptsPaste(const std::vector<ClipboardEntry>& entries) override;
    // The bytes the entries would add to the picture's file.
    size_t PastedFileLength(const std::vector<ClipboardEntry>& entries);
    // Columns of the picture's own view: title, element count, element-record size.
    std::string GetColumnText(int column) const override;
    // A printout gives every element its own block of labelled lines (its
    // print lines), not the columns of the list view.
    bool HasOwnPrintLayout() const override { return true; }

    CBild* GetPicture() const;
    // The online sink of the picture, or null while the picture is not on the module.
    IPictureOnline* Online() const;
    // Appends an element read from the file: it keeps its stored number.
    void AppendRead(CNode* node) { m_children.push_back(node); }
    // Numbers 1..n by position (the V-field list numbers per type).
    virtual void Renumber();
    // Sum of the record lengths of the elements, and of their sub-records
    // (work functions, text-group links).
    void RecomputeSizes();
    // Writes the element records in list order.
    void WriteElementRecords(CByteWriter& w) const;
    // Writes the sub-records (code 23 or 24) in list order.
    virtual void WriteSubRecords(CByteWriter& w) const;
    // The record code of the list's elements.
    virtual uint8_t RecordCode() const = 0;
    // The first element with that number, or null.
    CNode* FindByNumber(int number) const;

    // Hooks of the element kind.
    virtual CNode* CreateElement() = 0;
    virtual int ElementNumber(const CNode& e) const = 0;
    virtual void SetElementNumber(CNode& e, int number) = 0;
    virtual size_t ElementRecordLength(const CNode& e) const = 0;
    virtual size_t ElementSubRecordLength(const CNode&) const { return 0; }
    virtual void SetSkipDelete(CNode& e, bool skip) = 0;
    virtual void WriteElement(const CNode& e, CByteWriter& w) const = 0;
    // Announces the erasing of an element (a G-symbol erases its single symbols).
    virtual void SendErase(CNode& e);

    size_t m_elementSize = 0;
    size_t m_subSize = 0;
};

// The hooks for an element class E that has m_number, m_skipDelete,
// ComputeRecordLength() and WriteFileRecord(w), and optionally a
// sub-record length.
template <class E, int NodeTypeId>
class CElementListeT : public CElementListe {
public:
    using CElementListe::CElementListe;
    int GetType() const override { return NodeTypeId; }
    CNode* CreateElement() override { return new E(this); }
    int ElementNumber(const CNode& e) const override { return static_cast<const E&>(e).m_number; }
    void SetElementNumber(CNode& e, int number) override { static_cast<E&>(e).SetNumber(number); }
    size_t ElementRecordLength(const CNode& e) const override { return static_cast<const E&>(e).ComputeRecordLength(); }
    void SetSkipDelete(CNode& e, bool skip) override { static_cast<E&>(e).m_skipDelete = skip; }
    void WriteElement(const CNode& e, CByteWriter& w) const override { static_cast<const E&>(e).WriteFileRecord(w); }
    E* At(int i) const { return static_cast<E*>(GetChild(i)); }
};
