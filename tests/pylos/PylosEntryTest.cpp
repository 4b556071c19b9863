// The driver and its single-point entry points: zones handed in and back,
// the chain of datum shifts in both directions, points outside the datum
// regions, batches that do not fit, unknown systems and the trace lines.
#include "PYLOS/Pylos.h"
#include "tests/base/BaseFixture.h"
#include "tests/pylos/Cs2cs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Metres on the ground between two geographic points near 51 N.
double GroundDistance(double lon1, double lat1, double lon2, double lat2)
{
    const double dy = (lat1 - lat2) * 111200;
    const double dx = (lon1 - lon2) * 111200 * std::cos(lat1 / 57.2957795131);
    return std::hypot(dx, dy);
}

class PylosEntry : public zlxtest::BaseFixture {};

TEST_F(PylosEntry, FromLLChoosesTheZoneAndHandsItBack)
{
    double e = 0;
    double n = 0;
    int zone = 0;
    ASSERT_EQ(PylosConvertFromLL(10.0, 51.0, e, n, 1, zone, 1), 0);
    EXPECT_EQ(zone, 3);
    EXPECT_GT(e, 3000000.0);
    EXPECT_LT(e, 4000000.0);
    // The given zone is used and left alone with the flag 0.
    zone = 4;
    ASSERT_EQ(PylosConvertFromLL(10.0, 51.0, e, n, 1, zone, 0), 0);
    EXPECT_EQ(zone, 4);
    EXPECT_GT(e, 4000000.0);
    EXPECT_LT(e, 4500000.0);
    // System numbers below 1 are taken as 1.
    double e0 = 0;
    double n0 = 0;
    int zone0 = 0;
    ASSERT_EQ(PylosConvertFromLL(10.0, 51.0, e0, n0, 0, zone0, 1), 0);
    zone = 0;
    ASSERT_EQ(PylosConvertFromLL(10.0, 51.0, e, n, 1, zone, 1), 0);
    EXPECT_EQ(e0, e);
    EXPECT_EQ(n0, n);
}

TEST_F(PylosEntry, SystemThreeToItselfMakesNoDatumChange)
{
    int32_t zone = 32;
    double lon = 0;
    double lat = 0;
    ASSERT_EQ(PylosConvertToLL(570168.86, 5650300.79, 3, &zone, lon, lat), 0);
    EXPECT_NEAR(lon, 10.0, 1e-7);
    EXPECT_NEAR(lat, 51.0, 1e-7);
    EXPECT_EQ(zone, 32);
    // Far outside both datum regions, still converted: no region test.
    ASSERT_EQ(PylosConvertToLL(500000.0, 1000000.0, 3, &zone, lon, lat), 0);
    EXPECT_NEAR(lon, 9.0, 1e-9);
    // Without a zone pointer the zone of the record's last point is used.
    ASSERT_EQ(PylosConvertToLL(500000.0, 5650000.0, 3, nullptr, lon, lat), 0);
    EXPECT_NEAR(lon, 9.0, 1e-9);
    zone = 33;
    ASSERT_EQ(PylosConvertToLL(500000.0, 5650000.0, 3, &zone, lon, lat), 0);
    ASSERT_EQ(PylosConvertToLL(500000.0, 5650000.0, 3, nullptr, lon, lat), 0);
    EXPECT_NEAR(lon, 15.0, 1e-9);
}

