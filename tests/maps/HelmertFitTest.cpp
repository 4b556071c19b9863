// The Helmert fit over identical points: exact fits, the report with its
// mean errors, degenerate point sets, and least squares over noisy pairs
// checked against numpy's lstsq.
#include "tests/base/BaseFixture.h"
#include "tests/support/Oracle.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/objects/HelmPointList.h"
#include "SOURCE/objects/WorldView.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct HelmPair {
    double xs, ys, xt, yt;
};

class HelmertFitTest : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        OpenTraceFile();
        mSavedLevel = gTraceLevel;
        gTraceLevel = 1;
        mSavedView = gWorldView;
        gWorldView = CViewTransform{1, 1, 0, 0, 1, 0};
    }
    void TearDown() override
    {
        gWorldView = mSavedView;
        gTraceLevel = mSavedLevel;
        BaseFixture::TearDown();
    }
    static CWorldPoint At(double x, double y)
    {
        CWorldPoint p;
        p.SetWorld(x, y);
        return p;
    }
    static void Add(CHelmPointList& list, const std::vector<HelmPair>& pairs)
    {
        for (const HelmPair& p : pairs)
            ASSERT_EQ(list.AddHelmPair(At(p.xs, p.ys), At(p.xt, p.yt)), 0);
    }
    CViewTransform mSavedView;
    int mSavedLevel = 0;
};

TEST_F(HelmertFitTest, ThreePointsTurnedAQuarterAndShifted)
{
    CHelmPointList list;
    Add(list, {{0, 0, 10, 10}, {1, 0, 10, 9}, {0, 1, 11, 10}});
    ASSERT_EQ(list.ComputeHelmert(), 0);
    EXPECT_EQ(list.mTrans.mMode, 1u);
    EXPECT_NEAR(list.mTrans.mA, 0.0, 1e-12);
    EXPECT_NEAR(list.mTrans.mB, 1.0, 1e-12);
    EXPECT_NEAR(list.mTrans.mOx, 10.0, 1e-12);
    EXPECT_NEAR(list.mTrans.mOy, 10.0, 1e-12);
    // The centroids sit in entry 0; the targets now hold the images.
    EXPECT_NEAR(list.mSrc[0].x, 1.0 / 3, 1e-12);
    EXPECT_NEAR(list.mDst[0].y, 29.0 / 3, 1e-12);
    EXPECT_NEAR(list.mDst[2].x, 10.0, 1e-12);
    EXPECT_NEAR(list.mDst[2].y, 9.0, 1e-12);

    const std::string trace = TraceText();
    for (const char* line :
         {" Nr.:                  old:                          new:\n",
          "  2         1.000          0.000         10.000          9.000\n", "   - Schwerpunkt:\n",
          "     transfmData.xScale:           0.00000000  transfmData.yScale:           1.00000000\n",
          "   - transfmData.yOff  :          10.00000000  transfmData.xOff  :          10.00000000\n",
          "   - Probe:\n", "   - transformierte identische Punkte:\n", "   - Verbesserungen:\n",
          "   2          0.00000        0.00000\n", "     [v\xF8\xFD+u\xF8\xFD] =       0.00000\n",
          "     mittl. Lageunsicherh. d. PP: m(0) = \xF1  0.0000\n",
          "     mittl. Punktfehler         : m(p) = \xF1  0.0000\n",
          "     Unsicherheit der Transformationskonstanten:\n"})
        EXPECT_NE(trace.find(line), std::string::npos) << "missing report line: " << line;
    EXPECT_NE(trace.find("     **********************************************************************\n"),
              std::string::npos);
}

TEST_F(HelmertFitTest, TwoPairsFitExactlyAndHaveNoMeanErrors)
{
    CHelmPointList list;
    // Scale 2, no turn, shift (5, -3).
    Add(list, {{0, 0, 5, -3}, {10, 10, 25, 17}});
    ASSERT_EQ(list.ComputeHelmert(), 0);
    EXPECT_NEAR(list.mTrans.mA, 2.0, 1e-9);
    EXPECT_NEAR(list.mTrans.mB, 0.0, 1e-9);
    EXPECT_NEAR(list.mTrans.mOx, 5.0, 1e-9);
    EXPECT_NEAR(list.mTrans.mOy, -3.0, 1e-9);
    const std::string trace = TraceText();
    EXPECT_NE(trace.find("m(0) = \xF1     n/a\n"), std::string::npos);
    EXPECT_NE(trace.find("m(p) = \xF1     n/a\n"), std::string::npos);
    EXPECT_NE(trace.find("     m(\xE0)0 = m(\xE1)0 =     n/a\n"), std::string::npos);
    EXPECT_NE(trace.find("     m(\xE0)1 = m(\xE1)1 =     n/a\n"), std::string::npos);
    EXPECT_EQ(trace.find("nan"), std::string::npos);
    EXPECT_EQ(trace.find("inf"), std::string::npos);
}

