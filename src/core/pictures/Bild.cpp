#include "pictures/Bild.h"

#include <algorithm>

#include "app/Application.h"
#include "listfile/ByteStream.h"
#include "listfile/ListFileProbe.h"
#include "listfile/ListHeader.h"
#include "model/DocumentLink.h"
#include "model/HeaderIdentifier.h"
#include "model/ProjectContext.h"
#include "pictures/BalkenListe.h"
#include "pictures/Bearbeitungsfunktion.h"
#include "pictures/FensterListe.h"
#include "pictures/GSymbolListe.h"
#include "pictures/PictureBasics.h"
#include "pictures/SymbolListe.h"
#include "pictures/TextgruppenLink.h"
#include "pictures/VFeldListe.h"
#include "util/ErrorInfo.h"
#include "util/FileException.h"
#include "util/FileSystem.h"
#include "util/Strings.h"

namespace {
// The u16 total length follows the type code.
constexpr size_t kLengthFieldOffset = 1;
// Header bytes the probe needs: type, length, project (at most 81), identifier,
// designation (at most 81), background colour.
constexpr size_t kProbeLength = 3 + 81 + 3 + 81 + 1;
// Header fields besides the two strings: type(1) length(2) two length bytes, identifier(3), background(1).
constexpr size_t kHeaderFixed = 9;
constexpr size_t kDesignationWidth = 32;
constexpr int IDS_LIST_TOO_BIG = 62098;
const char kDefaultListSequence[] = "VSWCB";
}  // namespace

CBild::CBild(CNode* parent, const std::string& fileName) : CBild(parent, fileName, true) {}

CBild::CBild(CNode* parent, std::string fileName, bool probe) : CFileList(parent, std::move(fileName))
{
    m_imageIndex = 3;
    m_displayConvert = 1;
    m_name = std::string(kDesignationWidth, ' ');
    CreateLists();
    if (probe) Probe();
}

CBild* CBild::CreateNew(CNode* parent, const std::string& extension)
{
    auto* b = new CBild(parent, "B." + extension, false);
    b->MarkNew();
    return b;
}

void CBild::CreateLists()
{
    m_children = {new CVFeldListe(this), new CSymbolListe(this), new CGSymbolListe(this), new CFensterListe(this),
                  new CBalkenListe(this)};
}

void CBild::Probe()
{
    m_valid = 0;
    ListFileProbe p;
    uint8_t background = 0;
    if (!ProbeListFile(GetPath(), GetBaseName(), LTC_PICTURE, kProbeLength, p,
                       [&](CByteReader& in) { background = in.ReadU8(); }))
        return;
    if (!TakeFileStatus(p.status, p.header.length)) return;
    // Identifiers of this kind are upper case (the dialog makes them so);
    // a header from elsewhere may hold a lower-case one.
    m_identifier = ToUpper(p.header.identifier);
    m_name = p.header.name;
    m_background = background & pic::kColourMask;
    m_fileLength = p.header.length;
    m_valid = 1;
}

CElementListe* CBild::List(int index) const
{
    return index >= 0 && index < GetChildCount() ? static_cast<CElementListe*>(m_children[index]) : nullptr;
}
CVFeldListe* CBild::VFelder() const { return static_cast<CVFeldListe*>(List(kVFelder)); }
CSymbolListe* CBild::Symbole() const { return static_cast<CSymbolListe*>(List(kSymbole)); }
CGSymbolListe* CBild::GSymbole() const { return static_cast<CGSymbolListe*>(List(kGSymbole)); }
CFensterListe* CBild::Fenster() const { return static_cast<CFensterListe*>(List(kFenster)); }
CBalkenListe* CBild::Balken() const { return static_cast<CBalkenListe*>(List(kBalken)); }

CElementListe* CBild::ListByLetter(char letter) const
{
    switch (letter) {
    case 'V': return List(kVFelder);
    case 'S': return List(kSymbole);
    case 'W': return List(kFenster);
    case 'C': return List(kGSymbole);
    case 'B': return List(kBalken);
    default: return nullptr;
    }
}

std::string CBild::GetDesignation() const { return TrimRight(m_name); }

size_t CBild::ComputeTotalLength() const
{
    size_t n = kHeaderFixed + GetContext().GetProjectName().size() + m_name.size();
    for (int i = 0; i < kListCount; ++i) {
        CElementListe* l = List(i);
        l->RecomputeSizes();
        n += l->m_elementSize + l->m_subSize;
    }
    return n;
}

bool CBild::Validate(CErrorInfo& err, int)
{
    if (ComputeTotalLength() > pic::kMaxPictureFileSize) {
        err.Set(IDS_LIST_TOO_BIG, GetBaseName());
        return false;
    }
    return true;
}

