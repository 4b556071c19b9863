// CAD drawings of the vector pictures: a drawing that ezdxf wrote, read
// with ezdxf's extents and layer table, painted into a kit window in its
// layers' colours or in the grey of grey on white, the shared layer table
// hiding layers of drawings loaded later, the load errors and their
// message, the snap point, the device clamp on every device, and the
// layer table's block of the graphic file.
#include "tests/elements/DrawWindowFixture.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/maps/DxCad.h"
#include "SOURCE/maps/PicArrState.h"
#include "SOURCE/maps/PicOptions.h"
#include "SOURCE/objects/WorldPoint.h"
#include "tests/maps/CadSample.h"
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

namespace {

using namespace zlxtest;

using cadtest::kExt;

class CadDrawingTest : public DrawWindowFixture {
protected:
    void SetUp() override
    {
        DrawWindowFixture::SetUp();
        mSavedLayers = gDxfLayers;
        mSavedOptions = gPicMngrOptions;
        mSavedGss = gApplWin.GSSyMax;
        gDxfLayers.clear();
        gPicMngrOptions.PictsGreyOnWhite = 0;
        gPicMngrOptions.BlackSetScreen = 38;
        gPicMngrOptions.DXFLineWidth = 0;
    }
    void TearDown() override
    {
        gDxfLayers = mSavedLayers;
        gPicMngrOptions = mSavedOptions;
        gApplWin.GSSyMax = mSavedGss;
        gDxfExportActive = 0;
        DrawWindowFixture::TearDown();
    }

    // The sample drawing, written by python3-ezdxf.
    std::string Sample(const char* name = "site.dxf")
    {
        const std::string path = (mScratch / name).string();
        std::string out;
        EXPECT_EQ(0, cadtest::RunOracle("write", path, out)) << out;
        return path;
    }
    std::string Oracle(const char* what, const std::string& path)
    {
        std::string out;
        EXPECT_EQ(0, cadtest::RunOracle(what, path, out)) << out;
        return out;
    }
    std::string TraceSince(size_t mark)
    {
        std::fflush(gTraceFile);
        return TraceText().substr(mark);
    }
    size_t TraceMark()
    {
        std::fflush(gTraceFile);
        return TraceText().size();
    }
    // Whether a pixel of the colour lies in the window.
    bool HasColor(uint32_t color)
    {
        for (uint32_t p : Pixels())
            if (p == color)
                return true;
        return false;
    }

