// The map coordinate system and the geographic network over a real
// network: the latitude stretch, the scale, the default extent, the
// latitude lines, the conversion into UTM coordinates with its zones and
// questions, and the check of COORDSYS when the parameters are read.
#include "tests/elements/ElementsFixture.h"

#include "PYLOS/Pylos.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/maps/GeoNetwork.h"
#include "SOURCE/maps/OnlineMap.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class GeoNetworkTest : public ElementsFixture {
protected:
    void SetUp() override
    {
        ElementsFixture::SetUp();
        mView = gWorldView;
        mArea = gCurViewArea;
        mUse = gApplWin.UseRect;
        gWorldView.Scalx = gWorldView.Scaly = 1;
        gWorldView.AxisxOff = gWorldView.AxisyOff = 0;
        gWorldView.Cos = 1;
        gWorldView.Sin = 0;
        gApplWin.UseRect.Set(0, 0, 1000, 1000, GSS);
    }
    void TearDown() override
    {
        gGeoNetwork = 0;
        gWebOptions.useWebMaps = 0;
        gWorldView = mView;
        gCurViewArea = mArea;
        gApplWin.UseRect = mUse;
        ElementsFixture::TearDown();
    }

    // The visible part of the view, in thousandths of a degree.
    static void ShowWorld(double x1, double y1, double x2, double y2)
    {
        gCurViewArea = {x1, y1, x2 - x1, y2 - y1};
    }

    // A network with the columns of the map coordinate system.
    void OpenMapNet(int coordSys, int zone, const std::vector<std::string>& nodes)
    {
        zlxtest::WriteDbfTables(
            mDir, {{"TEST.ZLX", "NETZNAME C(20)", {"('Fixture',)"}},
                   {"GTEST.DBF", "MEDI C(1); OPTNMETER L; COORDSYS N(4,0); UTMZONE N(4,0)",
                    {"('W', True, " + std::to_string(coordSys) + ", " + std::to_string(zone) + ")"}},
                   {"KTEST.DBF", kNodeFields, nodes},
                   {"STEST.DBF", "ANFNAM C(20); ENDNAM C(20); TYP C(10)", {}}});
        ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
    }

    std::string Trace() const
    {
        std::fflush(gTraceFile);
        return TraceText();
    }

    CViewTransform mView;
    CViewArea mArea;
    CWRect mUse{GSS};
};

TEST_F(GeoNetworkTest, LatitudeStretchOverTheVisibleBand)
{
    ShowWorld(6000, 50000, 14000, 55000);
    EXPECT_DOUBLE_EQ(StretchLatitude(50, 0), 50);
    EXPECT_DOUBLE_EQ(StretchLatitude(55, 0), 55);
    EXPECT_NEAR(StretchLatitude(52.5, 0), 52.44375, 1e-12);
    EXPECT_NEAR(StretchLatitude(52.5, 1), 52.55625, 1e-12);
    // Within one degree, and south of the equator, nothing moves.
    ShowWorld(6000, 50100, 14000, 50900);
    EXPECT_EQ(StretchLatitude(50.5, 0), 50.5);
    ShowWorld(6000, -10000, 14000, -5000);
    EXPECT_EQ(StretchLatitude(-7.5, 1), -7.5);
}

TEST_F(GeoNetworkTest, ScaleOfAGeographicView)
{
    gSize.PixPerMm = 3.7f;
    gWorldView.Scaly = double(gSize.PixPerMm) * 111 / 1000;
    EXPECT_NEAR(GeoViewScale(), 1000000, 1e-3);
    gWorldView.Scaly = 0;
    EXPECT_EQ(GeoViewScale(), 0);
}

TEST_F(GeoNetworkTest, MapCoordinateSystemOfTheNetwork)
{
    OpenMapNet(3, 33, {NodeRow("K1", 570000, 5650000)});
    gMapZone = 0;
    EXPECT_EQ(GetMapCoordSys(), 3);
    EXPECT_EQ(gMapZone, 33);
    gGeoNetwork = 1;
    EXPECT_EQ(GetMapCoordSys(), 3);
    gGeoNetwork = 0;
    mNetz->GenData()->COORDSYS = 1;
    gMapZone = 0;
    EXPECT_EQ(GetMapCoordSys(), 1);
    EXPECT_EQ(gMapZone, 0);
    // COORDSYS 0 converts as system 1.
    mNetz->GenData()->COORDSYS = 0;
    double e0 = 0, n0 = 0, e1 = 0, n1 = 0;
    int z0 = 0, z1 = 0;
    ASSERT_EQ(PylosConvertFromLL(10.0, 51.0, e0, n0, GetMapCoordSys(), z0, 1), 0);
    ASSERT_EQ(PylosConvertFromLL(10.0, 51.0, e1, n1, 1, z1, 1), 0);
    EXPECT_EQ(e0, e1);
    EXPECT_EQ(n0, n1);
    EXPECT_EQ(z0, 3);
}