bool CBild::IsCommandEnabled(int command, int s, int first)
{
    switch (command) {
    case CMD_OPEN: return s == 1;
    case CMD_CLOSE:
    case CMD_SAVE:
    case CMD_CLOSE_PROJECT: return true;
    // A card is built from an EPROM composite list, never from a picture's window.
    case CMD_EPROM:
    case CMD_NEW:
    case CMD_DELETE:
    case CMD_PROPERTIES:
    case CMD_COPY:
    case CMD_CUT:
    case CMD_PASTE:
    case CMD_DEVICE_LOAD:
    case CMD_DEVICE_READ:
    case CMD_DEVICE_DELETE:
    case CMD_PAKDAT:
    case CMD_ROMGEN: return false;
    default: return CListNode::IsCommandEnabled(command, s, first);
    }
}

int CBild::ChildChanged(CNode* child)
{
    m_modified = 1;
    // The five lists keep their order: nothing to sort.
    if (m_document) m_document->RefreshViews(0);
    (void)child;
    return 0;
}

int CBild::GetColumnWidth(int column) const
{
    static const int widths[] = {20, 7, 7};
    return column >= 0 && column < 3 ? widths[column] : 0;
}

std::string CBild::GetColumnHeaders() const { return pic::Text("Bezeichnung\nAnzahl\nGröße"); }

void CBild::Unload()
{
    for (int i = 0; i < GetChildCount(); ++i) {
        CElementListe* l = List(i);
        l->DestroyChildren();
        l->RecomputeSizes();
    }
    m_loaded = 0;
    m_modified = 0;
}

bool CBild::Load()
{
    if (m_loaded) return true;
    if (!LoadFileImage([this](std::span<const uint8_t> image) { ParseFile(image); })) return false;
    m_fileLength = static_cast<int>(ComputeTotalLength());
    return true;
}

bool CBild::Save()
{
    // An unloaded picture holds none of its elements: writing it would empty the file.
    if (!m_loaded) return false;
    // Too large: nothing is written and the contents stay for the user to shrink.
    if (ComputeTotalLength() > pic::kMaxPictureFileSize) return false;
    return SaveFileImage([this] { return Serialize(); });
}

bool CBild::SetBildProperties(const std::string& identifier, const std::string& designation, uint8_t background)
{
    std::string id = ToUpper(identifier);
    if (id.size() != 3) return false;
    uint8_t oldBackground = m_background;
    m_background = background & pic::kColourMask;
    bool ok = SetProperties("B" + id, PadRight(designation, kDesignationWidth), id);
    if (!ok) m_background = oldBackground;
    return ok;
}

// ------------------------------------------------------------ the writer

std::vector<uint8_t> CBild::Serialize() const { return Serialize(App().Settings().listSequence); }

std::vector<uint8_t> CBild::Serialize(const std::string& listSequenceIn) const
{
    // Each list exactly once, whatever the caller passed: a sequence that
    // left out a letter would drop that list's elements from the file.
    std::string sequence = ToUpper(listSequenceIn);
    bool valid = sequence.size() == 5;
    for (char c : std::string(kDefaultListSequence)) valid = valid && std::count(sequence.begin(), sequence.end(), c) == 1;
    if (!valid) sequence = kDefaultListSequence;

    CByteWriter w;
    ListHeaderEx h;
    h.type = LTC_PICTURE;
    h.project = GetContext().GetProjectName();
    h.identifier = HeaderIdentifier(*this);
    h.name = m_name;
    h.Write(w);
    w.WriteU8(m_background & pic::kColourMask);
    for (char letter : sequence) ListByLetter(letter)->WriteElementRecords(w);
    Fenster()->WriteSubRecords(w);
    Symbole()->WriteSubRecords(w);
    GSymbole()->WriteSubRecords(w);
    if (w.Size() > pic::kMaxPictureFileSize) CFileException::ThrowGeneric("picture too long");
    w.PatchU16(kLengthFieldOffset, static_cast<uint16_t>(w.Size()));
    return std::move(w.Data());
}

// ------------------------------------------------------------ the reader

namespace {
// Code, length, window number and count come before the link entries.
constexpr size_t kLinkRecordHead = 6;

void ReadLinkRecord(CBild& bild, CByteReader& body, size_t recordLength)
{
    uint16_t number = body.ReadU16();
    auto* window = static_cast<CFenster*>(bild.Fenster()->FindByNumber(number));
    if (!window) return;  // no window has that number: the record is skipped
    int count = body.ReadU8();
    if (count < 1 || count > pic::kMaxTextLinks) CFileException::ThrowGeneric("link count outside 1..10");
    // The entry size follows from the record length: bytes left over mean
    // the record holds something that is no link, so the file is damaged.
    size_t entries = recordLength - kLinkRecordHead;
    size_t entry = entries / static_cast<size_t>(count);
    if ((entry != 3 && entry != 6) || entry * static_cast<size_t>(count) != entries)
        CFileException::ThrowGeneric("link record is no whole number of 3- or 6-byte entries");
    if (window->GetChildCount() + count > pic::kMaxTextLinks) CFileException::ThrowGeneric("more than 10 links");
    for (int i = 0; i < count; ++i) {
        auto* link = new CTextgruppenLink(window);
        window->m_children.push_back(link);
        link->m_textGroup = ReadIdentifier(body);
        if (entry == 6) link->m_textList = ReadIdentifier(body);
    }
    window->Renumber();
    window->m_loaded = 0;
    window->UpdateRecordLength();
}

void ReadBearbeitungsfunktionRecord(CBild& bild, CByteReader& body)
{
    uint8_t kind = body.ReadU8();
    uint16_t number = body.ReadU16();
    int count = body.ReadU8();
    CListNode* owner = nullptr;
    if (kind == PRC_SYMBOL)
        owner = static_cast<CListNode*>(bild.Symbole()->FindByNumber(number));
    else if (kind == PRC_GSYMBOL)
        owner = static_cast<CListNode*>(bild.GSymbole()->FindByNumber(number));
    else
        CFileException::ThrowGeneric("work functions of an unknown owner kind");
    if (!owner) return;  // an owner number that matches no element skips the record
    if (count < 1 || owner->GetChildCount() + count > pic::kMaxBearbeitungsfunktionen)
        CFileException::ThrowGeneric("work-function count outside 1..10");
    for (int i = 0; i < count; ++i) {
        auto* f = new CBearbeitungsfunktion(owner, kind == PRC_SYMBOL);
        owner->m_children.push_back(f);
        f->ReadEntry(body);
        f->m_number = static_cast<uint8_t>(owner->GetChildCount());
    }
}
}  // namespace