    DxfLayerTable mSavedLayers;
    PicMngrOptions mSavedOptions;
    int32_t mSavedGss = 0;
};

TEST_F(CadDrawingTest, ExtentsAndLayersAreThoseEzdxfReads)
{
    DXF_REQUIRE_EZDXF();
    const std::string path = Sample();
    std::istringstream ext(Oracle("extents", path));
    double want[4];
    for (double& v : want)
        ASSERT_TRUE(ext >> v);
    std::string error;
    auto drawing = CCadDrawing::Open(path.c_str(), nullptr, error);
    ASSERT_NE(nullptr, drawing) << error;
    double e[6];
    drawing->Extents(e);
    EXPECT_NEAR(want[0], e[0], 1e-9);
    EXPECT_NEAR(want[1], e[1], 1e-9);
    EXPECT_NEAR(want[2], e[3], 1e-9);
    EXPECT_NEAR(want[3], e[4], 1e-9);

    std::istringstream layers(Oracle("layers", path));
    std::map<std::string, bool> off;
    for (std::string name, state; layers >> name >> state;)
        off[name] = state == "off";
    std::map<std::string, bool> ours;
    for (int32_t i = 0; i < drawing->LayerCount(); ++i)
        ours[drawing->Layer(i).Name] = drawing->Layer(i).Off;
    EXPECT_EQ(off, ours);

    // The text keeps its code-page 1252 bytes.
    bool text = false;
    for (const CadShape& s : drawing->Shapes())
        text = text || s.Text == "Stra\xDF" "e";
    EXPECT_TRUE(text);
}

TEST_F(CadDrawingTest, ALayerTableEntryHidesItsLayerInEveryDrawingLoadedLater)
{
    DXF_REQUIRE_EZDXF();
    const std::string path = Sample();
    gDxfLayers = {{"WALLS", 0}, {"UNUSED", 1}};
    for (int round = 0; round < 2; ++round) {
        CDxCad cad;
        ASSERT_EQ(0, cad.Load(path.c_str(), 0, 0.0f));
        DxfLayerTable seen;
        ASSERT_EQ(0, cad.CollectLayers(seen));
        // WALLS follows the table; HIDDEN, which the table does not name,
        // stays off as the drawing defines it.
        EXPECT_EQ((DxfLayerTable{{"0", 1}, {"Defpoints", 1}, {"HIDDEN", 0}, {"TEXTS", 1}, {"WALLS", 0}}), seen);
        cad.Close();
    }
    // Collecting inserts the new layers and keeps those of other drawings.
    CDxCad cad;
    ASSERT_EQ(0, cad.Load(path.c_str(), 0, 0.0f));
    ASSERT_EQ(0, cad.CollectLayers(gDxfLayers));
    EXPECT_EQ(6u, gDxfLayers.size());
    EXPECT_EQ(1, gDxfLayers["UNUSED"]);
    EXPECT_EQ(0, gDxfLayers["HIDDEN"]);
}

TEST_F(CadDrawingTest, TheDrawingIsPaintedInItsLayersColoursAndHiddenLayersAreLeftOut)
{
    DXF_REQUIRE_EZDXF();
    Window();
    const std::string path = Sample();
    gDxfLayers = {{"TEXTS", 0}};
    CDxCad cad;
    ASSERT_EQ(0, cad.Load(path.c_str(), 0, 0.0f));
    const int rect[4] = {0, 0, mW, mH};
    cad.Draw(rect);
    EXPECT_TRUE(HasColor(0xFF0000)); // WALLS: colour 1
    EXPECT_TRUE(HasColor(0x00FF00)); // the circle: colour 3 of its own
    EXPECT_TRUE(HasColor(0x000000)); // layer 0: colour 7 in the default colour
    // The wall line's middle (1050, 2025) lies where the extents put it.
    const int x = int((1050 - kExt[0]) / (kExt[2] - kExt[0]) * mW);
    const int y = int((kExt[3] - 2025) / (kExt[3] - kExt[1]) * mH);
    bool red = false;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            red = red || (kit::GetPixel(gDrawWin, x + dx, y + dy) & 0xFFFFFF) == 0xFF0000;
    EXPECT_TRUE(red);

    gDxfLayers["WALLS"] = 0;
    ASSERT_EQ(0, cad.ApplyLayerVisibility(gDxfLayers));
    xvt_dwin_clear(gDrawWin, 0xFFFFFF);
    cad.Draw(rect);
    EXPECT_FALSE(HasColor(0xFF0000));
    EXPECT_FALSE(HasColor(0x00FF00)); // the circle lies on WALLS too
    EXPECT_TRUE(HasColor(0x000000));
}

TEST_F(CadDrawingTest, GreyOnWhitePaintsEverythingInTheGreyOfTheBlackLevel)
{
    DXF_REQUIRE_EZDXF();
    Window();
    const std::string path = Sample();
    gDxfLayers = {{"TEXTS", 0}}; // smoothed text would add shades of grey
    gPicMngrOptions.PictsGreyOnWhite = 1;
    CDxCad cad;
    ASSERT_EQ(0, cad.Load(path.c_str(), 0, 0.0f));
    const int rect[4] = {0, 0, mW, mH};
    cad.Draw(rect);
    int grey = 0;
    for (uint32_t p : Pixels()) {
        if (p == 0xFFFFFF)
            continue;
        ASSERT_EQ(0x9E9E9Eu, p); // (100 - 38) * 255 / 100 = 158
        ++grey;
    }
    EXPECT_GT(grey, 100);
}

TEST_F(CadDrawingTest, LoadFailuresAreShownWithTheFileNameAndTheReadersText)
{
    DXF_REQUIRE_EZDXF();
    const std::string good = Sample();
    mScratch.write("bad.dxf", "this is no drawing\n");
    mScratch.write("PLAN.dwg", "AC1015");
    mScratch.write("map.svg", "<svg/>");
    struct Case {
        const char* Name;
        const char* Shown;
    };
    for (const Case& c : {Case{"PLAN.dwg", "ERROR in \"PLAN.dwg\": Drawings of the format \"DWG\" cannot be read"},
                          Case{"map.svg", "ERROR in \"map.svg\": SVG drawings cannot be read on this system"},
                          Case{"bad.dxf", "ERROR in \"bad.dxf\": "},
                          Case{"missing.dxf", "ERROR in \"missing.dxf\": The file cannot be opened"}}) {
        SCOPED_TRACE(c.Name);
        const size_t mark = TraceMark();
        CDxCad cad;
        EXPECT_EQ(-1, cad.Load((mScratch / c.Name).string().c_str(), 0, 0.0f));
        EXPECT_EQ(nullptr, cad.mCadDllHandle);
        EXPECT_NE(std::string::npos, TraceSince(mark).find(c.Shown)) << TraceSince(mark);
    }
    // A blank text and the invalid-handle text of the reader.
    size_t mark = TraceMark();
    EXPECT_EQ(-1, ReportCadLoadError("a.dxf", " "));
    EXPECT_NE(std::string::npos, TraceSince(mark).find("ERROR in \"a.dxf\": Unknown Error reading CAD-File"));
    EXPECT_EQ(-2, ReportCadLoadError("a.dxf", "Invalid handle of the drawing"));
    EXPECT_EQ(-1, ReportCadLoadError("a.dxf", "invalid file"));

    // Loading over an open drawing reports it and releases the old one.
    CDxCad cad;
    ASSERT_EQ(0, cad.Load(good.c_str(), 0, 0.0f));
    mark = TraceMark();
    ASSERT_EQ(0, cad.Load(good.c_str(), 0, 0.0f));
    EXPECT_NE(std::string::npos, TraceSince(mark).find("! mCadDllHandle"));
    cad.Close();
    EXPECT_EQ(nullptr, cad.mCadDllHandle);
}

// A file cut short keeps what was read and says so once; one whose
// entities cannot be read from the start is refused, not drawn at (0, 0).
TEST_F(CadDrawingTest, AFileCutShortSaysSoAndOneUnreadableFromTheStartIsRefused)
{
    DXF_REQUIRE_EZDXF();
    const std::string whole = ScratchDir::read(Sample());
    const size_t entities = whole.find("ENTITIES\n");
    ASSERT_NE(std::string::npos, entities);
    const size_t endsec = whole.find("ENDSEC", entities);
    ASSERT_NE(std::string::npos, endsec);
    // Cut in the middle of the entities, and just behind the section's name.
    const size_t cut = whole.find("\n  0\n", entities + (endsec - entities) / 2);
    ASSERT_NE(std::string::npos, cut);
    mScratch.write("cut.dxf", whole.substr(0, cut + 1));
    mScratch.write("bare.dxf", whole.substr(0, entities + 9));
    mScratch.write("garbled.dxf", whole.substr(0, entities + 9) + "abc\nLINE\n" + whole.substr(entities + 9));

    size_t mark = TraceMark();
    CDxCad cad;
    ASSERT_EQ(0, cad.Load((mScratch / "cut.dxf").string().c_str(), 0, 0.0f));
    EXPECT_FALSE(cad.mCadDllHandle->Shapes().empty()) << "what was read is shown";
    cad.Close();
    ASSERT_EQ(0, cad.Load((mScratch / "cut.dxf").string().c_str(), 0, 0.0f));
    cad.Close();
    std::string said = TraceSince(mark);
    const std::string early = "WARNING in \"cut.dxf\": The file ended early: only its first ";
    ASSERT_NE(std::string::npos, said.find(early)) << said;
    EXPECT_EQ(std::string::npos, said.find(early, said.find(early) + 1)) << "told once";

    for (const char* refused : {"bare.dxf", "garbled.dxf"}) {
        SCOPED_TRACE(refused);
        mark = TraceMark();
        EXPECT_EQ(-1, cad.Load((mScratch / refused).string().c_str(), 0, 0.0f));
        EXPECT_EQ(nullptr, cad.mCadDllHandle);
        said = TraceSince(mark);
        EXPECT_NE(std::string::npos, said.find(", before the first entity of the drawing")) << said;
    }
}

// Kinds of entities the drawing does not draw are counted and named once;
// an array INSERT of two million copies stops at a million, with a word.
TEST_F(CadDrawingTest, LeftOutKindsAreNamedAndBlockCopiesStopAtTheirLimit)
{
    DXF_REQUIRE_EZDXF();
    const std::string path = (mScratch / "r2000.dxf").string();
    std::string out;
    ASSERT_EQ(0, RunCapture({kPython, "-c",
                             "import sys, ezdxf\n"
                             "d = ezdxf.new('R2000')\n"
                             "m = d.modelspace()\n"
                             "m.add_line((0, 0), (10, 5))\n"
                             "m.add_lwpolyline([(0, 0), (4, 0), (4, 3), (0, 3)], close=True)\n"
                             "m.add_lwpolyline([(1, 1), (2, 2)])\n"
                             "m.add_mtext('note')\n"
                             "b = d.blocks.new('DOT')\n"
                             "b.add_line((0, 0), (0.1, 0))\n"
                             "i = m.add_blockref('DOT', (0, 0))\n"
                             "i.dxf.column_count = 2000\n"
                             "i.dxf.row_count = 1000\n"
                             "i.dxf.column_spacing = 1\n"
                             "i.dxf.row_spacing = 1\n"
                             "d.saveas(sys.argv[1])\n",
                             path},
                            out))
        << out;
    const size_t mark = TraceMark();
    CDxCad cad;
    ASSERT_EQ(0, cad.Load(path.c_str(), 0, 0.0f));
    EXPECT_LT(cad.mCadDllHandle->Shapes().size(), 10u) << "no copy of the array is made";
    cad.Close();
    const std::string said = TraceSince(mark);
    EXPECT_NE(std::string::npos, said.find("LWPOLYLINE 2")) << said;
    EXPECT_NE(std::string::npos, said.find("MTEXT 1")) << said;
    EXPECT_NE(std::string::npos, said.find("block insertions stopped after 1000000 copies")) << said;
}

TEST_F(CadDrawingTest, TheExtentsAreAWorldRectangleAndRotationTurnsAboutTheirCentre)
{
    DXF_REQUIRE_EZDXF();
    const std::string path = Sample();
    CDxCad cad;
    ASSERT_EQ(0, cad.Load(path.c_str(), 0, 0.0f));
    CWRect r;
    ASSERT_EQ(0, cad.GetExtents(r));
    EXPECT_EQ(World, r.GetType());
    EXPECT_EQ(kExt[0], r.x1);
    EXPECT_EQ(kExt[1], r.y1);
    EXPECT_EQ(kExt[2], r.x2);
    EXPECT_EQ(kExt[3], r.y2);
    cad.Close();
    ASSERT_EQ(0, cad.Load(path.c_str(), 0, 90.0f));
    ASSERT_EQ(0, cad.GetExtents(r));
    const double cx = (kExt[0] + kExt[2]) / 2;
    const double cy = (kExt[1] + kExt[3]) / 2;
    EXPECT_NEAR(cx - (kExt[3] - kExt[1]) / 2, r.x1, 1e-6);
    EXPECT_NEAR(cx + (kExt[3] - kExt[1]) / 2, r.x2, 1e-6);
    EXPECT_NEAR(cy - (kExt[2] - kExt[0]) / 2, r.y1, 1e-6);
    EXPECT_NEAR(cy + (kExt[2] - kExt[0]) / 2, r.y2, 1e-6);
}

TEST_F(CadDrawingTest, TheSnapPointLiesOnTheNearestShapeAndFarMousePositionsAreClamped)
{
    DXF_REQUIRE_EZDXF();
    const std::string path = Sample();
    CDxCad cad;
    ASSERT_EQ(0, cad.Load(path.c_str(), 0, 0.0f));
    gApplWin.GSSyMax = 300;
    const int rect[4] = {0, 0, 300, 300};
    // Near the wall line's middle (1050, 2025).
    const double x = (1050 - kExt[0]) / (kExt[2] - kExt[0]) * 300 + 1;
    const double y = 300 - (kExt[3] - 2025) / (kExt[3] - kExt[1]) * 300;
    CWorldPoint out;
    ASSERT_EQ(1, cad.NearestPoint(x, y, rect, out));
    // On the line y = 2000 + (x - 1000) / 2, within a pixel of its middle.
    EXPECT_NEAR(2000 + (out.WorldX() - 1000) / 2, out.WorldY(), 1e-6);
    EXPECT_NEAR(1050, out.WorldX(), (kExt[2] - kExt[0]) / 300 * 2);
    // Far away on every device: clamped, nothing found.
    for (int dev : {1, 2}) {
        gModes.OutDev = dev;
        EXPECT_EQ(0, cad.NearestPoint(1e15, -1e15, rect, out));
    }
    gModes.OutDev = 1;
}

TEST(CadDevInt, ClampsOnEveryDevice)
{
    struct Case {
        int OutDev;
        int Export;
        double Value;
        int32_t Want;
    };
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    for (const Case& c : {Case{1, 0, 1e12, 32767}, Case{1, 0, -1e12, -32768}, Case{1, 0, 12.9, 12},
                          Case{1, 0, -12.9, -12}, Case{1, 1, 1e12, kMax}, Case{2, 0, 1e12, kMax},
                          Case{2, 0, -1e12, kMin}, Case{2, 0, 40000.5, 40000}, Case{1, 0, std::nan(""), 0}}) {
        gModes.OutDev = c.OutDev;
        gDxfExportActive = c.Export;
        EXPECT_EQ(c.Want, CadDevInt(c.Value)) << c.OutDev << " " << c.Export << " " << c.Value;
    }
    gModes.OutDev = 1;
    gDxfExportActive = 0;
}

class DxfLayersBlockTest : public ::testing::Test {
protected:
    void SetUp() override { mSaved = gDxfLayers; }
    void TearDown() override { gDxfLayers = mSaved; }

