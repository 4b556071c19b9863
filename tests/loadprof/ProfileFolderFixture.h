// Fixture for the standard load profiles: a scratch working directory that
// holds the profile folders, the profile tables emptied before and after
// each test, and the messages and questions the profiles raise collected
// (every question answered by its first button, so that a failed check
// goes on as the user's "continue" does).
#pragma once

#include "SOURCE/autotest/AutoTest.h"
#include "SOURCE/loadprof/TumProfiles.h"
#include "SOURCE/loadprof/VdeProfiles.h"
#include "tests/base/BaseFixture.h"
#include "tests/base/ScopedHooks.h"
#include "tests/support/Oracle.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace zlxtest {

class ProfileFolderFixture : public BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        sMessages().clear();
        gStackDumpOff = 1;
        mOldDir = std::filesystem::current_path();
        std::filesystem::create_directories(mWork.path());
        std::filesystem::current_path(mWork.path());
        mHooks = std::make_unique<ScopedMessageHooks>(CollectingHooks());
        ResetTUMProfiles();
        ResetVDEProfiles();
        gAutoTestRunning = 1;
    }

    void TearDown() override
    {
        gAutoTestRunning = 0;
        ResetTUMProfiles();
        ResetVDEProfiles();
        mHooks.reset();
        std::filesystem::current_path(mOldDir);
        BaseFixture::TearDown();
    }

    // Writes `bytes` as folder/name below the working directory.
    void WriteFile(const std::string& folder, const std::string& name, const std::string& bytes)
    {
        std::filesystem::create_directories(mWork.path() / folder);
        mWork.write(folder + "/" + name, bytes);
    }

    // The messages and question texts raised since the test began.
    static std::vector<std::string>& sMessages()
    {
        static std::vector<std::string> messages;
        return messages;
    }
    static bool Raised(const std::string& part)
    {
        return std::any_of(sMessages().begin(), sMessages().end(),
                           [&](const std::string& m) { return m.find(part) != std::string::npos; });
    }

    // Runs a python3 script and gives its standard output.
    static std::string Python(const std::string& script)
    {
        std::string out;
        EXPECT_EQ(RunCapture({kPython, "-c", script}, out), 0) << script;
        return out;
    }

    ScratchDir mWork;

private:
    static MessageHooks CollectingHooks()
    {
        MessageHooks hooks;
        hooks.Message = [](const char* text) { sMessages().emplace_back(text); };
        hooks.Ask = [](const char*, const char*, const char*, const char*, const char* text) {
            sMessages().emplace_back(text);
            return 0;
        };
        return hooks;
    }

    std::filesystem::path mOldDir;
    std::unique_ptr<ScopedMessageHooks> mHooks;
};

// A time at a date (year, month 1 .. 12, day) and a time of day.
inline CTTime DateTime(int year, int month, int day, int hour = 0, int minute = 0)
{
    CTTime t;
    t.SetDate(year, month - 1, day);
    t.mHour = hour;
    t.mMinute = minute;
    return t;
}

} // namespace zlxtest
