// The datum regions, the four shifts (against their values at reference
// points and numpy's sums) and the driver's chain of shifts between the
// systems.
#include "PYLOS/Pylos.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ShiftFn = void (*)(double, double, int, double&, double&);

TEST(PylosDatum, ShiftsAtTheirReferencePoints)
{
    struct Case {
        const char* name;
        ShiftFn shift;
        double lat, lon, dLat, dLon;
    };
    const Case cases[] = {
        {"12", PylosShift12, 51, 10, -1.74521, -0.26230}, {"23", PylosShift23, 52, 10, -2.65261, -4.13447},
        {"23", PylosShift23, 50, 8, -2.94601, -4.16837},  {"34", PylosShift34, 51, 13, 1.46746, 6.52373},
        {"14", PylosShift14, 51, 10, -2.87214, 2.25929},
    };
    for (const Case& c : cases) {
        double dLat = 0;
        double dLon = 0;
        c.shift(c.lat, c.lon, 1, dLat, dLon);
        EXPECT_NEAR(dLat, c.dLat, 1e-5) << c.name << " at " << c.lat << ", " << c.lon;
        EXPECT_NEAR(dLon, c.dLon, 1e-5) << c.name << " at " << c.lat << ", " << c.lon;
        // No region, no correction.
        c.shift(c.lat, c.lon, -1, dLat, dLon);
        EXPECT_EQ(dLat, 0.0);
        EXPECT_EQ(dLon, 0.0);
    }
}

TEST(PylosDatum, ShiftsAgreeWithNumpysSums)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    std::vector<std::pair<double, double>> points;
    for (double lat = 47.1; lat < 55; lat += 0.9)
        for (double lon = 5.2; lon < 15; lon += 1.3)
            points.emplace_back(lat, lon);
    std::vector<std::string> argv{zlxtest::kPython, ZLX_PYLOS_TEST_DIR "/shift_sums.py"};
    for (const auto& [lat, lon] : points) {
        argv.push_back(std::to_string(lat));
        argv.push_back(std::to_string(lon));
    }
    std::string out;
    ASSERT_EQ(zlxtest::RunCapture(argv, out), 0) << out;
    std::istringstream lines(out);
    const ShiftFn shifts[] = {PylosShift12, PylosShift23, PylosShift34, PylosShift14};
    for (const auto& [lat, lon] : points) {
        double expected[8];
        for (double& value : expected)
            ASSERT_TRUE(lines >> value);
        // The points as the script read them, to the digits given.
        const double la = std::stod(std::to_string(lat));
        const double lo = std::stod(std::to_string(lon));
        for (int k = 0; k < 4; ++k) {
            double dLat = 0;
            double dLon = 0;
            shifts[k](la, lo, 2, dLat, dLon);
            EXPECT_NEAR(dLat, expected[2 * k], 1e-9) << k << " at " << la << ", " << lo;
            EXPECT_NEAR(dLon, expected[2 * k + 1], 1e-9) << k << " at " << la << ", " << lo;
        }
    }
}

TEST(PylosDatum, PolynomialTermsInTheirOrder)
{
    double terms[kPylosPolyTerms];
    PylosPolyTerms(2.0, 3.0, terms);
    const double expected[kPylosPolyTerms] = {1, 2, 4, 8, 16, 3, 6, 12, 24, 9, 18, 36, 27, 54, 81};
    for (int i = 0; i < kPylosPolyTerms; ++i)
        EXPECT_EQ(terms[i], expected[i]) << i;
    const double ones[kPylosPolyTerms] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(PylosPolyValue(ones, terms, kPylosPolyTerms), 301.0);
}

TEST(PylosDatum, RegionsOfPoints)
{
    int region = 0;
    EXPECT_EQ(PylosDatumRegion(51.0, 10.0, region), 1);
    EXPECT_EQ(region, 1);
    EXPECT_EQ(PylosInRegion1Grid(47.1, 10.0), 0);
    EXPECT_EQ(PylosInRegion1Grid(47.3, 10.2), 1);
    EXPECT_EQ(PylosInRegion1Grid(47.3, 9.9), 0);
    // Longitude 4.9 gives column index -0.3, cut to column 0; row 18 (50.7)
    // sets columns 2 to 17, row 10 (49.1) 3 to 26: both outside. Region 2's
    // row 2 (50.5) sets column 0, whose index -0.1 at 9.63 E is cut to 0.
    EXPECT_EQ(PylosInRegion1Grid(50.7, 4.9), 0);
    EXPECT_EQ(PylosInRegion1Grid(50.7, 5.7), 1);
    EXPECT_EQ(PylosInRegion2Grid(50.5, 9.63), 1);
    EXPECT_EQ(PylosInRegion2Grid(50.5, 9.3), 0);
    // Region 1 is asked first; 51 N 11 E lies in region 2 alone.
    EXPECT_EQ(PylosInRegion2Grid(51.0, 10.0), 1);
    EXPECT_EQ(PylosDatumRegion(51.0, 11.0, region), 2);
    EXPECT_EQ(PylosDatumRegion(52.0, 15.0, region), 2);
    EXPECT_EQ(PylosDatumRegion(40.0, 10.0, region), -1);
    EXPECT_EQ(region, -1);
    EXPECT_EQ(PylosDatumRegion(51.0, 30.0, region), -1);
    EXPECT_EQ(PylosDatumRegion(1e300, -1e300, region), -1);
}

} // namespace
