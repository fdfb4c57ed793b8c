/*
 * Checks ProbeListFile, which accepts a list file only when the base name has four characters, the
 * file exists, and the list type, the identifier (in any case) and a full head all fit. After the
 * common header the probe hands the reader to a callback for the kind's own fields, and on success
 * fills the ListFileProbe with the header and the file's status. Head writes a long header and a
 * given count of layout bytes; Truncated cuts any byte vector to n bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listfile/ByteStream.h"
#include "listfile/ListFileProbe.h"
#include "../util/TempDir.h"

namespace {
// A protocol list head: long header for "P01", then three layout bytes.
std::vector<uint8_t> Head(uint8_t type, const std::string& identifier, size_t layoutBytes)
{
    ListHeaderEx h;
    h.type = type;
    // The length 0x0140 is read back from the probe's header on success.
    h.length = 0x0140;
    h.project = "Anlage";
    h.identifier = identifier;
    h.name = "Meldungen";
    CByteWriter w;
    h.Write(w);
    for (size_t i = 0; i < layoutBytes; ++i) w.WriteU8(static_cast<uint8_t>(0x10 + i));
    return w.Data();
}
std::vector<uint8_t> Truncated(std::vector<uint8_t> bytes, size_t n)
{
    bytes.resize(n);
    return bytes;
}
}  // namespace

// The checks a probe makes before it trusts a list file, each refusing alone.
TEST(ListFileProbe, RefusesEveryHeadThatIsNotTheKindsOwn)
{
    struct Case {
        const char* what;
        std::string baseName;
        std::vector<uint8_t> bytes;
        bool written;
        bool ok;
    } cases[] = {
        {"matching head", "P01", {}, true, true},
        {"identifier in another case", "p01", {}, true, true},
        {"base name not four characters", "P0", {}, true, false},
        {"no file", "P01", {}, false, false},
        {"other list type", "P01", Head(LTC_PICTURE, "P01", 3), true, false},
        {"identifier of another name", "P01", Head(LTC_PROTOCOL, "P02", 3), true, false},
        {"head ends in the header", "P01", Truncated(Head(LTC_PROTOCOL, "P01", 0), 9), true, false},
        {"head ends in the kind's fields", "P01", Head(LTC_PROTOCOL, "P01", 2), true, false},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        // A base name is the kind's letter and the identifier.
        std::string name = "P" + c.baseName + ".920";
        // An empty byte vector in a case stands for the matching head with three layout bytes.
        if (c.written) dir.Write(name, c.bytes.empty() ? Head(LTC_PROTOCOL, "P01", 3) : c.bytes);
        ListFileProbe p;
        std::vector<uint8_t> layout;
        // The callback reads three layout bytes; when the head holds only two, the probe refuses
        // the file.
        bool ok = ProbeListFile(dir / name, "P" + c.baseName, LTC_PROTOCOL, 3 + 81 + 3 + 81 + 3, p, [&](CByteReader& in) {
            for (int i = 0; i < 3; ++i) layout.push_back(in.ReadU8());
        });
        EXPECT_EQ(ok, c.ok);
        if (ok) {
            EXPECT_EQ(p.header.name, "Meldungen");
            EXPECT_EQ(p.header.length, 0x0140);
            EXPECT_EQ(layout, (std::vector<uint8_t>{0x10, 0x11, 0x12}));
            // The recorded status size is the size of the whole file.
            EXPECT_EQ(p.status.size, static_cast<int64_t>(Head(LTC_PROTOCOL, "P01", 3).size()));
        }
    }
}
