#pragma once
// A temporary project with pictures registered, and byte tables of picture
// files: the header and records written out from the format.
#include "core/texts/TextsFixture.h"
#include "pictures/BalkenListe.h"
#include "util/ErrorInfo.h"
#include "pictures/Bearbeitungsfunktion.h"
#include "pictures/Bild.h"
#include "pictures/EinzelSymbol.h"
#include "pictures/EinzelSymbolListe.h"
#include "pictures/FensterListe.h"
#include "pictures/GSymbolListe.h"
#include "pictures/PictureOnline.h"
#include "pictures/PicturesRegistration.h"
#include "pictures/SymbolListe.h"
#include "pictures/TextgruppenLink.h"
#include "pictures/VFeldListe.h"
#include "util/ErrorInfo.h"

using Bytes = std::vector<uint8_t>;

// Header of picture id in project "Demo" with a 32-character designation
// and background colour; the total length is patched by PictureFile.
inline Bytes PictureHeader(const std::string& id, const std::string& designation, int background)
{
    Bytes v = {2, 0, 0, 5, 'D', 'e', 'm', 'o'};
    AppendText(v, id);
    std::string name = PadRight(designation, 32);
    v.push_back(33);
    AppendText(v, name);
    v.push_back(static_cast<uint8_t>(background));
    return v;
}
// Header + records, with the total length in the header.
inline Bytes PictureFile(const std::string& id, const std::vector<Bytes>& records, int background = 0,
                         const std::string& designation = "Bild")
{
    Bytes v = PictureHeader(id, designation, background);
    for (const Bytes& r : records) v.insert(v.end(), r.begin(), r.end());
    v[1] = static_cast<uint8_t>(v.size() & 0xFF);
    v[2] = static_cast<uint8_t>(v.size() >> 8);
    return v;
}
// Header length of PictureHeader: 9 + project name (4) + designation (32).
constexpr size_t kPictureHeaderLength = 45;

class PictureFixture : public TextsFixture {
protected:
    void SetUp() override
    {
        TextsFixture::SetUp();
        RegisterPictureListKinds();
        App().Settings().listSequence = "VSWCB";
    }
    void TearDown() override
    {
        App().Settings().listSequence = "VSWCB";
        TextsFixture::TearDown();
    }
    CCategory* Pictures(CProjekt& root) { return root.GetCategory(NT_CAT_BILDER); }
    CBild* Picture(CProjekt& root, const std::string& baseName)
    {
        return static_cast<CBild*>(Pictures(root)->FindByBaseName(baseName));
    }
    // A new picture in memory (file name B + id) under the category, loaded and empty.
    CBild* NewPicture(CProjekt& root, const std::string& id, const std::string& name = "Bild")
    {
        CBild* b = CBild::CreateNew(Pictures(root), root.GetExtension());
        b->m_identifier = id;
        b->m_name = PadRight(name, 32);
        b->m_fileName = "B" + ToUpperAscii(id) + "." + root.GetExtension();
        Pictures(root)->AddChild(b);
        return b;
    }
    static CVFeld* AddVFeld(CVFeldListe& l, int type, int number = 0)
    {
        auto* f = new CVFeld(&l);
        f->m_fieldType = static_cast<uint8_t>(type);
        if (number) {
            f->m_number = static_cast<uint16_t>(number);
            l.AppendRead(f);
        } else {
            l.AddChild(f);
        }
        return f;
    }
};

// Records the element announcements of the online configuration.
class CRecordingOnline : public IPictureOnline {
public:
    void SendElement(const CNode& element, int mode) override { sent.push_back({element.GetType(), mode}); }
    std::vector<std::pair<int, int>> sent;
};