TEST_F(GeoNetworkTest, NetworkWithoutPositionsOverTheMapsIsGeographic)
{
    OpenMapNet(0, 0, {});
    EXPECT_EQ(gGeoNetwork, 0);
    gWebOptions.useWebMaps = 1;
    mNetz->GetExtrem();
    EXPECT_EQ(gGeoNetwork, 1);
    const CWRect& border = mNetz->Data()->Border;
    EXPECT_EQ(border.GetType(), GSS);
    EXPECT_NEAR(border.x1, 6100, 1e-6);
    EXPECT_NEAR(border.y1, 47430, 1e-6);
    EXPECT_NEAR(border.x2, 14830, 1e-6);
    EXPECT_NEAR(border.y2, 54900, 1e-6);
    // Opening a network ends it; one with a node is not geographic.
    mNetz->CloseNetwork();
    OpenMapNet(0, 0, {NodeRow("K1", 570000, 5650000)});
    EXPECT_EQ(gGeoNetwork, 0);
    // Without online maps an empty network is not geographic either.
    mNetz->CloseNetwork();
    gWebOptions.useWebMaps = 0;
    OpenMapNet(0, 0, {});
    EXPECT_EQ(gGeoNetwork, 0);
}

TEST_F(GeoNetworkTest, ViewAcrossTwelveDegreesEastIsNotConverted)
{
    OpenMapNet(0, 0, {});
    OpenTraceFile();
    gGeoNetwork = 1;
    ShowWorld(11000, 50000, 13000, 52000);
    EXPECT_EQ(ConvertGeoNetwork(), -1);
    EXPECT_EQ(gGeoNetwork, 1);
    EXPECT_EQ(mNetz->GenData()->COORDSYS, 0);
    const std::string trace = Trace();
    EXPECT_NE(trace.find("(32 und 33)"), std::string::npos) << trace;
}

TEST_F(GeoNetworkTest, ConvertedNetworkKeepsItsZoneOnDisk)
{
    OpenMapNet(0, 0, {});
    OpenTraceFile();
    gGeoNetwork = 1;
    ShowWorld(8000, 50000, 11000, 52000);
    // Batch mode answers the question 3618 with OK.
    ASSERT_EQ(ConvertGeoNetwork(), 0);
    EXPECT_EQ(gGeoNetwork, 0);
    EXPECT_NE(Trace().find("Zone 32"), std::string::npos);
    // The view now shows the projected corners.
    double x = 0;
    double y = 0;
    DevToWorld(gApplWin.UseRect.x1, gApplWin.UseRect.y1, &x, &y, 0);
    double e = 0, n = 0;
    int zone = 32;
    ASSERT_EQ(PylosConvertFromLL(8.0, 50.0, e, n, 3, zone, 0), 0);
    EXPECT_NEAR(x, e, 1.0);
    EXPECT_NEAR(y, n, 1.0);
    mNetz->CloseNetwork();
    ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
    EXPECT_EQ(mNetz->GenData()->COORDSYS, 3);
    EXPECT_EQ(mNetz->GenData()->UTMZONE, 32);
}

TEST_F(GeoNetworkTest, CoordinateSystemAboveFourIsReportedAndReadAsNone)
{
    OpenTraceFile();
    OpenMapNet(7, 0, {NodeRow("K1", 3570000, 5650000)});
    EXPECT_EQ(mNetz->GenData()->COORDSYS, 0);
    EXPECT_NE(Trace().find("Koordinatensystem 7"), std::string::npos);
    // It converts as system 1 and never reaches the projection's fatal path.
    testing::internal::CaptureStdout();
    int32_t zone = 0;
    double lon = 0;
    double lat = 0;
    EXPECT_EQ(PylosConvertToLL(3570000, 5650000, GetMapCoordSys(), &zone, lon, lat), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("FATALER"), std::string::npos);
    EXPECT_EQ(zone, 3);
}

TEST_F(GeoNetworkTest, OneLabelledLinePerDegreeInsideTheView)
{
    gGeoNetwork = 1;
    ShowWorld(6000, 50500, 14000, 53500);
    (void)TakeDrawRecord();
    DrawLatitudeLines();
    // 50 lies below the view; 51, 52 and 53 at their stretched latitudes
    // (band 50 to 53: 50.984, 51.980, 53), each labelled at its left end;
    // the pen returns to the drawing colour.
    const std::vector<std::string> expected{
        "HcDevSetPenWidth 1",
        "SetAllDrawColors 1 9",
        "HcDevDrawPolyline 2 (6000,50984) (14000,50984)",
        "DrwTxDrawPlotText 6000 50984 51",
        "HcDevDrawPolyline 2 (6000,51980) (14000,51980)",
        "DrwTxDrawPlotText 6000 51980 52",
        "HcDevDrawPolyline 2 (6000,53000) (14000,53000)",
        "DrwTxDrawPlotText 6000 53000 53",
        "SetAllDrawColors 1 0",
    };
    EXPECT_EQ(TakeDrawRecord(), expected);
}

} // namespace
