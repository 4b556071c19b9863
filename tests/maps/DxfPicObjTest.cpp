// Vector pictures over a real network with a picture table: loading the
// drawing (an obsolete "._XF" file beside a DXF file goes), a record
// without placement placed at the drawing's extents and written back
// (not in a read-only network), and the rectangle an unmoved picture
// reports (the exact extents) against a moved one's.
#include "tests/elements/ElementsFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/elemdlg/PictureLayers.h"
#include "SOURCE/maps/DxfPicObj.h"
#include "SOURCE/maps/PicOptions.h"
#include "SOURCE/objects/TypedArrays.h"
#include "tests/maps/CadSample.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

using namespace zlxtest;
namespace fs = std::filesystem;

constexpr const char* kPicFields = "PATH C(200); KEEPRATIO N(2,0); ASPRATIO N(10,4); KBNEEDED N(10,0); "
                                   "NEEDRAMKB N(10,0); ROTANGLE N(8,3); X1 N(12,3); Y1 N(12,3); X2 N(12,3); "
                                   "Y2 N(12,3); SOURCEX1 N(16,6); SOURCEY1 N(16,6); SOURCEX2 N(16,6); "
                                   "SOURCEY2 N(16,6)";

using cadtest::kExt;

std::string Num(double v)
{
    std::ostringstream s;
    s << v;
    return s.str();
}

// A picture row: the path, the corners and the stored extents.
std::string PicRow(const std::string& path, const double* corners, const double* source)
{
    std::string row = "('" + path + "', 0, 1.0, 0, 0, 0.0";
    for (int i = 0; i < 4; ++i)
        row += ", " + Num(corners[i]);
    for (int i = 0; i < 4; ++i)
        row += ", " + Num(source[i]);
    return row + ")";
}

class DxfPicObjTest : public ElementsFixture {
protected:
    void SetUp() override
    {
        ElementsFixture::SetUp();
        mSavedLayers = gDxfLayers;
        mSavedOptions = gPicMngrOptions;
        gPicMngrOptions.PictsGreyOnWhite = 0;
        mPics = mScratch.path() / "Zeichnungen";
        fs::create_directories(mPics);
    }
    void TearDown() override
    {
        gDxfLayers = mSavedLayers;
        gPicMngrOptions = mSavedOptions;
        ElementsFixture::TearDown();
    }

    // The sample drawing at mPics/name, written by python3-ezdxf.
    std::string Sample(const char* name)
    {
        const std::string path = (mPics / name).string();
        std::string out;
        EXPECT_EQ(0, cadtest::RunOracle("write", path, out)) << out;
        return path;
    }

    // Opens TEST (lengths in metres) with the picture rows.
    void OpenWithPictures(const std::vector<std::string>& rows, int readOnly = 0)
    {
        WriteDbfTables(mDir, {{"TEST.ZLX", "NETZNAME C(20)", {"('Fixture',)"}},
                              {"GTEST.DBF", "MEDI C(1); OPTNMETER L", {"('W', True)"}},
                              {"KTEST.DBF", kNodeFields, {NodeRow("K1", 0, 0)}},
                              {"STEST.DBF", "ANFNAM C(20); ENDNAM C(20); TYP C(10)", {}},
                              {"XTEST.PIC", kPicFields, rows}});
        ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, readOnly));
    }

    CPicCoreObj* Pic(int n) { return dynamic_cast<CPicCoreObj*>(mNetz->Obj(PICMNGR)->GetObj(n)); }
    CDxfPicObj* Vector(int n) { return dynamic_cast<CDxfPicObj*>(Pic(n)->Child()); }

    // The numeric columns of a record of the picture table (python3-dbfread).
    std::vector<double> Stored(int rec)
    {
        std::string out;
        EXPECT_EQ(0, RunCapture({kPython, "-c",
                                 "import sys, dbfread\n"
                                 "r = list(dbfread.DBF(sys.argv[1]))[int(sys.argv[2])]\n"
                                 "print(*[r[k] for k in ('X1', 'Y1', 'X2', 'Y2', 'SOURCEX1', 'SOURCEY1', "
                                 "'SOURCEX2', 'SOURCEY2')])",
                                 (mDir / "XTEST.PIC").string(), std::to_string(rec)},
                                out))
            << out;
        std::istringstream in(out);
        std::vector<double> values;
        for (double v; in >> v;)
            values.push_back(v);
        return values;
    }

    std::string Trace()
    {
        std::fflush(gTraceFile);
        return TraceText();
    }

    DxfLayerTable mSavedLayers;
    PicMngrOptions mSavedOptions;
    fs::path mPics;
};

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1))
        ++n;
    return n;
}