    int Write(const std::string& name)
    {
        CBinFile f;
        if (!f.Open(mDir / name, "wb"))
            return -2;
        const int r = ReadWriteDXFLayers(1, f);
        return f.Close() == 0 ? r : -1;
    }
    int Read(const std::string& name)
    {
        CBinFile f;
        if (!f.Open(mDir / name, "rb"))
            return -2;
        return ReadWriteDXFLayers(0, f);
    }
    static std::string Tagged(const std::string& bytes)
    {
        const uint32_t n = uint32_t(bytes.size());
        std::string out = "+";
        for (int i = 0; i < 4; ++i)
            out += char((n >> (8 * i)) & 0xFF);
        return out + bytes;
    }
    static std::string Field(const std::string& text) { return Tagged(text + std::string(255 - text.size(), '\0')); }

    ScratchDir mDir;
    DxfLayerTable mSaved;
};

TEST_F(DxfLayersBlockTest, TheTableRoundTripsInItsExactLayout)
{
    const DxfLayerTable table = {{"", 1},         {" blanks at both ends ", 0}, {"Stra\xDF" "e \"\xE4\xF6\"", 1},
                                 {std::string(254, 'x'), 0}, {"A;B,C", 1},       {"\xFF", 0}};
    gDxfLayers = table;
    ASSERT_EQ(0, Write("all.bin"));
    gDxfLayers = {{"other", 1}};
    ASSERT_EQ(0, Read("all.bin"));
    EXPECT_EQ(table, gDxfLayers);

    gDxfLayers = {{"WALLS", 1}, {"TEXT", 0}};
    ASSERT_EQ(0, Write("two.bin"));
    const std::string count("\x02\0\0\0", 4);
    EXPECT_EQ(Field("DXF_LAYERS") + Tagged(count) + Field("TEXT") + Tagged(std::string(1, '\0')) + Field("WALLS") +
                  Tagged("\x01"),
              ScratchDir::read(mDir / "two.bin"));
}

TEST_F(DxfLayersBlockTest, ABlockWithoutEntriesEmptiesTheTableAndABadOneChangesNothing)
{
    mDir.write("empty.bin", Field("DXF_LAYERS") + Tagged(std::string(4, '\0')));
    gDxfLayers = {{"WALLS", 0}};
    ASSERT_EQ(0, Read("empty.bin"));
    EXPECT_TRUE(gDxfLayers.empty());

    gDxfLayers = {{"WALLS", 0}};
    mDir.write("tag.bin", Field("DXF_LAYERZ") + Tagged(std::string(4, '\0')));
    EXPECT_EQ(-1, Read("tag.bin"));
    const std::string one("\x01\0\0\0", 4);
    mDir.write("short.bin", Field("DXF_LAYERS") + Tagged(one) + Field("TEXT"));
    EXPECT_EQ(-1, Read("short.bin"));
    EXPECT_EQ((DxfLayerTable{{"WALLS", 0}}), gDxfLayers);
}

TEST_F(DxfLayersBlockTest, AWriteThatFailsIsReported)
{
    for (int i = 0; i < 40; ++i)
        gDxfLayers["LAYER" + std::to_string(i)] = 1;
    FileSizeLimit limit(512);
    EXPECT_EQ(-1, Write("full.bin"));
}

} // namespace
