// The step-sequence group file: byte layout, reading, writing and damaged input.
#include "StepSeqFixture.h"

namespace {
// A group as the module receives it: an E list whose texts form the address
// runs (1, 2 texts) and (2, 1 text), an F, a T and an empty Z list.
std::vector<uint8_t> PumpGroup()
{
    return {
        12, 103, 0,                             // type 12, total length 103
        5, 'D', 'e', 'm', 'o',                  // project name
        'P', 'M', 'P',                          // identifier
        7, 'P', 'u', 'm', 'p', 'e', 'n',        // name
        4,                                      // four lists
        // E01, record length 9 + 3 + 2 runs * 2 + 18 = 34
        'E', '0', '1', 34, 0, 4, 'E', 'n', 'd', 1, 2, 0,
        1, 2,                                   //   address 1: two texts
        0, 0x00, 'A', 'u', 's', 0,              //     bit 0, no protocol, "Aus"
        3, 0x21, 'E', 'i', 'n', 27, 5, 0, 0,    //     bit 3, BA1 number 1, "Ein@005"
        2, 1,                                   //   address 2: one text
        7, 0x00, 0,                             //     bit 7, empty
        // F01, record length 19, one text
        'F', '0', '1', 19, 0, 6, 'P', 'u', 'm', 'p', 'e', 0, 1, 0,
        1, 0x00, 'S', '1', 0,
        // T01, record length 21, two texts
        'T', '0', '1', 21, 0, 5, 'Z', 'e', 'i', 't', 4, 2, 0,
        5, 0x00, 'A', 0,
        12, 0x9F, 'B', 0,                       //   BA4 number 31
        // Z01, record length 10, no texts
        'Z', '0', '1', 10, 0, 2, 'Z', 5, 0, 0,
    };
}
// Offset of the E01 record in PumpGroup().
constexpr size_t kE01 = 19;

std::vector<std::string> Texts(const CSchrittkettenListe& l)
{
    std::vector<std::string> out;
    for (CNode* c : l.m_children) {
        auto* t = static_cast<CSchrittkettenText*>(c);
        out.push_back(std::to_string(t->m_lineNumber) + ":" + t->AddressText() + ":" + std::to_string(t->m_protocolNumber) +
                      "/" + std::to_string(t->m_protocolMode) + ":" + t->m_text);
    }
    return out;
}
}  // namespace

TEST_F(StepSeqFixture, GroupFileReadsAndWritesByteForByte)
{
    dir.Write("GPMP.920", PumpGroup());
    auto root = OpenRoot();
    CSchrittkettenGruppe* g = StepGroup(*root, "GPMP");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->m_name, "Pumpen");
    EXPECT_EQ(g->m_fileLength, 103);
    ASSERT_TRUE(g->Load());
    ASSERT_EQ(g->GetChildCount(), 4);
    auto* e = static_cast<CSchrittkettenListe*>(g->GetChild(0));
    auto* f = static_cast<CSchrittkettenListe*>(g->GetChild(1));
    auto* t = static_cast<CSchrittkettenListe*>(g->GetChild(2));
    auto* z = static_cast<CSchrittkettenListe*>(g->GetChild(3));
    EXPECT_EQ(e->GetLabel(), "EE01");
    EXPECT_EQ(e->m_recordLength, 34);
    EXPECT_EQ(e->RunCount(), 2);
    EXPECT_EQ(Texts(*e), (std::vector<std::string> {"1:E001.00:0/0:Aus", "2:E001.03:1/1:Ein@005", "3:E002.07:0/0:"}));
    EXPECT_EQ(Texts(*f), (std::vector<std::string> {"1:F001:0/0:S1"}));
    EXPECT_EQ(Texts(*t), (std::vector<std::string> {"1:T005:0/0:A", "2:T012:31/4:B"}));
    EXPECT_EQ(f->m_recordLength, 19);
    EXPECT_EQ(t->m_recordLength, 21);
    EXPECT_EQ(z->m_recordLength, 10);
    EXPECT_EQ(z->m_type, SKT_Z);
    EXPECT_EQ(g->ComputeTotalLength(), 103u);

    g->m_modified = 1;
    ASSERT_TRUE(g->Save());
    EXPECT_EQ(dir.Read("GPMP.920"), PumpGroup());
    EXPECT_FALSE(g->m_modified);
}

