// The DXF library's header variables: the value template each name
// chooses, writing them into the HEADER section and reading them back by
// name and in sequence.
#include "tests/maps/dxf/DxfTestFiles.h"

#include "SOURCE/maps/dxf/DxfHeader.h"
#include "SOURCE/maps/dxf/DxfWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The group codes of a template, markers left out.
std::vector<int32_t> Codes(const int32_t* tpl)
{
    std::vector<int32_t> codes;
    for (; tpl && *tpl != DXF_T_END; ++tpl)
        if (*tpl >= 0)
            codes.push_back(*tpl);
    return codes;
}

TEST(DxfHeader, TheNameChoosesTheValueTemplate)
{
    const std::vector<int32_t> text{1}, name{2}, page{3}, real{40}, integer{70}, angle{50}, point2{10, 20},
        point3{10, 20, 30};
    const struct {
        const char* name;
        std::vector<int32_t> codes;
    } cases[] = {
        {"$ACADVER", text},    {"$DIMBLK1", text},    {"$DIMBLK2", text},     {"$DIMSE1", integer},
        {"$DIMSHO", integer},  {"$DIMTOFL", integer}, {"$DIMSCALE", real},    {"$DIMSTYLE", name},
        {"$UCSORG", point3},   {"$EXTMIN", point3},   {"$UCSNAME", name},     {"$UNITMODE", integer},
        {"$UNIXYZ", integer},  {"$DWGCODEPAGE", page}, {"$SYSCODEPAGE", page}, {"$BLIPMODE", integer},
        {"$ANGBASE", angle},   {"$LIMMIN", point2},   {"$TDCREATE", real},    {"$CECOLOR", {62}},
        {"$CLAYER", {8}},      {"$TEXTSTYLE", {7}},   {"$HANDSEED", {5}},     {"$ORTHOMODE", integer},
        {"$PLIMMAX", point2},  {"$SPLINESEGS", integer}, {"$USERR3", real},   {"$DIMCLRD", integer},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.codes, Codes(dxf_header_template(c.name))) << c.name;
    for (const char* unknown : {"$NOSUCH", "$acadver", "$ACADVERX", "$DWGCODEPAGES", "ACADVER", "$", ""})
        EXPECT_EQ(nullptr, dxf_header_template(unknown)) << unknown;
    EXPECT_EQ(nullptr, dxf_header_template(nullptr));
    EXPECT_EQ(-1, dxf_header_value_size("$NOSUCH"));
    EXPECT_EQ(24, dxf_header_value_size("$INSBASE"));
    EXPECT_EQ(4, dxf_header_value_size("$HANDLING"));
}

TEST(DxfHeader, AcadverIntoAFreshHandleBeginsTheHeader)
{
    zlxtest::ScratchDir dir;
    const std::string text = dxftest::Written(dir, [](dxf_file* f) {
        EXPECT_TRUE(dxf_write_header_variable(f, "$ACADVER", "AC1009"));
        const double base[3] = {1.5, -2, 0.25};
        EXPECT_TRUE(dxf_write_header_variable(f, "$INSBASE", base));
        const int32_t handling = 0;
        EXPECT_TRUE(dxf_write_header_variable(f, "$HANDLING", &handling));
        EXPECT_FALSE(dxf_write_header_variable(f, "$NOSUCH", &handling));
    });
    EXPECT_EQ(0u, text.find("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n"
                            "  9\n$INSBASE\n 10\n1.5\n 20\n-2.0\n 30\n0.25\n  9\n$HANDLING\n 70\n     0\n  0\nENDSEC\n"))
        << text;
}

TEST(DxfHeader, NothingIsWrittenOnceATableHasBegun)
{
    zlxtest::ScratchDir dir;
    const auto fill = [](bool late) {
        return [late](dxf_file* f) {
            ASSERT_TRUE(dxf_begin_table(f, DXF_LAYER, 0));
            if (late) {
                EXPECT_FALSE(dxf_write_header_variable(f, "$ACADVER", "AC1009"));
            }
        };
    };
    EXPECT_EQ(dxftest::Written(dir, fill(false)), dxftest::Written(dir, fill(true)));
}

TEST(DxfHeader, HandlingSwitchesHandlesOnAndHandseedIsAlwaysWritten)
{
    zlxtest::ScratchDir dir;
    const std::string text = dxftest::Written(dir, [](dxf_file* f) {
        EXPECT_TRUE(dxf_write_header_variable(f, "$HANDSEED", "2F"));
        const int32_t off = 0, on = 1;
        EXPECT_TRUE(dxf_write_header_variable(f, "$HANDLING", &off));
        EXPECT_EQ(0, f->state & DXF_S_HANDLES);
        EXPECT_TRUE(dxf_write_header_variable(f, "$HANDLING", &on));
        EXPECT_NE(0, f->state & DXF_S_HANDLES);
    });
    EXPECT_NE(std::string::npos, text.find("  9\n$HANDSEED\n  5\n2F\n")) << text;
}

