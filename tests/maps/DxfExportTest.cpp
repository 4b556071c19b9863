// The DXF export file read back by ezdxf: the header, the layer and line
// type tables and every kind of entity with its colour and layer; the
// export refuses work without an open file, refuses a second open file,
// and reports a write that failed, leaving no file under the target name.
#include "SOURCE/maps/DxfExport.h"

#include "tests/maps/EzdxfCheck.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}


TEST(DxfExport, EzdxfLoadsAndAuditsEveryEntityKind)
{
    ZLX_REQUIRE_EZDXF();
    zlxtest::ScratchDir dir;
    const std::string file = (dir / "view.dxf").string();
    ASSERT_EQ(0, DXF_EXPORT::FileOpen(file.c_str()));
    EXPECT_EQ(0, DxfWriteHeader());
    const DxfPoint line[] = {{0, 0}, {10.5, 2.25}, {-3, 1e6}};
    EXPECT_EQ(1, DxfWritePolyline(line, 3));
    EXPECT_EQ(1, DxfWriteRect(1, 2, 0, 11, 7, 0, 10));
    EXPECT_EQ(1, DxfWriteCircle(5, 5, 0, 2.5, 12));
    // A line break would end the DXF line early; a code page 1252 umlaut
    // stays as it is.
    EXPECT_EQ(1, DxfWriteText(3, 4, 0, 10, "Stra\xdf" "e\n1", 30, 5));
    ASSERT_EQ(0, DXF_EXPORT::FileClose());
    EXPECT_EQ(nullptr, gDxfExportFile);

    std::string out;
    ASSERT_EQ(0, zlxtest::DxfAudit(file, out)) << out;
    const std::vector<std::string> expected = {
        "errors 0",
        "fixes 0",
        "acadver AC1009",
        "codepage ANSI_1252",
        "layers 0,COMMON",
        // Dark green, red, blue and yellow as AutoCAD colours.
        "POLYLINE 0 3 0,0;10.5,2.25;-3,1e+06 92",
        "POLYLINE 0 5 1,2;1,7;11,7;11,2;1,2 1",
        "CIRCLE 5,5 2.5 5",
        // "Straße 1" in UTF-8: ezdxf decoded the code page the header names.
        "TEXT 3,4 10 30 2 53747261c39f652031",
    };
    EXPECT_EQ(expected, Lines(out)) << out;

    // The header holds exactly the three variables; the layer table
    // stands before the one line type, which has no dashes.
    const std::string text = ReadAll(file);
    EXPECT_NE(text.find("$SYSCODEPAGE\n  3\nANSI_1252\n"), std::string::npos) << text.substr(0, 400);
    const size_t layers = text.find("  2\nLAYER\n");
    const size_t ltype = text.find("  2\nLTYPE\n");
    ASSERT_NE(layers, std::string::npos);
    ASSERT_NE(ltype, std::string::npos);
    EXPECT_LT(layers, ltype);
    EXPECT_NE(text.find("CONTINUOUS\n 70\n     0\n  3\nBeschreibungstext....\n"), std::string::npos);
}

// Entities lie on the layer named when they were written, "COMMON" while
// no name is set; texts go to the "_TEXT" twin (not of "COMMON").
TEST(DxfExport, EntitiesGoIntoTheNamedLayer)
{
    ZLX_REQUIRE_EZDXF();
    zlxtest::ScratchDir dir;
    const std::string file = (dir / "layers.dxf").string();
    ASSERT_EQ(0, DXF_EXPORT::FileOpen(file.c_str()));
    EXPECT_EQ(0, DxfWriteHeader());
    const DxfPoint line[] = {{0, 0}, {1, 1}};
    EXPECT_EQ(1, DxfWritePolyline(line, 1));
    EXPECT_EQ(1, DxfWriteText(0, 0, 0, 1, "c", 0, 1));
    SetDxfLayerName("CHART_%02d", 3);
    EXPECT_EQ("CHART_03", CurrentDxfLayer(false));
    EXPECT_EQ("CHART_03_TEXT", CurrentDxfLayer(true));
    EXPECT_EQ(1, DxfWritePolyline(line, 1));
    EXPECT_EQ(1, DxfWriteText(0, 0, 0, 1, "x", 0, 1));
    SetDxfLayerName("%s", "AXIS_X");
    EXPECT_EQ(1, DxfWriteCircle(0, 0, 0, 1, 1));
    gDxfLayerName.clear();
    EXPECT_EQ("COMMON", CurrentDxfLayer(true));
    ASSERT_EQ(0, DXF_EXPORT::FileClose());

    std::string out;
    ASSERT_EQ(0, zlxtest::DxfAudit(file, out, "layers")) << out;
    const std::vector<std::string> expected = {
        "errors 0",          "fixes 0",       "acadver AC1009",         "codepage ANSI_1252", "layers 0,COMMON",
        "POLYLINE COMMON",   "TEXT COMMON",   "POLYLINE CHART_03",      "TEXT CHART_03_TEXT", "CIRCLE AXIS_X",
    };
    EXPECT_EQ(expected, Lines(out)) << out;
}