TEST_F(StepSeqFixture, SaveWritesRunsInSortedOrderWhateverTheInsertionOrder)
{
    auto root = OpenRoot();
    CSchrittkettenGruppe* g = NewStepGroup(*root, "PMP", "Pumpen");
    // Inserted out of order and in reverse list order: the file is the same.
    AddStepList(*g, "Z01", SKT_Z, "Z");
    CSchrittkettenListe* t = AddStepList(*g, "T01", SKT_T, "Zeit");
    AddStepText(*t, 12, 0, "B", 31, 4);
    AddStepText(*t, 5, 0, "A");
    CSchrittkettenListe* f = AddStepList(*g, "F01", SKT_F, "Pumpe");
    AddStepText(*f, 1, 0, "S1");
    CSchrittkettenListe* e = AddStepList(*g, "E01", SKT_E, "End");
    AddStepText(*e, 2, 7);
    AddStepText(*e, 1, 3, "Ein@005", 1, 1);
    AddStepText(*e, 1, 0, "Aus");
    for (CNode* c : g->m_children) static_cast<CSchrittkettenListe*>(c)->Sort();
    g->Sort();
    e->UpdateRecordLength();
    EXPECT_EQ(e->m_recordLength, 34);
    ASSERT_TRUE(g->Save());
    EXPECT_EQ(dir.Read("GPMP.920"), PumpGroup());
}

TEST_F(StepSeqFixture, RowsColumnsAndAddressTexts)
{
    dir.Write("GPMP.920", PumpGroup());
    auto root = OpenRoot();
    CSchrittkettenGruppe* g = StepGroup(*root, "GPMP");
    ASSERT_TRUE(g->Load());
    auto* e = static_cast<CSchrittkettenListe*>(g->GetChild(0));
    EXPECT_EQ(g->GetColumnHeaders(), "Bezeichnung\nKennung\nExt\nGr\xF6\xDF" "e\nDatum");
    EXPECT_EQ(e->GetColumnHeaders(), "Zeilen-Nr.\nAdresse\nProtokoll-Nr.\nProtokoll-BA\nText");
    EXPECT_EQ(g->GetColumnWidth(0), 32);
    EXPECT_EQ(e->GetColumnWidth(4), 50);
    EXPECT_EQ(e->GetColumnText(0), "End");
    EXPECT_EQ(e->GetColumnText(1), "EE01");
    EXPECT_EQ(e->GetColumnText(2), "920");
    EXPECT_EQ(e->GetColumnText(3), "34");
    EXPECT_EQ(e->GetColumnText(4), g->m_fileDate);
    auto* second = e->GetChild(1);
    EXPECT_EQ(second->GetColumnText(0), "2");
    EXPECT_EQ(second->GetColumnText(1), "E001.03");
    EXPECT_EQ(second->GetColumnText(2), "1");
    EXPECT_EQ(second->GetColumnText(3), "1");
    EXPECT_EQ(second->GetColumnText(4), "Ein@005");
    EXPECT_EQ(e->GetStatusText(3), "EE01");
    EXPECT_EQ(e->GetStatusText(5), "Eingang");
    struct Case {
        int type, address, bit;
        const char* text;
    } cases[] = {{SKT_F, 1, 0, "F001"}, {SKT_E, 5, 3, "E005.03"}, {SKT_A, 255, 7, "A255.07"},
                 {SKT_M, 0, 0, "M000.00"}, {SKT_T, 12, 0, "T012"}, {SKT_Z, 99, 0, "Z099"}};
    for (const Case& c : cases)
        EXPECT_EQ(SchrittAddressText(c.type, c.address, c.bit), c.text) << c.text;
}

