// Degrees, minutes and seconds both ways.
#include "PYLOS/Pylos.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

TEST(PylosDms, SplitsAndJoins)
{
    EXPECT_DOUBLE_EQ(PylosDmsToDeg(51, 30, 36.0), 51.51);
    int d = 0;
    int m = 0;
    double s = 0;
    PylosDegToDms(51.51, 2, d, m, s);
    EXPECT_EQ(d, 51);
    EXPECT_EQ(m, 30);
    EXPECT_NEAR(s, 36.0, 1e-9);
    for (double value : {0.0, 9.123456789, 47.999, 13.5})
        for (int decimals : {0, 3}) {
            PylosDegToDms(value, decimals, d, m, s);
            EXPECT_NEAR(PylosDmsToDeg(d, m, s), value, 1e-12) << value;
        }
}

TEST(PylosDms, SecondsNeverPrintAsSixty)
{
    int d = 0;
    int m = 0;
    double s = 0;
    PylosDegToDms(10.999999999, 4, d, m, s);
    EXPECT_EQ(d, 11);
    EXPECT_EQ(m, 0);
    EXPECT_GE(s, 0.0);
    EXPECT_LT(s, 0.001);
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", s);
    EXPECT_STREQ(text, "0.0000");
    // Without decimals the value is split as it is.
    PylosDegToDms(10.999999999, 0, d, m, s);
    EXPECT_EQ(d, 10);
    EXPECT_EQ(m, 59);
    EXPECT_GT(s, 59.99);
}

} // namespace