constexpr double kPlaced[4] = {100, 100, 300, 200};
constexpr double kNone[4] = {0, 0, 0, 0};

TEST_F(DxfPicObjTest, LoadingADxfDrawingRemovesTheObsoleteXfFileBesideIt)
{
    DXF_REQUIRE_EZDXF();
    const std::string dxf = Sample("site.dxf");
    const std::string dwg = Sample("site.dwg");
    const fs::path xf = mPics / "site._XF";
    mScratch.write("Zeichnungen/site._XF", "old");
    OpenWithPictures({PicRow(dwg, kPlaced, kNone), PicRow(dxf, kPlaced, kNone)});
    ASSERT_EQ(1030, Pic(1)->Typ());

    // A DWG drawing cannot be read here; the file beside it stays.
    EXPECT_EQ(-1, Pic(1)->ReadPicture());
    EXPECT_EQ(0, Pic(1)->IsLoaded());
    EXPECT_NE(std::string::npos, Trace().find("ERROR in \"site.dwg\""));
    EXPECT_TRUE(fs::exists(xf));
    // The failed drawing is not tried again by later load runs: the user
    // sees its box once.
    EXPECT_EQ(1, Pic(1)->mLoadFailed);
    auto* pictures = dynamic_cast<CPicArr*>(mNetz->Obj(PICMNGR));
    ASSERT_NE(pictures, nullptr);
    const size_t told = Count(Trace(), "ERROR in \"site.dwg\"");
    (void)pictures->ReadPict(1, nullptr);
    (void)pictures->ReadPict(1, nullptr);
    EXPECT_EQ(told, Count(Trace(), "ERROR in \"site.dwg\""));

    ASSERT_EQ(0, Pic(2)->ReadPicture());
    EXPECT_EQ(1, Pic(2)->IsLoaded());
    EXPECT_FALSE(fs::exists(xf));
    EXPECT_NE(std::string::npos, Trace().find("Trying to remove obsolet File: " + xf.string()));
    EXPECT_EQ(int32_t(fs::file_size(dxf) / 1024), Pic(2)->mKbNeeded);
    Pic(2)->FreePicture();
    EXPECT_EQ(0, Pic(2)->IsLoaded());
}

TEST_F(DxfPicObjTest, ARecordWithoutPlacementIsPlacedAtTheDrawingsExtentsAndWrittenBack)
{
    DXF_REQUIRE_EZDXF();
    const std::string dxf = Sample("site.dxf");
    OpenWithPictures({PicRow(dxf, kNone, kNone)});
    CDxfPicObj* pic = Vector(1);
    ASSERT_NE(nullptr, pic);
    EXPECT_EQ(1, pic->IsLoaded());
    EXPECT_EQ(kExt[0], pic->mSourceX1);
    EXPECT_EQ(kExt[1], pic->mSourceY1);
    EXPECT_EQ(kExt[2], pic->mSourceX2);
    EXPECT_EQ(kExt[3], pic->mSourceY2);
    const std::vector<double> stored = Stored(0);
    ASSERT_EQ(8u, stored.size()) << Trace();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(kExt[i], stored[size_t(i)], 1e-3) << i;
        EXPECT_EQ(kExt[i], stored[size_t(4 + i)]) << i;
    }
}

TEST_F(DxfPicObjTest, AReadOnlyNetworkPlacesThePictureButWritesNothing)
{
    DXF_REQUIRE_EZDXF();
    const std::string dxf = Sample("site.dxf");
    OpenWithPictures({PicRow(dxf, kNone, kNone)}, 1);
    CDxfPicObj* pic = Vector(1);
    ASSERT_NE(nullptr, pic);
    EXPECT_EQ(1, pic->IsLoaded());
    EXPECT_EQ(kExt[2], pic->mSourceX2);
    EXPECT_EQ((std::vector<double>{0, 0, 0, 0, 0, 0, 0, 0}), Stored(0));
}