TEST_F(StepSeqFixture, DamagedGroupFilesDoNotLoadAndAreNotOverwritten)
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> damaged;
    std::vector<uint8_t> full = PumpGroup();
    for (size_t n = 0; n < full.size(); ++n) damaged.push_back({"cut at " + std::to_string(n), {full.begin(), full.begin() + n}});
    std::vector<uint8_t> overrun = full;
    overrun[kE01 + 3] = 14;  // the second address run starts beyond the stated end
    damaged.push_back({"run beyond record", overrun});
    std::vector<uint8_t> small = full;
    small[kE01 + 3] = 30;  // the last run read ends beyond the stated end
    damaged.push_back({"record length too small", small});
    std::vector<uint8_t> otherId = full;
    otherId[10] = 'Q';  // header PMQ in file GPMP
    damaged.push_back({"identifier mismatch", otherId});
    std::vector<uint8_t> wrongType = full;
    wrongType[0] = 9;
    damaged.push_back({"type 9", wrongType});
    std::vector<uint8_t> badListType = full;
    badListType[kE01 + 9] = 6;
    damaged.push_back({"list type 6", badListType});

    auto root = OpenRoot();
    ExpectDamagedGroupsKept<CSchrittkettenGruppe>(*StepGroups(*root), "GPMP.920", damaged);
}

// A header may hold the identifier in lower case (the probe and the load
// accept it, the file name is upper case): it is shown upper case and a save
// writes the file name's identifier, so the lower-case one never reaches the module.
TEST_F(StepSeqFixture, LowerCaseHeaderIdentifierIsShownAndSavedUpperCase)
{
    std::vector<uint8_t> lower = PumpGroup();
    constexpr size_t kIdentifier = 8;  // after type, length and the project name "Demo"
    lower[kIdentifier] = 'p';
    lower[kIdentifier + 2] = 'p';
    dir.Write("GPMP.920", lower);
    auto root = OpenRoot();
    CSchrittkettenGruppe* g = StepGroup(*root, "GPMP");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->GetColumnText(1), "GPMP");
    ASSERT_TRUE(g->Load());
    EXPECT_EQ(g->GetColumnText(1), "GPMP");
    EXPECT_EQ(g->Serialize(), PumpGroup());
    g->m_modified = 1;
    ASSERT_TRUE(g->Save());
    EXPECT_EQ(dir.Read("GPMP.920"), PumpGroup());
}

TEST_F(StepSeqFixture, ProbeAcceptsOnlyMatchingStepSequenceHeaders)
{
    struct Case {
        std::string file;
        uint8_t type;
        std::string id;
        bool shown;
    } cases[] = {
        {"G001.920", 12, "001", true},
        {"g001.920", 12, "001", true},
        {"G001.920", 12, "002", false},
        {"G001.920", 9, "001", false},
    };
    for (const Case& c : cases) {
        TempDir d;
        d.Write("SDAT.920", TextsSdatBytes("Demo"));
        std::vector<uint8_t> v = {c.type, 13, 0, 1};
        AppendText(v, c.id);
        Append(v, {4, 'A', 'b', 'c', 0, 0});
        d.Write(c.file, v);
        CProjekt root(d.path());
        root.Load();
        CFileList* g = root.GetCategory(NT_CAT_SCHRITTKETTEN)->FindByBaseName("G001");
        EXPECT_EQ(g != nullptr, c.shown) << c.file << " " << int(c.type) << " " << c.id;
        if (g) {
            EXPECT_EQ(g->GetType(), NT_SCHRITTKETTEN_GRUPPE);
            EXPECT_TRUE(g->Load());
            EXPECT_EQ(static_cast<CListNode*>(g)->GetChildCount(), 0);
        }
    }
}