TEST(DxfExport, ColourMapping)
{
    const int aci[] = {7, 7, 12, 92, 172, 2, 132, 212, 134, 8, 1, 3, 5, 53, 4, 6};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(aci[i], StdColorToAci(i)) << i;
    EXPECT_EQ(7, StdColorToAci(-1));
    EXPECT_EQ(7, StdColorToAci(16));
}

TEST(DxfExport, WithoutAnOpenFileNothingIsWritten)
{
    const DxfPoint line[] = {{0, 0}, {1, 1}};
    EXPECT_EQ(-1, DxfWriteHeader());
    EXPECT_EQ(0, DxfWritePolyline(line, 1));
    EXPECT_EQ(-1, DxfWritePolyline({}, 1)) << "no points";
    EXPECT_EQ(0, DxfWriteRect(0, 0, 0, 1, 1, 0, 1));
    EXPECT_EQ(0, DxfWriteCircle(0, 0, 0, 1, 1));
    EXPECT_EQ(0, DxfWriteText(0, 0, 0, 1, "x", 0, 1));
    EXPECT_EQ(-1, DXF_EXPORT::FileClose());
    EXPECT_EQ(-3, DXF_EXPORT::FileOpen(""));
}

TEST(DxfExport, OneFileAtATime)
{
    zlxtest::ScratchDir dir;
    EXPECT_EQ(-3, DXF_EXPORT::FileOpen((dir / "missing/view.dxf").c_str()));
    EXPECT_EQ(-1, DXF_EXPORT::FileClose()) << "nothing was opened";

    const std::filesystem::path first = dir / "first.dxf";
    ASSERT_EQ(0, DXF_EXPORT::FileOpen(first.c_str()));
    dxf_file* open = gDxfExportFile;
    EXPECT_EQ(-4, DXF_EXPORT::FileOpen((dir / "second.dxf").c_str()));
    EXPECT_EQ(open, gDxfExportFile) << "the first file stays open";
    EXPECT_EQ(0, DxfWriteHeader());
    EXPECT_EQ(0, DXF_EXPORT::FileClose());
    EXPECT_TRUE(std::filesystem::exists(first));
    EXPECT_FALSE(std::filesystem::exists(dir / "second.dxf"));
    EXPECT_NE(ReadAll(first).find("ENTITIES\n  0\nENDSEC\n  0\nEOF\n"), std::string::npos);
}

TEST(DxfExport, AFailedWriteIsReportedAndLeavesNoFile)
{
    zlxtest::ScratchDir dir;
    const std::filesystem::path file = dir / "big.dxf";
    // What stood under the name before stays when the export fails.
    {
        std::ofstream(file) << "earlier";
    }
    {
        zlxtest::FileSizeLimit limit(2048);
        ASSERT_EQ(0, DXF_EXPORT::FileOpen(file.c_str()));
        (void)DxfWriteHeader();
        int written = 1;
        for (int i = 0; i < 2000 && written == 1; ++i)
            written = DxfWriteCircle(i, i, 0, 1, 1);
        EXPECT_EQ(0, written) << "a write beyond the limit fails";
        EXPECT_NE(0, DXF_EXPORT::FileClose());
    }
    EXPECT_EQ("earlier", ReadAll(file));
    EXPECT_EQ(1u, std::distance(std::filesystem::directory_iterator(dir.path()), {})) << "no partial file is left";
    // A second open after the failure works: the failed file was let go.
    const std::filesystem::path kept = dir / "kept.dxf";
    ASSERT_EQ(0, DXF_EXPORT::FileOpen(kept.c_str()));
    EXPECT_EQ(0, DxfWriteHeader());
    EXPECT_EQ(0, DXF_EXPORT::FileClose());
    EXPECT_TRUE(std::filesystem::exists(kept));
}

TEST(DxfExport, ErrorTexts)
{
    // The language library of the tests may hold the texts or not: either
    // its text or the fallback, never empty, at most 127 characters.
    for (const int code : {-4, -3, -1, 7, 123456})
        EXPECT_FALSE(DxfErrorText(code).empty()) << code;
    EXPECT_EQ("Unknown DXF Error 0", DxfErrorText(0));
    EXPECT_LE(DxfErrorText(-3).size(), 127u);
}

} // namespace
