// Fixture for the tests of result sets and archived states that run inside
// the application: the network fixture with the kit's application created,
// questions and messages logged for the test instead of answered by the
// unattended rule, and both put back afterwards.
#pragma once

#include "SOURCE/base/ApplData.h"
#include "platform/kit/App.h"
#include "platform/kit/Question.h"
#include "tests/calcctl/CalcNetFixture.h"

#include <gtest/gtest.h>

#include <string>

class ArchiveAppFixture : public CalcNetFixture {
protected:
    void SetUp() override
    {
        CalcNetFixture::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        mApp = true;
        mSavedBatchMode = gBatchMode;
        mSavedUnattended = gUnattendedRun;
        gBatchMode = 0;
        gUnattendedRun = 0;
        kit::SetUnattended(false);
        kit::TakeQuestionLog();
    }

    void TearDown() override
    {
        if (mApp) {
            kit::SetUnattended(true);
            gBatchMode = mSavedBatchMode;
            gUnattendedRun = mSavedUnattended;
            xvt_app_destroy();
        }
        CalcNetFixture::TearDown();
    }

    // The questions and messages since the last call, one a line.
    std::string Questions()
    {
        std::string all;
        for (const std::string& line : kit::TakeQuestionLog())
            all += line + "\n";
        return all;
    }

    bool mApp = false;

private:
    int mSavedBatchMode = 0;
    int mSavedUnattended = 0;
};
