/*
 * Checks StoreReceivedList, which writes a list received from the module into a project file only
 * after checking it. A good image replaces the file; any rejected image leaves the old bytes and
 * reports error 12 naming the file, followed by a reason. Either way no scratch file beginning
 * with ".px920" may be left in the directory.
 */
#include <gtest/gtest.h>

#include "LinkFixture.h"
#include "transfer/ReceivedList.h"
#include "util/Charset.h"

namespace {
// rfind with position 0 tests whether the name starts with ".px920".
bool ScratchLeft(const std::string& dir)
{
    for (const fsx::DirEntry& e : fsx::FindFiles(dir, "*"))
        if (e.name.rfind(".px920", 0) == 0) return true;
    return false;
}
}  // namespace

// Whatever the module sends replaces a project file only when it is the
// list that was asked for and loads like a file of the project.
TEST(ReceivedList, OnlyTheListAskedForReplacesTheProjectFile)
{
    const Bytes good = RealTextGroup("neu");
    ASSERT_GT(good.size(), 20u);
    Bytes wrongType = good;
    wrongType[0] = 0x7E;
    Bytes longer = good;
    longer.push_back(0);
    Bytes truncated(good.begin(), good.end() - 5);
    Bytes garbageBody = LongHeaderList(9, "neu", "Gruppe", 60);  // a sound header over bytes no group has
    Bytes random(300);
    // i * 89 + 7 wraps modulo 256, giving 300 varied bytes that match no list.
    for (size_t i = 0; i < random.size(); ++i) random[i] = static_cast<uint8_t>(i * 89 + 7);

    struct Case {
        const char* what;
        const char* file;
        std::string id;
        Bytes image;
        const char* reason;  // empty: accepted
    };
    const Case cases[] = {
        {"the group as the module spells it", "TNEU.920", "Tneu", good, ""},
        {"the identifier compares ignoring case", "TNEU.920", "TNEU", good, ""},
        {"an option list", "CSKA.920", "CSKA", OptionList(4), ""},
        {"another type code", "TNEU.920", "Tneu", wrongType, "Listentyp 126 passt nicht zur Liste Tneu."},
        {"another identifier", "TALT.920", "Talt", good, "Kennung neu statt alt."},
        {"more bytes than the header says", "TNEU.920", "Tneu", longer, "Länge im Listenkopf"},
        {"fewer bytes than the header says", "TNEU.920", "Tneu", truncated, "Länge im Listenkopf"},
        {"a body that does not load", "TNEU.920", "Tneu", garbageBody, "Die Liste lässt sich nicht laden."},
        {"random bytes", "TNEU.920", "Tneu", random, "Listentyp"},
        {"nothing", "TNEU.920", "Tneu", {}, "Nur 0 Byte empfangen."},
        {"another option list", "CSKA.920", "CSKA", OptionList(5), "Listentyp 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        // Each case starts from a fresh directory holding {1, 2, 3}, so a rejected image can be
        // shown to leave those bytes.
        const Bytes old {1, 2, 3};
        WriteFile(dir + c.file, old);
        CErrorInfo err;
        bool ok = StoreReceivedList(dir.path, c.file, c.id, c.image.data(), c.image.size(), err);
        EXPECT_EQ(ok, *c.reason == 0);
        if (ok) {
            EXPECT_EQ(ReadFile(dir + c.file), c.image);
        } else {
            EXPECT_EQ(ReadFile(dir + c.file), old);
            std::string text = Cp1252ToUtf8(err.Format());
            // The error must begin with the error 12 line naming the file; the reason follows
            // after the line break.
            EXPECT_EQ(text.rfind(std::string("Fehler 12: Ungültige Daten in Datei  \"") + c.file + "\".\n", 0), 0u)
                << text;
            EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        }
        EXPECT_FALSE(ScratchLeft(dir.path));
    }
}

TEST(ReceivedList, ReplacesTheFileUnderItsSpellingOnDisk)
{
    TempDir dir;
    const Bytes good = RealTextGroup("neu");
    WriteFile(dir + "tneu.920", {1, 2, 3});
    CErrorInfo err;
    ASSERT_TRUE(StoreReceivedList(dir.path, "TNEU.920", "Tneu", good.data(), good.size(), err)) << err.Format();
    EXPECT_EQ(ReadFile(dir + "tneu.920"), good);
    // The existing lowercase file is replaced in place; no second file with the requested spelling
    // appears.
    EXPECT_FALSE(fsx::IsRegularFile(dir + "TNEU.920"));
}
