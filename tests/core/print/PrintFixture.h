#pragma once
// Small in-memory lists for the print layout: rows with given cells, entries
// with given printed lines, and list files that own them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/Node.h"
#include "print/PrintJob.h"

class FakeEntry : public CNode {
public:
    FakeEntry(CNode* parent, std::string label, int printLines = 0)
        : CNode(parent, 0, label), m_label(std::move(label)), m_printLines(printLines)
    {
    }
    int GetType() const override { return NT_MELDETEXT; }
    std::string GetColumnText(int column) const override { return m_label + "/" + std::to_string(column); }
    int GetPrintLineCount() const override { return m_printLines; }
    std::string GetPrintLine(int line) const override { return m_label + " line " + std::to_string(line); }

private:
    std::string m_label;
    int m_printLines;
};

// A list kept in memory. Columns: widths and headers "H0", "H1", ...
template <class Base>
class FakeListOf : public Base {
public:
    template <class... A>
    explicit FakeListOf(int type, A&&... a) : Base(std::forward<A>(a)...), m_type(type)
    {
        this->m_loaded = 1;
    }
    int GetType() const override { return m_type; }
    bool Load() override
    {
        this->m_loaded = 1;
        return true;
    }
    int GetColumnCount() const override { return static_cast<int>(widths.size()); }
    int GetColumnWidth(int column) const override { return widths.at(static_cast<size_t>(column)); }
    std::string GetColumnHeaders() const override
    {
        std::string h;
        for (size_t i = 0; i < widths.size(); ++i) h += (i ? "\n" : "") + std::string("H") + std::to_string(i);
        return h;
    }
    // As a row of its parent: the name, then the name and the column number.
    std::string GetColumnText(int column) const override
    {
        return column == 0 ? this->m_name : this->m_name + "/" + std::to_string(column);
    }
    bool HasOwnPrintLayout() const override { return ownLayout; }
    int GetPrintLineCount() const override { return formLines; }
    std::string GetPrintLine(int line) const override { return "form line " + std::to_string(line); }
    CListNode* GetEinzelSymbolListe() override { return singles; }

    // Appends rows named <prefix>1 .. <prefix>n, each with printLines lines.
    void AddRows(const std::string& prefix, int n, int printLines = 0)
    {
        for (int i = 1; i <= n; ++i) this->AddChild(new FakeEntry(this, prefix + std::to_string(i), printLines));
    }

    std::vector<int> widths {10, 20};
    bool ownLayout = false;
    int formLines = 0;
    CListNode* singles = nullptr;

private:
    int m_type;
};

// A list inside a file (a text list, say).
using FakeList = FakeListOf<CListNode>;
// A list file (a text group, say); its base name is the file name's.
class FakeFile : public FakeListOf<CFileList> {
public:
    FakeFile(CNode* parent, const std::string& fileName, const std::string& name, int type = NT_TEXTGRUPPE)
        : FakeListOf<CFileList>(type, parent, fileName)
    {
        m_name = name;
    }
};

// The geometry every layout test uses: h = 200, character width 100, so a
// text line takes 250, a rule 50 and the page header 700 twips; 80 characters a line.
constexpr int kH = 200;
constexpr int kStep = 250;
constexpr PrintMetrics kMetrics {kH, 100};
inline PrintRect RectWithBottom(int bottom) { return PrintRect {1000, 1000, 9000, bottom}; }
constexpr int kBodyTop = 1000 + 700;

// Texts of a page, top to bottom as laid out.
inline std::vector<std::string> Texts(const PrintPage& page)
{
    std::vector<std::string> t;
    for (const auto& run : page.texts) t.push_back(run.text);
    return t;
}
inline bool HasText(const PrintPage& page, const std::string& text)
{
    for (const auto& run : page.texts)
        if (run.text == text) return true;
    return false;
}
