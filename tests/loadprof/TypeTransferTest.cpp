// Pump types and flap curves from the catalogues: the loss coefficient of a
// flap along its curve (ends, one-point curves, the out-of-curve side)
// against numpy's interpolation; the pump-type catalogue that GDAL wrote,
// with keys in any case and umlauts, no unit column and duplicate keys
// asked about once; a missing catalogue.
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/loadprof/TypeTransfer.h"
#include "platform/kit/Question.h"
#include "tests/base/BaseFixture.h"
#include "tests/support/GdalTables.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

// numpy's interpolation of x over the curve's points (ascending).
double NumpyInterp(const CFlapCurve& Curve, double X)
{
    std::ostringstream xs, ys;
    for (auto it = Curve.rbegin(); it != Curve.rend(); ++it) {
        xs << it->mPos << ",";
        ys << it->mZeta << ",";
    }
    std::string out;
    EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c",
                                      "import numpy; print(numpy.interp(" + std::to_string(X) + ", [" + xs.str() +
                                          "], [" + ys.str() + "]))"},
                                     out))
        << out;
    return std::stod(out);
}

class TypeTransferTest : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        zlxtest::BaseFixture::SetUp();
        if (!gTypeTableList[0])
            BuildTypeTableList();
        gApplSetup.MASTERDir = mScratch.path() / "Master";
        std::filesystem::create_directories(gApplSetup.MASTERDir);
        kit::ClearScriptedAnswers();
        (void)kit::TakeQuestionLog();
    }
    void TearDown() override
    {
        kit::ClearScriptedAnswers();
        zlxtest::BaseFixture::TearDown();
    }

    std::filesystem::path PumpCatalogue()
    {
        char path[512] = {};
        GetTypeTableFileName(3, path);
        return path;
    }
};

TEST_F(TypeTransferTest, FlapZetaFollowsTheCurve)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const CFlapCurve curve = {{100, 0.5f}, {50, 2}, {10, 40}};
    struct Case {
        float x;
        bool outside;
    };
    for (const Case& c : {Case{120, false}, Case{100, false}, Case{75, false}, Case{50, false}, Case{30, false},
                          Case{10, true}, Case{5, true}}) {
        bool outside = !c.outside;
        const float zeta = FlapZetaAt(curve, c.x, outside);
        EXPECT_NEAR(NumpyInterp(curve, c.x), zeta, 1e-5) << c.x;
        EXPECT_EQ(c.outside, outside) << c.x;
    }
    // One point: its coefficient everywhere, below it outside the curve.
    const CFlapCurve one = {{30, 7}};
    bool outside = true;
    EXPECT_EQ(7.0f, FlapZetaAt(one, 30, outside));
    EXPECT_FALSE(outside);
    EXPECT_EQ(7.0f, FlapZetaAt(one, 80, outside));
    EXPECT_FALSE(outside);
    EXPECT_EQ(7.0f, FlapZetaAt(one, 20, outside));
    EXPECT_TRUE(outside);
    EXPECT_EQ(0.0f, FlapZetaAt({}, 20, outside));
}

TEST_F(TypeTransferTest, PumpTypesByKeyWithoutUnitColumn)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const std::filesystem::path file = PumpCatalogue();
    ASSERT_FALSE(file.empty());
    std::filesystem::create_directories(file.parent_path());
    const auto made = zlxtest::MakeDbfWithGdal(
        mScratch.path(), "PUMPS",
        {"PUMPENTYP:C:20", "PSTAT:N:10:3", "PQ1:N:12:6", "PQ2:N:12:6", "NENNDREH:N:6:0", "QMIN:N:10:2", "QMAX:N:10:2"},
        {{"ksb 50", "40", "-0.01", "-0.002", "2900", "5", "80"},
         {"KSB 50", "99", "0", "0", "1450", "0", "0"},
         {"Nord", "30", "0", "-0.001", "1450", "1", "60"},
         {"NORD", "1", "1", "1", "1", "1", "1"}});
    std::filesystem::rename(made, file);
    CLoadProfileEval ctx('W', nullptr, nullptr);
    // The duplicate question is put to a user, not answered by a batch run.
    gBatchMode = 0;
    kit::PushScriptedAnswer(0);
    ASSERT_EQ(0, LoadPumpTypes(ctx));
    ASSERT_EQ(2u, ctx.mPumpTypes.size());
    const CPumpTypeRec& ksb = ctx.mPumpTypes.at(PumpTypeKey("Ksb 50"));
    EXPECT_DOUBLE_EQ(40.0, ksb.PSTAT);
    EXPECT_EQ(2900, ksb.NENNDREH);
    EXPECT_DOUBLE_EQ(80.0, ksb.QMAX);
    EXPECT_EQ(0, ksb.UNIT_TYPE);
    EXPECT_DOUBLE_EQ(30.0, ctx.mPumpTypes.at("NORD").PSTAT);
    // One question for both duplicates; Cancel stops the reading.
    std::string asked = TraceText();
    for (const std::string& line : kit::TakeQuestionLog())
        asked += line + "\n";
    size_t questions = 0;
    for (size_t at = asked.find("KSB 50"); at != std::string::npos; at = asked.find("KSB 50", at + 1))
        ++questions;
    EXPECT_EQ(1u, questions) << asked;
    kit::PushScriptedAnswer(1);
    EXPECT_EQ(-1, LoadPumpTypes(ctx));
    std::filesystem::remove(file);
    EXPECT_EQ(kPumpCatalogueMissing, LoadPumpTypes(ctx));
    EXPECT_TRUE(ctx.mPumpTypes.empty());
}

} // namespace