TEST_F(PylosEntry, ToLLReadsTheZoneOfAGaussKruegerEasting)
{
    int32_t zone = 0;
    double lon = 0;
    double lat = 0;
    ASSERT_EQ(PylosConvertToLL(3500000.0, 5651981.6, 1, &zone, lon, lat), 0);
    EXPECT_EQ(zone, 3);
    // 9 degrees plus the datum change into system 3: Shift12, then Shift23
    // at the point Shift12 left.
    int32_t z = 0;
    double lon1 = 0;
    double lat1 = 0;
    ASSERT_EQ(PylosProjectInverse(z, 3500000.0, 5651981.6, 1, 3, lon1, lat1), 0);
    EXPECT_NEAR(lon1, 9.0, 1e-12);
    double dLat = 0;
    double dLon = 0;
    PylosShift12(lat1, lon1, 1, dLat, dLon);
    lat1 += dLat / 3600;
    lon1 += dLon / 3600;
    PylosShift23(lat1, lon1, 1, dLat, dLon);
    lat1 += dLat / 3600;
    lon1 += dLon / 3600;
    EXPECT_NEAR(lon, lon1, 1e-12);
    EXPECT_NEAR(lat, lat1, 1e-12);
}

TEST_F(PylosEntry, BackFromSystemThreeRunsTheSameStepsWithTheOtherSign)
{
    // 52.3 N 10.4 E lies in region 1: Shift12 first, then Shift23, both
    // subtracted on the way down.
    double e = 0;
    double n = 0;
    int zone = 0;
    ASSERT_EQ(PylosConvertFromLL(10.4, 52.3, e, n, 1, zone, 1), 0);
    double lat = 52.3;
    double lon = 10.4;
    double dLat = 0;
    double dLon = 0;
    PylosShift12(lat, lon, 1, dLat, dLon);
    lat -= dLat / 3600;
    lon -= dLon / 3600;
    PylosShift23(lat, lon, 1, dLat, dLon);
    lat -= dLat / 3600;
    lon -= dLon / 3600;
    double e1 = 0;
    double n1 = 0;
    ASSERT_EQ(PylosProjectForward(9.0, lon, lat, 1, 3, e1, n1), 0);
    EXPECT_NEAR(e, e1, 1e-6);
    EXPECT_NEAR(n, n1, 1e-6);
    EXPECT_EQ(zone, 3);
}

TEST_F(PylosEntry, RoundTripsComeBackToThePoint)
{
    // Without a change of datum to a millimetre. A change of datum and back
    // evaluates each shift at a point some metres from where the other way
    // did, which leaves a few centimetres.
    for (int system = 1; system <= 4; ++system) {
        const double tolerance = system == 3 ? 0.001 : 0.05;
        for (const auto& [lon, lat] : {std::pair{10.0, 51.0}, {13.4, 52.5}, {7.0, 50.0}, {11.5, 48.1}}) {
            double e = 0;
            double n = 0;
            int zone = 0;
            ASSERT_EQ(PylosConvertFromLL(lon, lat, e, n, system, zone, 1), 0) << system;
            int32_t z = zone;
            double lon2 = 0;
            double lat2 = 0;
            ASSERT_EQ(PylosConvertToLL(e, n, system, &z, lon2, lat2), 0) << system;
            EXPECT_EQ(z, zone);
            EXPECT_LT(GroundDistance(lon, lat, lon2, lat2), tolerance) << system << ": " << lon << " " << lat;
        }
    }
}

TEST_F(PylosEntry, GaussKruegerToSystemThreeIsCloseToPROJsDatumChange)
{
    // cs2cs with the published seven parameters of the Bessel datum of
    // Germany: the module's polynomials approximate that change of datum to
    // a few metres; a wrong sign or step would be off by about 150 m.
    ZLX_REQUIRE_ORACLE("cs2cs");
    const zlxtest::CoordPairs points{{3570188.37, 5651981.60}, {3450000.0, 5800000.0}, {3530000.0, 5370000.0}};
    const zlxtest::CoordPairs theirs = zlxtest::Cs2cs(
        {"+proj=tmerc", "+lon_0=9", "+k=1", "+x_0=3500000", "+ellps=bessel",
         "+towgs84=598.1,73.7,418.2,0.202,0.045,-2.455,6.7", "+to", "+proj=longlat", "+ellps=GRS80",
         "+towgs84=0,0,0"},
        points);
    ASSERT_EQ(theirs.size(), points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        int32_t zone = 0;
        double lon = 0;
        double lat = 0;
        ASSERT_EQ(PylosConvertToLL(points[i].first, points[i].second, 1, &zone, lon, lat), 0);
        const double off = GroundDistance(lon, lat, theirs[i].first, theirs[i].second);
        EXPECT_LT(off, 5.0) << points[i].first << " " << points[i].second;
    }
}