TEST_F(DxfPicObjTest, AnUnmovedPictureReportsTheExactExtentsAndAMovedOneItsOwnRectangle)
{
    DXF_REQUIRE_EZDXF();
    const std::string dxf = Sample("site.dxf");
    // Stored corners rounded to a tenth; a second picture moved by 50.
    const double rounded[4] = {989.9, 1990.1, 1122.1, 2063.9};
    const double moved[4] = {1040, 2040, 1172, 2114};
    OpenWithPictures({PicRow(dxf, rounded, kExt), PicRow(dxf, moved, kExt)});
    ASSERT_EQ(0, Pic(1)->ReadPicture());
    ASSERT_EQ(0, Pic(2)->ReadPicture());

    CWRect exact(World);
    exact.Set(kExt[0], kExt[1], kExt[2], kExt[3], World);
    exact.Convert(GSS, gApplWin.GSSyMax);
    float r[4];
    Pic(1)->CalcRect(r);
    EXPECT_FLOAT_EQ(float(exact.x1), r[0]);
    EXPECT_FLOAT_EQ(float(exact.y1), r[1]);
    EXPECT_FLOAT_EQ(float(exact.x2), r[2]);
    EXPECT_FLOAT_EQ(float(exact.y2), r[3]);

    CWRect own(World);
    own.Set(moved[0], moved[1], moved[2], moved[3], World);
    own.Convert(GSS, gApplWin.GSSyMax);
    Pic(2)->CalcRect(r);
    EXPECT_NEAR(own.x1, r[0], 1e-3 * std::abs(own.x1) + 1e-3);
    EXPECT_NEAR(own.x2, r[2], 1e-3 * std::abs(own.x2) + 1e-3);
    EXPECT_GT(std::abs(double(r[0]) - exact.x1), 1.0);
}

TEST_F(DxfPicObjTest, TheLayerDialogCountsTheLayersOfTheLoadedDrawingsThroughTheLayerTable)
{
    DXF_REQUIRE_EZDXF();
    const std::string dxf = Sample("site.dxf");
    OpenWithPictures({PicRow(dxf, kPlaced, kNone)});
    gDxfLayers = {{"OTHER", 0}};
    int32_t total = 0;
    int32_t hidden = 0;
    CountPictureLayers(&total, &hidden);
    EXPECT_EQ(1, total) << "a picture not loaded offers no layers";
    ASSERT_EQ(0, Pic(1)->ReadPicture());
    CountPictureLayers(&total, &hidden);
    EXPECT_EQ(6, total);  // 0, Defpoints, HIDDEN, OTHER, TEXTS, WALLS
    EXPECT_EQ(2, hidden); // HIDDEN as the drawing has it, OTHER as the table had it
    gDxfLayers["WALLS"] = 0;
    ASSERT_EQ(0, Pic(1)->ApplyLayers(gDxfLayers));
    CountPictureLayers(&total, &hidden);
    EXPECT_EQ(3, hidden);
    EXPECT_EQ(0, gDxfLayers["WALLS"]);
}

TEST_F(DxfPicObjTest, SnappingTakesThePointOfTheLoadedDrawingNearestToTheMouse)
{
    DXF_REQUIRE_EZDXF();
    const std::string dxf = Sample("site.dxf");
    OpenWithPictures({PicRow(dxf, kExt, kExt)});
    ASSERT_EQ(0, Pic(1)->ReadPicture());
    // Beside the middle (1050, 2025) of the wall line y = 2000 + (x - 1000) / 2.
    CWorldPoint point;
    point.SetWorld(1050.2, 2025.1);
    ASSERT_EQ(1, mNetz->SnapToPicture(point));
    EXPECT_NEAR(2000 + (point.WorldX() - 1000) / 2, point.WorldY(), 1e-3);
    EXPECT_NEAR(1050, point.WorldX(), 1.0);
    Pic(1)->FreePicture();
    CWorldPoint away;
    away.SetWorld(1050.2, 2025.1);
    EXPECT_EQ(0, mNetz->SnapToPicture(away)) << "a drawing not loaded offers no point";
}

} // namespace
