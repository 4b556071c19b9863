// The sample network with one hydrant at 40 % of pipe S2 and a house
// beside it, opened with its tables cached, and a fire-flow protocol; the
// options, the run state and TMPDIR are put back after each test.
#pragma once

#include "tests/calcctl/CalcNetFixture.h"
#include "tests/elements/ElementsFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/calcctl/CalcStatus.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/calcrun/FireFlow.h"
#include "SOURCE/netfiles/FireFlowHouseGateway.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace zlxtest {

constexpr const char* kHydFields =
    "CLIENTTYP N(4,0); CLIENTNO N(8,0); TYP N(4,0); SCHIEBNO C(20); XRECHTS N(12,3); YHOCH N(12,3); "
    "OFFSET N(10,3); FWMENGE N(10,3); DM N(8,1); RORL N(10,3); RAU N(8,3); GEOH N(10,3); ZETA N(8,3); "
    "FWCALCP N(12,5); FWCALCF N(12,5); CALCGEOH N(10,3); FWBADP N(12,5); FWBADNODE C(20); FWBADPT N(12,5); "
    "FWBADNODET C(20); CALCSTAT L; PRECH N(12,5); FWHAUFMIN N(12,5); FWHAUFMAX N(12,5); FWHAUCOUNT N(8,0)";
constexpr const char* kHouseFields =
    "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); KNONUM N(8,0); FWMENGE N(10,3); FWOBJMENGE N(10,3); "
    "FWMAXMENGE N(12,3); FWUSEDHYDS C(120); CALCSTAT L";

class FireFlowRunFixture : public ElementsFixture {
protected:
    void SetUp() override
    {
        ElementsFixture::SetUp();
        ZLX_REQUIRE_ORACLE(zlxtest::kPython);
        mSavedTool = gOptnTool;
        gFireFlowData.Reset();
        const char* old = std::getenv("TMPDIR");
        mHadTmp = old != nullptr;
        mOldTmp = old ? old : "";
        const std::filesystem::path tmp = mScratch.path() / "tmp";
        std::filesystem::create_directories(tmp);
        setenv("TMPDIR", tmp.c_str(), 1);
        OpenSample({});
        ASSERT_FALSE(HasFatalFailure());
        mLog = std::make_unique<CLogFile>(kFireFlowLogType, 0, 0);
    }
    // Writes the sample network with the generator's further Options, the
    // hydrant (an empty hydrant table without WithHydrant) and the house,
    // and opens it.
    void OpenSample(const std::vector<std::string>& Options, bool WithHydrant = true)
    {
        const std::vector<std::string> hyds = {
            "(2, 2, 1, 'H1', 1210.0, 2000.0, 40.0, 30.0, 80.0, 5.0, 0.1, 0, 0, 0, 0, 0, 0, '', 0, '', "
            "False, 0, 0, 0, 0)"};
        std::vector<std::string> argv = {zlxtest::kPython, SAMPLE_GENERATOR, mDir.string(), "SAMPLE"};
        argv.insert(argv.end(), Options.begin(), Options.end());
        std::string out;
        ASSERT_EQ(0, zlxtest::RunCapture(argv, out)) << out;
        zlxtest::WriteDbfTables(
            mDir, {{gElementMngr->Get(HYDMNGR)->TableFileName("SAMPLE"), kHydFields,
                    WithHydrant ? hyds : std::vector<std::string>{}},
                   {gElementMngr->Get(HAUMNGR)->TableFileName("SAMPLE"), kHouseFields,
                    {"('H', 1215.0, 2010.0, 2, 10, 0, 0, '', False)"}}});
        ASSERT_EQ(0, mNetz->OpenNetwork("SAMPLE", mDir, 0));
        CacheAllNetTables(*mNetz);
        ASSERT_FALSE(HasFatalFailure());
        ReReadObjects(HYDMNGR);
        if (WithHydrant) {
            ASSERT_EQ(2, Hydrant()->LeiNo());
        }
        RemoveCalcErrFiles();
    }
    void TearDown() override
    {
        mLog.reset();
        gCalcRunState = CCalcRunState{};
        gOptnTool = mSavedTool;
        gFireFlowData.Reset();
        SetCalcFailed(0);
        if (mHadTmp)
            setenv("TMPDIR", mOldTmp.c_str(), 1);
        else
            unsetenv("TMPDIR");
        ElementsFixture::TearDown();
    }

    CHydObj* Hydrant() { return dynamic_cast<CHydObj*>(mNetz->Obj(HYDMNGR)->GetObj(1)); }
    std::string Log()
    {
        mLog->Close();
        std::ifstream in(mLog->MainPath());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    OptnTool mSavedTool;
    std::unique_ptr<CLogFile> mLog;
    std::string mOldTmp;
    bool mHadTmp = false;
};

} // namespace zlxtest
