// Fixture for the sample sewer network (tests/data/make_sewer_network.py,
// with its design-rain catalogue in the master directory), its input file
// as the prepare step of a run writes it, and a run of the public
// storm-water engine SWMM 5.2.4 on that file. The input file, the engine's
// report and its binary results lie in the test's scratch directory, for
// the tests of the readers of both; the readers' checks of the engine's
// results come with the results fixture.
#pragma once

#include "tests/extcalc/Swmm5Fixture.h"
#include "tests/extcalc/SwmmOracle.h"

#include "SOURCE/extcalc/SwmmModelFiles.h"
#include "SOURCE/extcalc/SwmmRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

class SewerRunFixture : public Swmm5ResultsTest {
protected:
    // The counts per section that the script prints for the network.
    using SectionCounts = std::map<std::string, int>;

    // Writes the sample network into the scratch directory and opens it;
    // the storm-water program directory exists. With Results its tables
    // have the result columns of a run and the master directory the
    // masters of its result tables.
    void OpenSewer(bool Results = false)
    {
        ZLX_REQUIRE_ORACLE(zlxtest::kPython);
        MakeSwmmDir();
        std::filesystem::create_directories(gApplSetup.MASTERDir);
        const std::string script = (zlxtest::SourceDir() / "tests/data/make_sewer_network.py").string();
        std::vector<std::string> command = {zlxtest::kPython, script, mDir.string(), "SEWER", "--masters",
                                            gApplSetup.MASTERDir.string()};
        if (Results)
            command.insert(command.end(), {"--results", gApplSetup.MASTERDir.string()});
        std::string out;
        ASSERT_EQ(0, zlxtest::RunCapture(command, out)) << out;
        std::istringstream lines(out);
        std::string section;
        for (int count = 0; lines >> section >> count;)
            mExpected[section] = count;
        ASSERT_EQ(0, mNetz->OpenNetwork("SEWER", mDir, 0));
        for (uint16_t mngr : {LEIMNGR, WEIRMNGR, RUCKMNGR})
            LinkByName(mngr);
    }

    // The input file of the prepare step in the work directory.
    std::filesystem::path WriteSewerInput()
    {
        EXPECT_EQ(0, CheckSWMMDirs());
        EXPECT_EQ(0, PrepareSWMM5Input()) << TraceNow();
        return gApplSetup.TEMPDir / "ZolvSwmm.inp";
    }

    // The public engine, built from the kept sources; empty (with a
    // failure) when it cannot be built.
    static std::string Runswmm()
    {
        std::string out;
        EXPECT_EQ(0, zlxtest::BuildSwmmOracle(out)) << out;
        const std::string runswmm = zlxtest::SwmmOracleProgram();
        EXPECT_TRUE(std::filesystem::exists(runswmm)) << out;
        return std::filesystem::exists(runswmm) ? runswmm : std::string();
    }

    // Runs the public engine on Input in the scratch directory: SEWER.inp
    // is Input as written, and SEWER.rpt and SEWER.out are what the engine
    // writes. Its console output into Console; the engine's exit code.
    int RunPublicEngine(const std::filesystem::path& Input, std::string& Console)
    {
        const std::string runswmm = Runswmm();
        if (runswmm.empty())
            return -1;
        std::error_code ec;
        std::filesystem::copy_file(Input, SewerFile(".inp"), std::filesystem::copy_options::overwrite_existing, ec);
        if (ec)
            return -1;
        return zlxtest::RunCapture({runswmm, SewerFile(".inp").string(), SewerFile(".rpt").string(),
                                    SewerFile(".out").string()},
                                   Console);
    }

    std::filesystem::path SewerFile(const char* Extension) const
    {
        return mScratch.path() / (std::string("SEWER") + Extension);
    }

    SectionCounts mExpected;
};