// The same variables written in ASCII and in binary form.
class DxfHeaderFile : public ::testing::TestWithParam<int32_t> {
protected:
    void SetUp() override
    {
        mPath = (mDir / "header.dxf").string();
        dxf_file* f = dxf_open(mPath.c_str(), GetParam() | DXF_WRITE);
        ASSERT_NE(nullptr, f);
        const double ext[3] = {10, 20, 30};
        const double snap[2] = {0.5, 0.25};
        const double size = 2.5;
        const int32_t mode = 3;
        EXPECT_TRUE(dxf_write_header_variable(f, "$EXTMAX", ext));
        EXPECT_TRUE(dxf_write_header_variable(f, "$SNAPUNIT", snap));
        EXPECT_TRUE(dxf_write_header_variable(f, "$TEXTSIZE", &size));
        EXPECT_TRUE(dxf_write_header_variable(f, "$PDMODE", &mode));
        EXPECT_TRUE(dxf_write_header_variable(f, "$DWGCODEPAGE", "ANSI_1252"));
        ASSERT_TRUE(dxf_close(f));
    }

    zlxtest::ScratchDir mDir;
    std::string mPath;
};

TEST_P(DxfHeaderFile, VariablesReadBackByName)
{
    dxf_file* f = dxf_open(mPath.c_str(), DXF_READ);
    ASSERT_NE(nullptr, f);
    double ext[3] = {};
    ASSERT_EQ(ext, dxf_read_header_variable(f, "$EXTMAX", ext));
    EXPECT_EQ(10, ext[0]);
    EXPECT_EQ(20, ext[1]);
    EXPECT_EQ(30, ext[2]);
    double size = 0;
    ASSERT_NE(nullptr, dxf_read_header_variable(f, "$TEXTSIZE", &size));
    EXPECT_EQ(2.5, size);
    char page[DXF_NAME_SIZE] = {};
    ASSERT_NE(nullptr, dxf_read_header_variable(f, "$DWGCODEPAGE", page));
    EXPECT_STREQ("ANSI_1252", page);
    // An absent variable leaves the handle at the start of the file.
    char version[DXF_TEXT_SIZE] = {};
    EXPECT_EQ(nullptr, dxf_read_header_variable(f, "$ACADVER", version));
    int64_t at = -1;
    ASSERT_TRUE(dxf_getpos(f, &at));
    EXPECT_EQ(GetParam() == DXF_ASCII ? 0 : int64_t(DXF_BINARY_SENTINEL_SIZE), at);
    EXPECT_EQ(nullptr, dxf_read_header_variable(f, "$NOSUCH", version));
    EXPECT_TRUE(dxf_close(f));
}

TEST_P(DxfHeaderFile, VariablesReadInSequence)
{
    dxf_file* f = dxf_open(mPath.c_str(), DXF_READ);
    ASSERT_NE(nullptr, f);
    ASSERT_TRUE(dxf_goto_header(f));
    std::vector<std::string> names;
    char name[DXF_TEXT_SIZE];
    alignas(double) unsigned char value[DXF_TEXT_SIZE];
    while (dxf_next_header_variable(f, name, value))
        names.emplace_back(name);
    EXPECT_EQ((std::vector<std::string>{"$EXTMAX", "$SNAPUNIT", "$TEXTSIZE", "$PDMODE", "$DWGCODEPAGE"}), names);
    // What follows the last variable is the section's end, still unread.
    EXPECT_EQ(0, dxf_read_code(f));
    EXPECT_TRUE(dxf_close(f));
}

TEST_P(DxfHeaderFile, EzdxfReadsTheSameValues)
{
    DXF_REQUIRE_EZDXF();
    std::string out;
    ASSERT_TRUE(dxftest::RunOracle({"header", mPath, "$EXTMAX", "$SNAPUNIT", "$TEXTSIZE", "$PDMODE", "$DWGCODEPAGE"},
                                   out))
        << out;
    EXPECT_EQ("$EXTMAX 10,20,30\n$SNAPUNIT 0.5,0.25\n$TEXTSIZE 2.5\n$PDMODE 3\n$DWGCODEPAGE ANSI_1252\n", out);
}

INSTANTIATE_TEST_SUITE_P(Forms, DxfHeaderFile, ::testing::Values(DXF_ASCII, DXF_BINARY));

TEST(DxfHeader, AnUnknownVariableStopsTheSequence)
{
    zlxtest::ScratchDir dir;
    const std::string path = dir.write("unknown.dxf", "  0\nSECTION\n  2\nHEADER\n  9\n$NOSUCH\n 70\n1\n"
                                     "  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n  0\nEOF\n")
                                 .string();
    dxf_file* f = dxf_open(path.c_str(), DXF_READ);
    ASSERT_NE(nullptr, f);
    ASSERT_TRUE(dxf_goto_header(f));
    char name[DXF_TEXT_SIZE];
    char value[DXF_TEXT_SIZE];
    EXPECT_FALSE(dxf_next_header_variable(f, name, value));
    EXPECT_STREQ("$NOSUCH", name);
    EXPECT_FALSE(dxf_next_header_variable(f, name, value));
    EXPECT_TRUE(dxf_close(f));
}

} // namespace