TEST_F(PylosEntry, EasternGaussKruegerTakesTheChainOfRegionTwo)
{
    // Around Berlin (region 2) system 1 reaches system 3 through Shift14 and
    // Shift34 subtracted; the result again lies within metres of PROJ's
    // change of the Bessel datum, and system 2 (three steps) within metres
    // of the way through system 3 and the Hayford shift back.
    ZLX_REQUIRE_ORACLE("cs2cs");
    int region = 0;
    ASSERT_EQ(PylosDatumRegion(52.5, 13.4, region), 2);
    const zlxtest::CoordPairs points{{4593000.0, 5820000.0}, {4480000.0, 5700000.0}};
    const zlxtest::CoordPairs theirs = zlxtest::Cs2cs(
        {"+proj=tmerc", "+lon_0=12", "+k=1", "+x_0=4500000", "+ellps=bessel",
         "+towgs84=598.1,73.7,418.2,0.202,0.045,-2.455,6.7", "+to", "+proj=longlat", "+ellps=GRS80",
         "+towgs84=0,0,0"},
        points);
    ASSERT_EQ(theirs.size(), points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        int32_t zone = 0;
        double lon = 0;
        double lat = 0;
        ASSERT_EQ(PylosConvertToLL(points[i].first, points[i].second, 1, &zone, lon, lat), 0);
        EXPECT_EQ(zone, 4);
        ASSERT_EQ(PylosDatumRegion(lat, lon, region), 2) << i;
        EXPECT_LT(GroundDistance(lon, lat, theirs[i].first, theirs[i].second), 5.0) << i;
        // Into system 2 directly, and through system 3 then Shift23 back.
        gPylosIn.easting[0] = points[i].first;
        gPylosIn.northing[0] = points[i].second;
        ASSERT_EQ(PylosTransformPoints("E", 1, "G", 2, 3, 1, 0, 0), 0);
        double dLat = 0;
        double dLon = 0;
        PylosShift23(lat, lon, 2, dLat, dLon);
        EXPECT_LT(GroundDistance(gPylosOut.longitude[0], gPylosOut.latitude[0], lon - dLon / 3600,
                                 lat - dLat / 3600),
                  0.5)
            << i;
    }
}

TEST_F(PylosEntry, PointOutsideTheRegionsEndsTheBatch)
{
    // Three points between systems 2 and 3; the second lies in neither
    // region: the first is converted, the second and third stay as they were.
    const double lats[] = {51.0, 40.0, 52.0};
    for (int i = 0; i < 3; ++i) {
        gPylosIn.latitude[i] = lats[i];
        gPylosIn.longitude[i] = 10.0;
        gPylosIn.third[i] = 100 + i;
        gPylosOut.latitude[i] = gPylosOut.longitude[i] = -999;
        gPylosOut.third[i] = -1;
    }
    EXPECT_EQ(PylosTransformPoints("G", 2, "G ", 3, 3, 3, 0, 0), -1);
    EXPECT_NE(gPylosOut.latitude[0], -999);
    EXPECT_EQ(gPylosOut.third[0], 100);
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(gPylosOut.latitude[i], -999) << i;
        EXPECT_EQ(gPylosOut.longitude[i], -999) << i;
        EXPECT_EQ(gPylosOut.third[i], -1) << i;
    }
}

