// The DXF library's group input and output: the ASCII number forms, the
// binary encoding with its escape for large codes, searching and sections.
#include "tests/maps/dxf/DxfTestFiles.h"

#include "SOURCE/maps/dxf/DxfFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace {

using dxftest::Written;

// The lines written before the empty skeleton a close adds.
std::string Head(const std::string& text)
{
    const size_t at = text.find("  0\nSECTION\n");
    return at == std::string::npos ? text : text.substr(0, at);
}

TEST(DxfGroupIO, CodesAndIntegersAreRightAligned)
{
    zlxtest::ScratchDir dir;
    const std::string text = Written(dir, [](dxf_file* f) {
        EXPECT_TRUE(dxf_write_code(f, 8));
        EXPECT_TRUE(dxf_write_code(f, 62));
        EXPECT_TRUE(dxf_write_code(f, 210));
        EXPECT_TRUE(dxf_write_int(f, 5));
        EXPECT_TRUE(dxf_write_int(f, -5));
        EXPECT_TRUE(dxf_write_int(f, 123456));
        EXPECT_TRUE(dxf_write_int(f, -1000));
        EXPECT_TRUE(dxf_write_short(f, 0));
    });
    EXPECT_EQ("  8\n 62\n210\n     5\n    -5\n123456\n -1000\n     0\n", Head(text));
}

TEST(DxfGroupIO, RealsTakeTheFewestDecimals)
{
    zlxtest::ScratchDir dir;
    const std::string text = Written(dir, [](dxf_file* f) {
        for (const double v : {12.5, 3.0, 0.1234567, 1e19, -2e18, -0.25, 1e18 - 1024})
            EXPECT_TRUE(dxf_write_real(f, v, 0));
        EXPECT_TRUE(dxf_put_real(f, 210, 0.5));
        EXPECT_TRUE(dxf_put_real(f, 220, 1.0 / 3.0));
    });
    EXPECT_EQ("12.5\n3.0\n0.123457\n1.000000E+20\n-1.000000E+20\n-0.25\n999999999999998976.0\n"
              "210\n0.5\n220\n0.3333333333333333\n",
              Head(text));
}

TEST(DxfGroupIO, NotANumberIsRefused)
{
    zlxtest::ScratchDir dir;
    Written(dir, [](dxf_file* f) { EXPECT_FALSE(dxf_write_real(f, std::nan(""), 0)); });
}

TEST(DxfGroupIO, BinarySentinelDecidesTheForm)
{
    zlxtest::ScratchDir dir;
    const std::string sentinel(DXF_BINARY_SENTINEL, DXF_BINARY_SENTINEL_SIZE);
    const auto binary = dir.write("named.txt", sentinel + std::string("\x00\x53\x45\x43\x54\x49\x4f\x4e\x00", 9));
    dxf_file* f = dxf_open(binary.c_str(), DXF_READ);
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(DXF_READ | DXF_BINARY, f->mode);
    EXPECT_EQ(0, dxf_read_code(f));
    char value[DXF_TEXT_SIZE];
    EXPECT_TRUE(dxf_read_string(f, value));
    EXPECT_STREQ("SECTION", value);
    EXPECT_TRUE(dxf_close(f));
    // Shorter than the sentinel: ASCII from the first byte.
    const auto shorter = dir.write("short.dxf", "  0\nEOF\n");
    f = dxf_open(shorter.c_str(), DXF_READ);
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(DXF_READ | DXF_ASCII, f->mode);
    EXPECT_EQ(0, dxf_read_code(f));
    EXPECT_TRUE(dxf_close(f));
    EXPECT_EQ(nullptr, dxf_open((dir / "missing.dxf").c_str(), DXF_READ));
    EXPECT_EQ(nullptr, dxf_open((dir / "x.dxf").c_str(), DXF_WRITE));
}

TEST(DxfGroupIO, BinaryGroupsRoundTripWithTheCodeEscape)
{
    zlxtest::ScratchDir dir;
    const std::string bytes = Written(dir, [](dxf_file* f) {
        EXPECT_TRUE(dxf_put_int(f, 70, -1));
        EXPECT_TRUE(dxf_put_real(f, 10, 2.5));
        EXPECT_TRUE(dxf_put_string(f, 1000, "xdata"));
        EXPECT_TRUE(dxf_put_short(f, 1071, 100000));
        EXPECT_TRUE(dxf_put_real(f, 40, 5e18));
    }, DXF_BINARY);
    ASSERT_GT(bytes.size(), DXF_BINARY_SENTINEL_SIZE);
    EXPECT_EQ(std::string("\x46\xff\xff", 3), bytes.substr(22, 3)); // 70, then 0xFFFF
    EXPECT_EQ(std::string("\xff\xe8\x03", 3), bytes.substr(34, 3));  // 255, then 1000
    const auto path = dir.write("copy.dxf", bytes);
    dxf_file* f = dxf_open(path.c_str(), DXF_READ);
    ASSERT_NE(nullptr, f);
    int32_t i = 0;
    double r = 0;
    char s[DXF_TEXT_SIZE];
    EXPECT_EQ(70, dxf_read_code(f));
    EXPECT_TRUE(dxf_read_value(f, 70, &i));
    EXPECT_EQ(-1, i);
    EXPECT_EQ(10, dxf_read_code(f));
    EXPECT_TRUE(dxf_read_value(f, 10, &r));
    EXPECT_EQ(2.5, r);
    EXPECT_EQ(1000, dxf_read_code(f));
    EXPECT_TRUE(dxf_read_value(f, 1000, s));
    EXPECT_STREQ("xdata", s);
    EXPECT_EQ(1071, dxf_read_code(f));
    EXPECT_TRUE(dxf_read_value(f, 1071, &i));
    EXPECT_EQ(100000, i);
    EXPECT_EQ(40, dxf_read_code(f));
    EXPECT_TRUE(dxf_read_value(f, 40, &r));
    EXPECT_EQ(1e20, r);
    EXPECT_TRUE(dxf_close(f));
}

