/*
 * Shared fixture for the exchange tests. Each SetUp registers the built-in and text list kinds and
 * clears the Cyrillic setting. Helpers build projects in temporary directories, including the demo
 * plant with option lists, texts and two composite lists. ExportAll turns every list into a
 * document and passes it through its text form. Import runs PrepareAll and then CommitAll on such
 * documents, and Files takes a snapshot of every file so a test can check that nothing on disk
 * changed.
 */
#pragma once
// Projects to export from and fresh projects to import into.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ExchangeDocument.h"
#include "ListExchange.h"
#include "TempDir.h"
#include "app/Application.h"
#include "listfile/ByteStream.h"
#include "project/Category.h"
#include "project/ListKinds.h"
#include "project/NewProject.h"
#include "project/Projekt.h"
#include "texts/TextsDemo.h"
#include "texts/TextsRegistration.h"
#include "util/ErrorInfo.h"
#include "util/FileSystem.h"
#include "util/Strings.h"
#include "util/Charset.h"
#include "texts/Meldetext.h"
#include "texts/Textgruppe.h"
#include "texts/Textliste.h"

class ExchangeFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterBuiltInListKinds();
        RegisterTextListKinds();
        // Some tests turn Cyrillic on, so it is cleared in both SetUp and TearDown to keep it from
        // carrying into the next test.
        App().Settings().cyrillic = false;
    }
    void TearDown() override { App().Settings().cyrillic = false; }

    static std::string ProjectName() { return PadRight("Exchange Test", 32); }

    // A project directory with a system data list, as "px920 new" writes it.
    static void NewProject(const TempDir& dir, const std::string& name = ProjectName())
    {
        CErrorInfo err;
        ASSERT_TRUE(CreateNewSystemDataList(dir.path(), "920", name, err));
    }

    // An option list file as the installation ships it.
    static std::vector<uint8_t> OptionImage(uint8_t code, uint8_t version, const char (&text)[5], size_t body,
                                            const std::vector<uint8_t>& reserved = {0, 0, 0, 0})
    {
        // The layout is a code byte, a 16-bit length, a version byte, 4 reserved bytes, 4 text
        // characters and the body. The header is 1+2+1+4+4 = 12 bytes, so a body of 300 gives a
        // stored length of 312.
        CByteWriter w;
        w.WriteU8(code);
        w.WriteU16(static_cast<uint16_t>(12 + body));
        w.WriteU8(version);
        w.WriteBytes(reserved.data(), 4);
        // text holds four characters plus the terminator, and only the four characters are
        // written.
        w.WriteBytes(reinterpret_cast<const uint8_t*>(text), 4);
        // Body byte i is i*7 + code, cut to 8 bits. For example, code 3 gives 3, 10, 17 and so on.
        for (size_t i = 0; i < body; ++i) w.WriteU8(static_cast<uint8_t>(i * 7 + code));
        return w.Data();
    }

    // The demo plant: system data, texts, options and two composite lists.
    static void BuildDemo(const TempDir& dir)
    {
        // The project name is padded to the 32 characters of the system data list.
        NewProject(dir, PadRight("Kläranlage Nord", 32));
        dir.Write("ERST.920", OptionImage(3, 0x36, "3.60", 300));
        dir.Write("CPRO.920", OptionImage(5, 0x31, "3.10", 120));
        CProjekt root(dir.path(), "920");
        root.Load();
        std::string failed;
        if (!AddDemoTexts(root, failed)) ADD_FAILURE() << "demo texts not written: " << failed;
        root.AddAllToComposite(0, {"SDAT", "TZUL", "XTEX"});
        root.AddAllToComposite(3, {"ERST", "CPRO", "SDAT", "TZUL", "TBEL"});
    }

    static std::map<std::string, std::vector<uint8_t>> Files(const TempDir& dir)
    {
        std::map<std::string, std::vector<uint8_t>> files;
        // Subdirectories are skipped. Keying the map by file name lets a comparison of two
        // snapshots catch any file that was added, removed or changed.
        for (const fsx::DirEntry& e : fsx::FindFiles(dir.path(), "*"))
            if (!e.isDirectory) files[e.name] = dir.Read(e.name);
        return files;
    }

    // Every list of a project as the documents "export --all" writes, each
    // passed through its text form.
    static std::vector<ExchangeSource> ExportAll(const std::string& dir, bool cyrillic, std::string* projectName = nullptr)
    {
        CProjekt root(dir);
        EXPECT_TRUE(root.m_valid);
        root.Load();
        if (projectName) *projectName = root.m_name;
        std::vector<ExchangeSource> sources;
        for (CFileList* list : CListExchange::ProjectLists(root)) {
            Json doc = CListExchange::Export(*list, cyrillic);
            // Each document is written as text and parsed again, so the import sees exactly what a
            // file on disk would hold.
            sources.push_back({list->GetBaseName() + ".json", exchange::ParseDocumentText(exchange::DocumentText(doc))});
        }
        return sources;
    }

    // Imports documents into the (fresh or existing) project in dir.
    static void Import(const std::string& dir, const std::string& projectName, std::vector<ExchangeSource> sources,
                       bool cyrillic, bool replace = false)
    {
        CProjekt root(dir, "920");
        // In a fresh directory there is no valid project, so the name taken from the export is
        // used.
        if (!root.m_valid) root.m_name = projectName;
        root.Load();
        ImportContext ctx;
        ctx.root = &root;
        ctx.cyrillic = cyrillic;
        ctx.replace = replace;
        std::string failed, message;
        // PrepareAll reports a bad document by throwing CExchangeError, with failed naming the
        // source. The catch turns this into a test failure instead of an escaping exception.
        try {
            auto prepared = CListExchange::PrepareAll(sources, ctx, failed);
            ASSERT_TRUE(CListExchange::CommitAll(root, prepared, message)) << message;
        } catch (const CExchangeError& e) {
            ADD_FAILURE() << failed << ": " << e.Format();
        }
    }
};