TEST_F(PylosEntry, GaussKruegerEndsConvertOutsideTheRegionsAsRegionOne)
{
    // 40 N lies in no region; into system 1 it converts with region 1's
    // chain (Shift23 subtracted, then Shift12).
    double e = 0;
    double n = 0;
    int zone = 0;
    ASSERT_EQ(PylosConvertFromLL(10.0, 40.0, e, n, 1, zone, 1), 0);
    int32_t z = 0;
    double lon = 0;
    double lat = 0;
    ASSERT_EQ(PylosConvertToLL(e, n, 1, &z, lon, lat), 0);
    EXPECT_LT(GroundDistance(lon, lat, 10.0, 40.0), 0.05);
    // Into system 2 there is no such fallback.
    EXPECT_EQ(PylosConvertFromLL(10.0, 40.0, e, n, 2, zone, 1), -1);
}

TEST_F(PylosEntry, BatchLargerThanTheRecordIsRefused)
{
    gPylosOut.easting[0] = -5;
    EXPECT_EQ(PylosTransformPoints("G", 3, "E", 3, 3, kPylosMaxPoints + 1, 1, 0), -1);
    EXPECT_EQ(PylosTransformPoints("G", 3, "E", 3, 3, -1, 1, 0), -1);
    EXPECT_EQ(gPylosOut.easting[0], -5);
    // The whole record converts.
    for (int i = 0; i < kPylosMaxPoints; ++i) {
        gPylosIn.latitude[i] = 50 + i * 0.01;
        gPylosIn.longitude[i] = 9.0;
    }
    ASSERT_EQ(PylosTransformPoints("G", 3, "E", 3, 3, kPylosMaxPoints, 1, 0), 0);
    EXPECT_NEAR(gPylosOut.easting[kPylosMaxPoints - 1], 500000.0, 1e-6);
    EXPECT_EQ(gPylosOut.zone[kPylosMaxPoints - 1], 32);
}

TEST_F(PylosEntry, UnknownSystemIsAFatalReportAndNoResult)
{
    OpenTraceFile();
    testing::internal::CaptureStdout();
    double e = -7;
    double n = -7;
    int zone = 0;
    const int result = PylosConvertFromLL(10.0, 51.0, e, n, 5, zone, 1);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, -1);
    EXPECT_NE(out.find(" FATALER FEHLER IN *TRGU* -> stop\n \n"), std::string::npos) << out;
    const std::string trace = TraceText();
    EXPECT_NE(trace.find("ZOLVEX-Calculation Failed (exit Called)!"), std::string::npos) << trace;
    EXPECT_NE(trace.find("TRGU"), std::string::npos);
}

TEST_F(PylosEntry, EntryPointsTraceTheirPoints)
{
    gTraceLevel = 1;
    OpenTraceFile();
    double e = 0;
    double n = 0;
    int zone = 0;
    ASSERT_EQ(PylosConvertFromLL(10.0, 51.0, e, n, 3, zone, 1), 0);
    int32_t z = 32;
    double lon = 0;
    double lat = 0;
    ASSERT_EQ(PylosConvertToLL(e, n, 3, &z, lon, lat), 0);
    const std::string trace = TraceText();
    char line[160];
    std::snprintf(line, sizeof line, "PylosConvertFromLL xin , yin  = %14.4f, %14.4f, Zone = %d\n", 10.0, 51.0, 0);
    EXPECT_NE(trace.find(line), std::string::npos) << trace;
    std::snprintf(line, sizeof line, "PylosConvertFromLL xout, yout = %14.4f, %14.4f, Zone = %d\n", e, n, 32);
    EXPECT_NE(trace.find(line), std::string::npos) << trace;
    std::snprintf(line, sizeof line, "   xin , yin  = %14.4f, %14.4f, Zone = %d\n", e, n, 32);
    EXPECT_NE(trace.find(line), std::string::npos) << trace;
    std::snprintf(line, sizeof line, "PylosConvertToLL xout, yout = %14.4f, %14.4f, Zone = %d\n", lon, lat, 32);
    EXPECT_NE(trace.find(line), std::string::npos) << trace;
}

} // namespace
