// Zones, central meridians and the transverse Mercator projection of the
// four systems, against PROJ's cs2cs on the same ellipsoids.
#include "PYLOS/Pylos.h"
#include "tests/pylos/Cs2cs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace {

using zlxtest::CoordPairs;

TEST(PylosProjection, ReferencePointsOfSystems1And3)
{
    struct Case {
        int system;
        double easting, northing;
    };
    for (const Case& c : {Case{1, 3570188.37, 5651981.60}, Case{3, 570168.86, 5650300.79}}) {
        double e = 0;
        double n = 0;
        ASSERT_EQ(PylosProjectForward(9.0, 10.0, 51.0, c.system, 3, e, n), 0);
        EXPECT_NEAR(e, c.easting, 0.01) << c.system;
        EXPECT_NEAR(n, c.northing, 0.01) << c.system;
        int32_t zone = 32;
        double lon = 0;
        double lat = 0;
        ASSERT_EQ(PylosProjectInverse(zone, e, n, c.system, 3, lon, lat), 0);
        EXPECT_NEAR(lon, 10.0, 1e-9) << c.system;
        EXPECT_NEAR(lat, 51.0, 1e-9) << c.system;
        if (c.system == 1) {
            EXPECT_EQ(zone, 3); // read from the easting's prefix
        }
    }
}

TEST(PylosProjection, ZonesAndCentralMeridians)
{
    struct Case {
        int computeZone, zone, system, zoneWidth;
        double longitude;
        int32_t outZone;
        double meridian;
    };
    const Case cases[] = {
        {1, 0, 1, 3, 10.0, 3, 9.0},     // trunc(11.5 / 3)
        {1, 0, 1, 3, 10.6, 4, 12.0},
        {1, 0, 2, 3, 10.0, 32, 9.0},
        {1, 0, 3, 3, 12.1, 33, 15.0},
        {1, 0, 3, 3, -3.0, 30, -3.0},   // trunc(30.5)
        {1, 0, 4, 3, 13.0, 4, 12.0},
        {1, 0, 4, 6, 13.0, 3, 15.0},    // 6-degree zones: 6n - 3
        {0, 5, 1, 3, 10.0, 5, 15.0},    // the given zone
        {0, 33, 3, 3, 0.0, 33, 15.0},
        {0, 2, 4, 6, 0.0, 2, 9.0},
    };
    for (const Case& c : cases) {
        int32_t zone = -1;
        EXPECT_DOUBLE_EQ(PylosCentralMeridian(c.computeZone, c.zone, c.system, c.zoneWidth, c.longitude, zone),
                         c.meridian)
            << c.system << " " << c.longitude;
        EXPECT_EQ(zone, c.outZone) << c.system << " " << c.longitude;
    }
}

TEST(PylosProjection, CentralMeridianGivesTheFalseEasting)
{
    struct Case {
        int system, zoneWidth;
        double meridian, easting;
    };
    for (const Case& c : {Case{1, 3, 9.0, 3500000.0}, Case{4, 3, 12.0, 4500000.0}, Case{4, 6, 15.0, 3500000.0},
                          Case{2, 3, 9.0, 500000.0}, Case{3, 3, 15.0, 500000.0}}) {
        double e = 0;
        double n = 0;
        ASSERT_EQ(PylosProjectForward(c.meridian, c.meridian, 52.0, c.system, c.zoneWidth, e, n), 0);
        EXPECT_NEAR(e, c.easting, 1e-6) << c.system;
        EXPECT_GT(n, 5700000.0);
    }
}

TEST(PylosProjection, MeridianArcAndFootpointAreInverse)
{
    for (int system = 1; system <= 4; ++system) {
        EXPECT_NEAR(PylosMeridianArc(0.0, system), 0.0, 1e-9);
        for (double lat : {0.5, 30.0, 47.0, 51.0, 55.0, 70.0}) {
            // The footpoint takes the scaled northing.
            const double k0 = system == 2 || system == 3 ? 0.9996 : 1.0;
            EXPECT_NEAR(PylosFootpointLatitude(k0 * PylosMeridianArc(lat, system), system), lat, 1e-9)
                << system << " " << lat;
        }
    }
}