void CBild::ParseFile(std::span<const uint8_t> data)
{
    CByteReader in(data);
    ListHeaderEx h;
    h.Read(in);
    if (h.type != LTC_PICTURE) CFileException::ThrowGeneric("not a picture");
    std::string base = GetBaseName();
    if (base.size() != 4 || !IEquals(h.identifier, base.substr(1)))
        CFileException::ThrowGeneric("identifier does not match the file name");
    if (h.length != data.size()) CFileException::ThrowGeneric("stated length differs from the size");
    uint8_t background = in.ReadU8();
    for (int i = 0; i < kListCount; ++i) List(i)->DestroyChildren();

    // Links and work functions name their owner by number: they are read once
    // every element is there, so that a record ahead of its owner is not lost.
    struct SubRecord {
        uint8_t code;
        uint16_t length;
        CByteReader body;
    };
    std::vector<SubRecord> subRecords;
    while (in.Position() < h.length) {
        uint8_t code = in.ReadU8();
        uint16_t length = in.ReadU16();
        if (length < pic::kRecordHead) CFileException::ThrowGeneric("record shorter than its head");
        // Every read of the record stays inside it: a record that needs more
        // than its stated length fails, one that states more is skipped to its end.
        CByteReader body = in.Sub(length - pic::kRecordHead);
        CElementListe* list = nullptr;
        switch (code) {
        case PRC_VFELD: list = VFelder(); break;
        case PRC_SYMBOL: list = Symbole(); break;
        case PRC_FENSTER: list = Fenster(); break;
        case PRC_GSYMBOL: list = GSymbole(); break;
        case PRC_BALKEN: list = Balken(); break;
        case PRC_TEXT_UNION:
        case PRC_WORK_FUNCTION: subRecords.push_back({code, length, body}); break;
        default: CFileException::ThrowGeneric("unknown picture record code");
        }
        if (!list) continue;
        CNode* e = list->CreateElement();
        list->AppendRead(e);
        switch (code) {
        case PRC_VFELD: static_cast<CVFeld*>(e)->ReadBody(body); break;
        case PRC_SYMBOL: static_cast<CSymbol*>(e)->ReadBody(body); break;
        case PRC_FENSTER: static_cast<CFenster*>(e)->ReadBody(body); break;
        case PRC_GSYMBOL: static_cast<CGSymbol*>(e)->ReadBody(body); break;
        case PRC_BALKEN: static_cast<CBalken*>(e)->ReadBody(body); break;
        default: break;
        }
    }
    for (SubRecord& r : subRecords) {
        if (r.code == PRC_TEXT_UNION)
            ReadLinkRecord(*this, r.body, r.length);
        else
            ReadBearbeitungsfunktionRecord(*this, r.body);
    }
    for (int i = 0; i < kListCount; ++i) {
        CElementListe* l = List(i);
        for (CNode* c : l->m_children)
            if (c->IsList()) {
                if (c->GetType() == NT_SYMBOL) static_cast<CSymbol*>(c)->UpdateRecordLength();
                if (c->GetType() == NT_GSYMBOL) static_cast<CGSymbol*>(c)->UpdateRecordLength();
                if (c->GetType() == NT_FENSTER) static_cast<CFenster*>(c)->UpdateRecordLength();
            }
        l->RecomputeSizes();
    }
    m_identifier = ToUpper(h.identifier);
    m_name = h.name;
    m_background = background & pic::kColourMask;
}

CBild* PictureOf(const CNode* node)
{
    for (const CNode* n = node; n; n = n->m_parent)
        if (n->GetType() == NT_BILD) return const_cast<CBild*>(dynamic_cast<const CBild*>(n));
    return nullptr;
}

bool ValidateOwningPicture(const CNode& node, CErrorInfo& err, int mode)
{
    CBild* picture = PictureOf(&node);
    return !picture || picture->Validate(err, mode);
}

bool SaveOwningPicture(const CNode& node)
{
    CBild* picture = PictureOf(&node);
    return picture && picture->Save();
}