TEST_F(HelmertFitTest, TooFewOrCoincidentPointsAreRefused)
{
    CHelmPointList one;
    Add(one, {{0, 0, 1, 1}});
    EXPECT_EQ(one.ComputeHelmert(), -1);
    EXPECT_NE(TraceText().find(GetStr2(TXT_HELM_TOO_FEW_PAIRS)), std::string::npos);
    EXPECT_EQ(TraceText().find("Schwerpunkt"), std::string::npos) << "the fit is not started";

    // Every source point in one place: no scale, text 3449, nothing usable.
    CHelmPointList same;
    Add(same, {{5, 5, 1, 1}, {5, 5, 2, 2}, {5, 5, 3, 1}});
    EXPECT_EQ(same.ComputeHelmert(), -1);
    EXPECT_NE(TraceText().find(GetStr2(TXT_HELM_NO_SCALE)), std::string::npos);
    EXPECT_EQ(TraceText().find("nan"), std::string::npos);
}

// Noisy pairs in surveying coordinates: a, b and the shift against numpy's
// least squares on the design matrix of the four parameters. The record
// keeps a and b as single precision; the shift is the optimum for them.
TEST_F(HelmertFitTest, NoisyPairsMatchNumpyLeastSquares)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const std::vector<HelmPair> pairs = {{1000.0, 2000.0, 3501003.12, 5702011.03},
                                         {1300.0, 2000.0, 3501302.95, 5702019.41},
                                         {1300.0, 2150.0, 3501298.77, 5702169.52},
                                         {1000.0, 2150.0, 3500998.70, 5702160.88},
                                         {1450.0, 2150.0, 3501448.61, 5702173.90}};
    CHelmPointList list;
    Add(list, pairs);
    ASSERT_EQ(list.ComputeHelmert(), 0);

    std::ostringstream script;
    script.precision(17);
    script << "import numpy as np\nP=np.array([";
    for (const HelmPair& p : pairs)
        script << "[" << p.xs << "," << p.ys << "," << p.xt << "," << p.yt << "],";
    script << "])\n"
              "A=[];L=[]\n"
              "for xs,ys,xt,yt in P:\n"
              "  A.append([xs,ys,1,0]);L.append(xt)\n"
              "  A.append([ys,-xs,0,1]);L.append(yt)\n"
              "s=np.linalg.lstsq(np.array(A),np.array(L),rcond=None)[0]\n"
              "a=float(np.float32(s[0]));b=float(np.float32(s[1]))\n"
              "c=P.mean(axis=0)\n"
              "print('%.17g %.17g %.17g %.17g %.17g %.17g'%(s[0],s[1],a,b,"
              "c[2]-a*c[0]-b*c[1],c[3]-a*c[1]+b*c[0]))\n";
    std::string out;
    ASSERT_EQ(zlxtest::RunCapture({zlxtest::kPython, "-c", script.str()}, out), 0) << out;
    double a = 0, b = 0, a32 = 0, b32 = 0, ox = 0, oy = 0;
    ASSERT_EQ(std::sscanf(out.c_str(), "%lf %lf %lf %lf %lf %lf", &a, &b, &a32, &b32, &ox, &oy), 6) << out;
    EXPECT_NEAR(list.mTrans.mA, a, 1e-7);
    EXPECT_NEAR(list.mTrans.mB, b, 1e-7);
    EXPECT_EQ(double(list.mTrans.mA), a32);
    EXPECT_EQ(double(list.mTrans.mB), b32);
    EXPECT_NEAR(list.mTrans.mOx, ox, 1e-6);
    EXPECT_NEAR(list.mTrans.mOy, oy, 1e-6);
    // Five pairs leave six degrees of freedom: real mean errors.
    const std::string trace = TraceText();
    EXPECT_EQ(trace.find("= \xF1     n/a"), std::string::npos);
    EXPECT_NE(trace.find("m(0) = \xF1"), std::string::npos);
}

} // namespace