struct SystemProj {
    int system;
    const char* ellps;
};

// The PROJ definition of a zone of a system, with the module's false
// easting (zone prefix included for Gauss-Krueger).
std::vector<std::string> ProjOfZone(const SystemProj& s, int zone, double meridian)
{
    if (s.system == 2 || s.system == 3)
        return {"+proj=utm", "+zone=" + std::to_string(zone), std::string("+ellps=") + s.ellps};
    char lon[32];
    char x0[32];
    std::snprintf(lon, sizeof lon, "+lon_0=%.1f", meridian);
    std::snprintf(x0, sizeof x0, "+x_0=%d", zone * 1000000 + 500000);
    return {"+proj=tmerc", lon, "+k=1", x0, std::string("+ellps=") + s.ellps};
}

// 200 points over the region of the datum shifts, 47 to 55 N, 5.6 to 15 E.
CoordPairs RegionPoints()
{
    CoordPairs points;
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 10; ++j)
            points.emplace_back(5.6 + j * 0.97 + i * 0.013, 47.0 + i * 0.42 + j * 0.007);
    return points;
}

TEST(PylosProjection, TwoHundredPointsBothWaysAgreeWithCs2cs)
{
    ZLX_REQUIRE_ORACLE("cs2cs");
    const CoordPairs points = RegionPoints();
    ASSERT_EQ(points.size(), 200u);
    for (const SystemProj& s : {SystemProj{1, "bessel"}, SystemProj{2, "intl"}, SystemProj{3, "GRS80"},
                                SystemProj{4, "krass"}}) {
        // Points grouped by the zone they fall into, one cs2cs run a zone.
        std::map<int, CoordPairs> byZone;
        std::map<int, double> meridians;
        for (const auto& [lon, lat] : points) {
            int32_t zone = 0;
            const double meridian = PylosCentralMeridian(1, 0, s.system, 3, lon, zone);
            meridians[zone] = meridian;
            byZone[zone].emplace_back(lon, lat);
        }
        for (const auto& [zone, zonePoints] : byZone) {
            const std::vector<std::string> proj = ProjOfZone(s, zone, meridians[zone]);
            std::vector<std::string> forward{"+proj=longlat", std::string("+ellps=") + s.ellps, "+to"};
            forward.insert(forward.end(), proj.begin(), proj.end());
            const CoordPairs theirs = zlxtest::Cs2cs(forward, zonePoints);
            ASSERT_EQ(theirs.size(), zonePoints.size()) << s.system << " zone " << zone;

            std::vector<std::string> inverse = proj;
            inverse.insert(inverse.end(), {"+to", "+proj=longlat", std::string("+ellps=") + s.ellps});
            const CoordPairs back = zlxtest::Cs2cs(inverse, theirs);
            ASSERT_EQ(back.size(), theirs.size());
            for (size_t i = 0; i < zonePoints.size(); ++i) {
                const auto [lon, lat] = zonePoints[i];
                double e = 0;
                double n = 0;
                ASSERT_EQ(PylosProjectForward(meridians[zone], lon, lat, s.system, 3, e, n), 0);
                EXPECT_NEAR(e, theirs[i].first, 0.001) << s.system << ": " << lon << " " << lat;
                EXPECT_NEAR(n, theirs[i].second, 0.001) << s.system << ": " << lon << " " << lat;

                int32_t z = zone;
                double myLon = 0;
                double myLat = 0;
                ASSERT_EQ(PylosProjectInverse(z, theirs[i].first, theirs[i].second, s.system, 3, myLon, myLat), 0);
                EXPECT_EQ(z, zone);
                // Within a millimetre on the ground.
                EXPECT_NEAR((myLat - back[i].second) * 111000, 0.0, 0.001) << s.system << ": " << lon << " " << lat;
                EXPECT_NEAR((myLon - back[i].first) * 111000 * std::cos(lat / 57.3), 0.0, 0.001)
                    << s.system << ": " << lon << " " << lat;
            }
        }
    }
}

} // namespace
