#pragma once
// The text fixture's temporary project with protocol lists registered, a
// protocol list file as the module receives it, and builders for lines.
#include "core/texts/TextsFixture.h"
#include "protocol/Organisationszeile.h"
#include "protocol/ProtocolRegistration.h"
#include "protocol/ProtokollKopfFuss.h"
#include "protocol/ProtokollListe.h"
#include "protocol/ProtokollVFeld.h"
#include "protocol/Trennzeile.h"
#include "protocol/Ueberschrift.h"
#include "protocol/VFeldZeile.h"

// P@01 "Log" of project "Demo", V3.x, 80 characters, 72 lines: header "Kopf"
// (wide), separator of 10 "-", message heading "MH" at offset 2, the
// organisation line, and V-field lines on pages 1, 1 and 2: a comment with
// an escaped character, a fixed-point Dual output field of 7 digits with 2
// decimals, a BCD integer of 3 digits.
inline std::vector<uint8_t> LogListBytes()
{
    return {
        11, 88, 0,                                  // type 11, total length 88
        5, 'D', 'e', 'm', 'o',                      // project name
        '@', '0', '1',                              // identifier
        4, 'L', 'o', 'g',                           // name
        0xB5, 80, 72,                               // flags: V3.x, separator, organisation, message heading, header
        0x00, '-', 1, 10,                           // separator: attributes, character, first column, count
        9, 0,                                       // header/footer block: 2 + 7
        1, 0x01, 'K', 'o', 'p', 'f', 0,             //   header: column 1, wide, "Kopf"
        8, 0, 2, 1, 0x00, 'M', 'H', 0,              // message heading: length 8, offset 2, column 1
        49, 0,                                      // V-field block
        1, 31, 0,                                   //   page 1, group length 31
        6, 15, 0,                                   //     line 6, record length 15
        134, 12, 0, 0x51, 1, 0x00, 0, 'A', 27, 5, 0, 0,  // comment "A@005" at column 1
        7, 13, 0,                                   //     line 7
        134, 10, 0, 0x44, 10, 0x80, 0x52, 20, 10, 0,     // Festpunkt Dual, column 10, 5 + 2 digits, DB 20, DW 10
        2, 16, 0,                                   //   page 2, group length 16
        4, 13, 0,                                   //     line 4
        134, 10, 0, 0x43, 1, 0x00, 3, 5, 1, 0,      // Integer BCD, column 1, 3 digits, DB 5, DW 1
    };
}

class ProtocolFixture : public TextsFixture {
protected:
    void SetUp() override
    {
        TextsFixture::SetUp();
        RegisterProtocolListKinds();
    }
    CCategory* Protocols(CProjekt& root) { return root.GetCategory(NT_CAT_PROTOKOLLE); }
    CProtokollListe* Protocol(CProjekt& root, const std::string& baseName)
    {
        return static_cast<CProtokollListe*>(Protocols(root)->FindByBaseName(baseName));
    }
    // A new list in memory named P@ + number under the category, loaded.
    CProtokollListe* NewProtocol(CProjekt& root, int number, int pageLength = 72)
    {
        CProtokollListe* l = CProtokollListe::CreateNew(Protocols(root), root.GetExtension());
        char base[8];
        std::snprintf(base, sizeof base, "P@%02d", number);
        l->m_fileName = std::string(base) + "." + root.GetExtension();
        l->m_name = "Log";
        l->m_pageLength = pageLength;
        Protocols(root)->AddChild(l);
        return l;
    }
    template <class T, class... A>
    static T* Add(CProtokollListe& l, A... args)
    {
        auto* n = new T(&l, args...);
        l.AddChild(n);
        l.Sort();
        return n;
    }
    static CVFeldZeile* AddVLine(CProtokollListe& l, int page, int line)
    {
        auto* v = Add<CVFeldZeile>(l);
        v->m_page = static_cast<uint8_t>(page);
        v->m_line = static_cast<uint8_t>(line);
        l.Sort();
        return v;
    }
    static std::vector<std::string> Rows(const CListNode& l)
    {
        std::vector<std::string> out;
        for (CNode* c : l.m_children) {
            std::string row;
            for (int k = 0; k < l.GetColumnCount(); ++k) row += (k ? "|" : "") + c->GetColumnText(k);
            out.push_back(row);
        }
        return out;
    }
};
