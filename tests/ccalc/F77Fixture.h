// Test fixture for the solver's formatted I/O run time: base services in
// batch mode (the internal-error question answers itself), the temporary
// directory pointed at a scratch directory, and every unit closed again
// after each test.
#pragma once

#include "calc/CCALC/F77Format.h"
#include "calc/CCALC/F77Units.h"
#include "tests/base/BaseFixture.h"

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace zlxtest {

// The records (lines) of a file.
inline std::vector<std::string> Records(const std::string& path)
{
    std::vector<std::string> out;
    std::istringstream in(ScratchDir::read(path));
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

class F77Fixture : public BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        const char* old = std::getenv("TMPDIR");
        mOldTmp = old ? old : "";
        mHadTmp = old != nullptr;
        mTmp = mScratch.path() / "tmp";
        std::filesystem::create_directories(mTmp);
        setenv("TMPDIR", mTmp.c_str(), 1);
    }

    void TearDown() override
    {
        f_closeall();
        for (FcrtUnit& u : FcrtUnitTable)
            u = FcrtUnit{};
        if (mHadTmp)
            setenv("TMPDIR", mOldTmp.c_str(), 1);
        else
            unsetenv("TMPDIR");
        BaseFixture::TearDown();
    }

    std::string File(const std::string& name) const { return (mScratch.path() / name).string(); }

    std::filesystem::path mTmp;

private:
    std::string mOldTmp;
    bool mHadTmp = false;
};

} // namespace zlxtest
