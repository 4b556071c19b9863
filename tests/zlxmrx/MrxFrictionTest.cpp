// The flow-dependent pipe friction factor: its laminar, blended and
// turbulent branches at their limits, and the two Colebrook-White steps
// against the implicit Colebrook equation solved by scipy and against the
// friction factor of python3-fluids.
#include "zlxmrx/MrxFriction.h"

#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

class MrxFriction : public ::testing::Test {
protected:
    MrxData d;
    void SetUp() override { d.ETA = 1.1e-5f; }
    // The flow (kg/s) that gives a Reynolds number in a pipe of diameter D.
    float Flow(double reynolds, float diameter) const
    {
        return static_cast<float>(reynolds * d.ETA * diameter / 1.27324);
    }
};

struct FrictionCase {
    const char* name;
    double reynolds;
    float relative;   // roughness / diameter
    float lambda, tolerance;
};

TEST_F(MrxFriction, BranchesAndTheirLimits)
{
    const std::vector<FrictionCase> cases = {
        {"no flow", 0.0, 0.0f, 64000.0f, 1.0f},
        {"just below 2320", 2319.99, 0.0f, 0.027586f, 2e-6f},
        {"at 2320", 2320.0, 0.0f, 0.0275862f, 1e-6f},
        {"blend end at 4000", 3999.999, 0.0f, 0.039927f, 2e-6f},
        {"turbulent at 4000", 4000.0, 0.0f, 0.039927f, 2e-6f},
    };
    for (const FrictionCase& c : cases) {
        SCOPED_TRACE(c.name);
        const float diameter = 0.2f;
        EXPECT_NEAR(ALAM(d, Flow(c.reynolds, diameter), diameter, c.relative * diameter),
                    c.lambda, c.tolerance);
    }
    // D 0.2 m, k 0.1 mm, Q 1 kg/s: Re about 5.8E5.
    EXPECT_NEAR(ALAM(d, 1.0f, 0.2f, 1e-4f), 0.01753f, 1e-5f);
    // The blend is a straight line between its two ends.
    const float mid = ALAM(d, Flow(3160.0, 0.2f), 0.2f, 0.0f);
    EXPECT_NEAR(mid, (0.0275862f + 0.039927f) / 2, 2e-6f);
}

// scipy's brentq on 1/sqrt(l) = -2 log10(k/(3.71 D) + 2.51/(Re sqrt(l)))
// bounds the two-step value to 1 %, and python3-fluids' Colebrook
// agrees as well, over Re 4000 to 1e8 and k/D 0 to 0.05.
TEST_F(MrxFriction, TwoStepsAgreeWithTheColebrookEquation)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const std::vector<double> reynolds = {4000, 1e4, 5e4, 2e5, 1e6, 1e7, 1e8};
    const std::vector<double> relative = {0, 1e-6, 1e-4, 1e-3, 0.01, 0.05};
    std::ostringstream args;
    std::vector<float> ours;
    for (double re : reynolds) {
        for (double r : relative) {
            args << re << ' ' << r << ' ';
            ours.push_back(ALAM(d, Flow(re, 0.5f), 0.5f, static_cast<float>(r * 0.5)));
        }
    }
    const std::string script =
        "import sys, math\n"
        "from scipy.optimize import brentq\n"
        "import fluids\n"
        "v = [float(x) for x in sys.argv[1].split()]\n"
        "for re, r in zip(v[0::2], v[1::2]):\n"
        "    f = lambda y: y + 2 * math.log10(r / 3.71 + 2.51 * y / re)\n"
        "    y = brentq(f, 0.1, 100)\n"
        "    print(1 / y**2, fluids.friction_factor(Re=re, eD=r, Method='Colebrook'))\n";
    std::string out;
    ASSERT_EQ(zlxtest::RunCapture({zlxtest::kPython, "-c", script, args.str()}, out), 0) << out;
    std::istringstream in(out);
    for (size_t i = 0; i < ours.size(); ++i) {
        double exact = 0, second = 0;
        in >> exact >> second;
        SCOPED_TRACE(i);
        EXPECT_NEAR(ours[i], exact, exact * 0.01);
        EXPECT_NEAR(ours[i], second, second * 0.01);
    }
}

} // namespace
