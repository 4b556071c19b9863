// Test fixture for the base services: a scratch user data directory with
// the instance directory Temp as TEMPDir, the German bundle loaded, batch
// mode on (messages only logged, questions answered by the first button)
// and helpers to read the trace file.
#pragma once

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "res/Bundle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace zlxtest {

inline const res::Bundle& GermanBundle()
{
    static res::Bundle bundle;
    static bool loaded = false;
    if (!loaded) {
        std::string error;
        if (bundle.Load(res::BundleRoot() / "ZLXRESDE", error) != 0)
            ADD_FAILURE() << error;
        loaded = true;
    }
    return bundle;
}

class BaseFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        gResourceLib = &GermanBundle();
        gLanguage = 0;
        LoadButtonTexts();
        gAppDataDir = mScratch.path().string();
        gApplSetup.TEMPDir = mScratch.path() / "Temp";
        std::filesystem::create_directories(gApplSetup.TEMPDir);
        gBatchMode = 1;
        gUnattendedRun = 0;
        gTraceLevel = 0;
        gStackDumpOff = 0;
        gCmndLine.reset();
    }

    void TearDown() override
    {
        if (gTraceFile)
            CloseTraceFile();
        gBatchMode = 0;
        gCmndLine.reset();
    }

    std::filesystem::path Temp(const std::string& name) const { return gApplSetup.TEMPDir / name; }
    std::string TraceText() const { return ScratchDir::read(Temp("ZOLVEX.Log")); }

    ScratchDir mScratch;
};

} // namespace zlxtest
