/*
 * Builds a fixed demo protocol list in memory and installs it into the protocol category. Two
 * small helpers append comment or output fields to a V-field line, converting texts from UTF-8 to
 * the Windows-1252 code page. The list's single-kind lines and then two V-field lines are appended
 * in order. InstallDemoList decides whether the whole call succeeds.
 */
#include "protocol/ProtocolDemo.h"

#include "project/Category.h"
#include "project/DemoList.h"
#include "project/Projekt.h"
#include "protocol/Organisationszeile.h"
#include "protocol/ProtokollKopfFuss.h"
#include "protocol/ProtokollListe.h"
#include "protocol/ProtokollVFeld.h"
#include "protocol/Trennzeile.h"
#include "protocol/Ueberschrift.h"
#include "protocol/VFeldZeile.h"
#include "util/Charset.h"
#include "util/Strings.h"

namespace {
const char* const kBaseName = "P@01";
const char* const kName = "Meldeprotokoll Zulaufpumpwerk";

CProtokollVFeld* Comment(CVFeldZeile* line, int column, const char* text)
{
    auto* f = new CProtokollVFeld(line);
    f->m_kind = PVK_COMMENT;
    f->m_column = column;
    f->m_comment = Utf8ToCp1252(text);
    // Fields are appended directly, so their order is the order of the calls.
    line->m_children.push_back(f);
    return f;
}

CProtokollVFeld* Output(CVFeldZeile* line, int column, uint8_t type, int digits, int decimals, int db, int dw)
{
    auto* f = new CProtokollVFeld(line);
    f->m_kind = PVK_OUTPUT;
    f->m_dataType = type;
    f->m_column = column;
    f->m_digits = digits;
    f->m_decimals = decimals;
    // db and dw are narrowed to the field's 8-bit and 16-bit members.
    f->m_db = static_cast<uint8_t>(db);
    f->m_firstDw = static_cast<uint16_t>(dw);
    line->m_children.push_back(f);
    return f;
}
}  // namespace

bool AddDemoProtocolList(CProjekt& root, std::string& failedFile)
{
    CCategory* cat = root.GetCategory(NT_CAT_PROTOKOLLE);
    // Without a protocol category nothing is built, and failedFile is left as it was.
    if (!cat) return false;
    CProtokollListe* p = CProtokollListe::CreateNew(cat, root.GetExtension());
    // The name is padded to 32 characters, the width the list dialog checks.
    p->m_name = PadRight(Utf8ToCp1252(kName), 32);
    p->m_fileName = root.MakeFileName(kBaseName);

    auto* header = new CProtokollKopfFuss(p, NT_PROT_HEADER);
    header->m_attributes.wide = true;
    header->m_text = Utf8ToCp1252("Kläranlage Nord - Zulaufpumpwerk");
    auto* separator = new CTrennzeile(p);
    separator->m_character = '-';
    separator->m_count = 80;
    auto* footer = new CProtokollKopfFuss(p, NT_PROT_FOOTER);
    footer->m_firstColumn = 30;
    footer->m_text = Utf8ToCp1252("Betriebsleitung Klärwerk");
    auto* heading = new CUeberschrift(p, NT_PROT_MELDE_HEADING);
    heading->m_attributes.underline = true;
    heading->m_text = Utf8ToCp1252("Datum      Uhrzeit   Meldung");
    for (CNode* n : std::initializer_list<CNode*>{header, separator, footer, heading, new COrganisationszeile(p)})
        p->m_children.push_back(n);

    // The pump values of data block 20 on page 1, below header and separator.
    auto* level = new CVFeldZeile(p);
    level->m_line = 6;
    Comment(level, 1, "Niveau Pumpensumpf:");
    // This field reads 4 digits with 2 decimals from data block 20, data word 10; the second line
    // reads data word 12 of the same block.
    Output(level, 27, PVT_FESTPUNKT, 4, 2, 20, 10);
    Comment(level, 34, "m");
    auto* hours = new CVFeldZeile(p);
    hours->m_line = 7;
    Comment(hours, 1, "Betriebsstunden Pumpe 1:");
    Output(hours, 27, PVT_BETRAG, 6, 0, 20, 12);
    Comment(hours, 34, "h");
    p->m_children.push_back(level);
    p->m_children.push_back(hours);

    std::string fileName = p->GetFileName();
    if (InstallDemoList(*cat, p)) return true;
    // The file name was captured before installing; on failure it tells the caller which file
    // could not be written.
    failedFile = fileName;
    return false;
}
