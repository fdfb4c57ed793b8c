// px920 render: the demo's pictures as PNG files of the screen size, scaled
// and filled on request, and the refusals of bad arguments.
#include <gtest/gtest.h>

#include "DemoProjectCli.h"
#include "RunProcess.h"
#include "TempDir.h"
#include "util/FileSystem.h"

namespace {
class RenderCli : public DemoProjectCli {
protected:
    // Reads the whole file into a byte vector. The tests compare these vectors to tell two
    // rendered pictures apart.
    std::vector<uint8_t> ReadBytes(const std::string& path)
    {
        std::vector<uint8_t> data;
        fsx::ReadWholeFile(path, data);
        return data;
    }
    // Reads the four bytes from at onward as a big-endian number, as PNG stores its header fields.
    // For example, bytes 00 00 02 00 give 512. The caller must make sure that at + 3 lies inside
    // d.
    static uint32_t Be32(const std::vector<uint8_t>& d, size_t at)
    {
        return (uint32_t(d[at]) << 24) | (uint32_t(d[at + 1]) << 16) | (uint32_t(d[at + 2]) << 8) | d[at + 3];
    }
    // Width and height from the PNG's header chunk; 0/0 when it is no PNG.
    std::pair<uint32_t, uint32_t> PngSize(const std::string& path)
    {
        // The 24-byte minimum covers the 8-byte signature, the 4-byte chunk length, the chunk type
        // at bytes 12 to 15, and width and height at bytes 16 to 23.
        static const uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        auto d = ReadBytes(path);
        if (d.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), d.begin())) return {0, 0};
        if (std::string(d.begin() + 12, d.begin() + 16) != "IHDR") return {0, 0};
        return {Be32(d, 16), Be32(d, 20)};
    }
};
}  // namespace

TEST_F(RenderCli, WritesTheOverviewPictureAtScreenSizeAndScaled)
{
    std::string png = tmp.path() + "banl.png";
    // The picture is named in upper case here and in lower case below, so the name is matched
    // either way.
    auto r = Px({"render", project, "BANL", "-o", png});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(PngSize(png), (std::pair<uint32_t, uint32_t>(512, 256)));

    std::string scaled = tmp.path() + "banl3.png";
    r = Px({"render", project, "banl", "-o", scaled, "--scale", "3", "--markers"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Scale 3 multiplies both sides of the 512 x 256 screen size: 1536 x 768.
    EXPECT_EQ(PngSize(scaled), (std::pair<uint32_t, uint32_t>(1536, 768)));

    // The bars of the overview are drawn at the fill asked for.
    std::string empty = tmp.path() + "banl0.png";
    r = Px({"render", project, "BANL", "-o", empty, "--fill", "0"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Only the bytes are compared, not the size. Fill 0 must change what is drawn.
    EXPECT_NE(ReadBytes(empty), ReadBytes(png));
}

TEST_F(RenderCli, RefusesBadArgumentsAndUnknownPictures)
{
    std::string png = tmp.path() + "x.png";
    // Exit code 2 marks a malformed call: a missing option value, or a scale or fill that is
    // empty, not a number or out of range. Exit code 1 marks a well-formed call whose project,
    // picture or output path fails.
    struct Case {
        std::vector<std::string> args;
        int exitCode;
    } cases[] = {
        {{"render", project, "BANL"}, 2},                                 // no -o
        {{"render", project, "BANL", "-o"}, 2},
        {{"render", project, "BANL", "-o", png, "--scale", "0"}, 2},
        {{"render", project, "BANL", "-o", png, "--scale", "9"}, 2},
        {{"render", project, "BANL", "-o", png, "--scale", "2x"}, 2},
        {{"render", project, "BANL", "-o", png, "--scale", ""}, 2},
        {{"render", project, "BANL", "-o", png, "--fill", ""}, 2},
        {{"render", project, "BANL", "-o", png, "--fill", "101"}, 2},
        {{"render", project, "BXYZ", "-o", png}, 1},                      // no such picture
        {{"render", project, "SDAT", "-o", png}, 1},                      // not a picture
        {{"render", tmp.path() + "nothing", "BANL", "-o", png}, 1},
        {{"render", project, "BANL", "-o", tmp.path() + "no/dir/x.png"}, 1},
    };
    for (const Case& c : cases) {
        auto r = Px(c.args);
        // The last argument identifies the failing case in the message.
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.back() << ": " << r.err;
    }
    // No case may leave x.png behind, not even those that passed a valid -o.
    EXPECT_FALSE(fsx::IsRegularFile(png));
}
