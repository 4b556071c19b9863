// The calculation without modes of the tools menu on the sample network:
// its flows and pressures are those of the calculation driver's own run
// (the one netinfo /Calc makes) on a fresh copy of the same tables.
#include "tests/calcctl/CalcNetFixture.h"
#include "tests/elements/ElementsFixture.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/calcctl/CalcDriver.h"
#include "SOURCE/calcctl/CalcStatus.h"
#include "SOURCE/calcrun/CalcRun.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldRef.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

class PlainCalcRun : public ElementsFixture {
protected:
    void SetUp() override
    {
        ElementsFixture::SetUp();
        ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    }

    void TearDown() override
    {
        gCalcRunState = CCalcRunState{};
        SetCalcFailed(0);
        ElementsFixture::TearDown();
    }

    // A fresh sample network, with its consumers, opened with its tables
    // cached.
    void OpenSample()
    {
        if (mNetz->mIsOpen)
            mNetz->CloseNetwork();
        std::filesystem::remove_all(mDir);
        std::string out;
        ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, SAMPLE_GENERATOR, mDir.string(), "SAMPLE"}, out)) << out;
        ASSERT_EQ(0, mNetz->OpenNetwork("SAMPLE", mDir, 0));
        CacheAllNetTables(*mNetz);
        RemoveCalcErrFiles();
    }

    // "N<name>" the pressure of every node, "S<number>" the flow of every
    // pipe, as the objects hold them.
    std::map<std::string, double> Results()
    {
        std::map<std::string, double> values;
        const auto take = [&](uint16_t mngr, const char* prefix, const char* field) {
            CKyxObjArr* arr = mNetz->Obj(mngr);
            CFldRef ref(field, 0);
            for (int32_t k = 1; arr && k <= arr->Count(); ++k)
                if (auto* obj = dynamic_cast<CGraficObjwDB*>(arr->GetObj(k))) {
                    char name[256] = {};
                    const std::string id = mngr == KNOMNGR ? obj->GetName(name) : std::to_string(k);
                    values[prefix + id] = obj->dGetFld(ref);
                }
        };
        take(KNOMNGR, "N", "PRECH");
        take(LEIMNGR, "S", "FLUSS");
        return values;
    }
};

TEST_F(PlainCalcRun, GivesTheSteadyStateOfTheDriversRun)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    ASSERT_EQ(0, ExecCalc());
    ASSERT_EQ(0, CalcFailed());
    const std::map<std::string, double> expected = Results();
    ASSERT_EQ(14u, expected.size());
    ASSERT_NEAR(45.6675, expected.at("S1"), 1e-3) << "K1-K2";

    ASSERT_NO_FATAL_FAILURE(OpenSample());
    const int32_t imax = mNetz->GenData()->IMAX;
    PlainCalcCommand();
    EXPECT_EQ(0, CalcFailed());
    EXPECT_EQ(imax, mNetz->GenData()->IMAX);
    const std::map<std::string, double> got = Results();
    ASSERT_EQ(expected.size(), got.size());
    for (const auto& [name, value] : expected)
        EXPECT_NEAR(value, got.at(name), 1e-6) << name;
}

} // namespace