TEST(DxfGroupIO, SearchMeetingEofFailsAndRestoresThePosition)
{
    zlxtest::ScratchDir dir;
    const auto path = dir.write("eof.dxf", "  8\nA\n 40\n1.5\n  0\nEOF\n  2\nLATE\n");
    dxf_file* f = dxf_open(path.c_str(), DXF_READ);
    ASSERT_NE(nullptr, f);
    EXPECT_FALSE(dxf_find_group(f, 2, "LATE", nullptr));
    EXPECT_EQ(8, dxf_read_code(f));
    EXPECT_TRUE(dxf_read_string(f, nullptr));
    int64_t at = -1;
    EXPECT_TRUE(dxf_find_group(f, 40, nullptr, &at));
    EXPECT_EQ(6, at);
    EXPECT_EQ(0, dxf_read_code(f)); // the value of 40 was consumed
    EXPECT_TRUE(dxf_close(f));
}

TEST(DxfGroupIO, OverlongValueLineIsCutAndTheNextGroupStays)
{
    zlxtest::ScratchDir dir;
    const auto path = dir.write("long.dxf", "  1\n" + std::string(600, 'x') + "\n  8\nLAYER\n");
    dxf_file* f = dxf_open(path.c_str(), DXF_READ);
    ASSERT_NE(nullptr, f);
    char value[DXF_TEXT_SIZE];
    EXPECT_EQ(1, dxf_read_code(f));
    EXPECT_TRUE(dxf_read_string(f, value));
    EXPECT_EQ(std::string(511, 'x'), value);
    EXPECT_EQ(8, dxf_read_code(f));
    EXPECT_TRUE(dxf_read_string(f, value));
    EXPECT_STREQ("LAYER", value);
    EXPECT_EQ(DXF_ERR_LONG_LINE, dxf_get_errors(f));
    EXPECT_TRUE(dxf_close(f));
}

TEST(DxfGroupIO, SectionsAndBlocksAreFoundAndRemembered)
{
    zlxtest::ScratchDir dir;
    const auto path = dir.write("sections.dxf",
                                "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n"
                                "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  8\n0\n  2\nB1\n 70\n0\n 10\n1.0\n 20\n2.0\n 30\n0.0\n"
                                "  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n1\n 31\n0\n  0\nENDBLK\n  0\nENDSEC\n"
                                "  0\nSECTION\n  2\nENTITIES\n  0\nPOINT\n  8\n0\n  0\nENDSEC\n  0\nEOF\n");
    dxf_file* f = dxf_open(path.c_str(), DXF_READ);
    ASSERT_NE(nullptr, f);
    EXPECT_TRUE(dxf_goto_entities(f));
    EXPECT_EQ(0, dxf_read_code(f));
    EXPECT_TRUE(dxf_goto_header(f)); // found again from the start
    EXPECT_EQ(9, dxf_read_code(f));
    EXPECT_FALSE(dxf_goto_tables(f));
    // A missing section is remembered as missing; asking again fails as
    // well and leaves the position too.
    EXPECT_EQ(DXF_S_HEADER | DXF_S_ENTITIES | (DXF_S_NO_SECTION << 1), f->state);
    EXPECT_FALSE(dxf_goto_tables(f));
    char value[DXF_TEXT_SIZE];
    EXPECT_TRUE(dxf_read_string(f, value));
    EXPECT_STREQ("$ACADVER", value);
    EXPECT_TRUE(dxf_goto_block(f, "B1"));
    EXPECT_EQ(8, dxf_read_code(f));
    EXPECT_FALSE(dxf_goto_block(f, "B2"));
    EXPECT_EQ(1, dml_count(f->blocks));
    dxf_rewind(f);
    EXPECT_EQ(3, dxf_count_groups(f, 0, "SECTION"));
    EXPECT_EQ(0, dxf_read_code(f)); // the count leaves the position
    EXPECT_TRUE(dxf_close(f));
}

TEST(DxfGroupIO, WriteToAnUnwritablePlaceFails)
{
    zlxtest::ScratchDir dir;
    std::filesystem::create_directories(dir / "taken.dxf" / "inside");
    dxf_file* f = dxf_open((dir / "taken.dxf").c_str(), DXF_ASCII | DXF_WRITE);
    ASSERT_NE(nullptr, f); // the temporary file beside it opens
    EXPECT_FALSE(dxf_close(f));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "taken.dxf"));
    // No temporary file stays behind.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path()))
        ++entries;
    EXPECT_EQ(1, entries);
}

} // namespace
