// zolvex32 itself in a batch run on the sample network of
// tests/data/make_sample_network.py, headless, with its user data in the
// test's scratch folder.
#pragma once

#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

class BatchRunFixture : public ::testing::Test {
protected:
    void SetUp() override { ZLX_REQUIRE_ORACLE(zlxtest::kPython); }

    // The sample network SAMPLE with the generator's options, in the
    // scratch folder's sub-folder folder.
    std::filesystem::path Sample(const std::vector<std::string>& options, bool consumers = false,
                                 const char* folder = "CALC")
    {
        const std::filesystem::path dir = mScratch.path() / folder;
        std::vector<std::string> argv = {zlxtest::kPython, SAMPLE_GENERATOR, dir.string(), "SAMPLE", "--run-fields"};
        argv.insert(argv.end(), options.begin(), options.end());
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture(argv, out)) << out;
        // Without the consumer symbols unless asked for or they carry the
        // draws: the withdrawals are the nodes' own inflows.
        if (!consumers && std::find(options.begin(), options.end(), "--consumption") == options.end())
            std::filesystem::remove(dir / "ASAMPLE.DBF");
        return dir;
    }

    // zolvex32 with the batch options on the network; its exit status,
    // standard error joined into out.
    int RunBatch(const std::filesystem::path& dir, std::string& out, const std::vector<std::string>& batch = {"/B"})
    {
        std::vector<std::string> options = {"/N=" + (dir / "SAMPLE").string()};
        options.insert(options.end(), batch.begin(), batch.end());
        return RunProgram(options, out);
    }

    // zolvex32 headless with its user data in the scratch folder and the
    // options; its exit status, standard error joined into out.
    int RunProgram(const std::vector<std::string>& options, std::string& out)
    {
        const std::string script = "import subprocess, sys\n"
                                   "r = subprocess.run(sys.argv[1:], stdout=subprocess.PIPE, "
                                   "stderr=subprocess.STDOUT, env={'ZLX_KIT': 'headless', 'PATH': '/usr/bin:/bin'})\n"
                                   "sys.stdout.write(r.stdout.decode('utf-8', 'replace'))\n"
                                   "sys.exit(r.returncode)\n";
        std::vector<std::string> argv = {zlxtest::kPython, "-c", script, ZOLVEX32_PATH, "/T=1",
                                         "/AppData=" + (mScratch.path() / "app").string()};
        argv.insert(argv.end(), options.begin(), options.end());
        return zlxtest::RunCapture(argv, out);
    }

    // An installation of the test's own (zolvex32 /D=mInst): links to
    // everything of the program's own but the folders Own, which are made
    // empty for the test to fill.
    void Install(const std::vector<std::string>& Own)
    {
        mInst = mScratch.path() / "inst";
        for (const std::string& dir : Own)
            std::filesystem::create_directories(mInst / dir);
        for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(ZOLVEX32_PATH).parent_path()))
            if (std::find(Own.begin(), Own.end(), e.path().filename().string()) == Own.end())
                std::filesystem::create_symlink(e.path(), mInst / e.path().filename());
    }

    // The stand-in start script Path of the installation: it runs in the
    // work directory (its second argument) with the program directory as
    // its first.
    void StartScript(const std::string& Path, const std::string& Body)
    {
        const std::filesystem::path script = mInst / Path;
        std::ofstream(script) << "#!/bin/sh\ncd \"$2\" || exit 1\n" << Body;
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }

    // zolvex32 from the installation on the network Net with the batch
    // option Batch; its exit status, standard error joined into out.
    int RunInstalled(const std::filesystem::path& Net, const std::string& Batch, std::string& out)
    {
        return RunProgram({"/D=" + mInst.string(), "/N=" + Net.string(), Batch}, out);
    }

    // The work directory of a run with the user data in the scratch folder.
    std::filesystem::path WorkDir() const { return mScratch.path() / "app" / "Temp"; }

    // name (KNAM) -> value of a column of a node table, as python3-dbfread
    // reads it.
    static std::map<std::string, double> NodeValues(const std::filesystem::path& table, const char* field)
    {
        const std::string script = "import sys\nfrom dbfread import DBF\n"
                                   "for r in DBF(sys.argv[1]):\n    print(r['KNAM'].strip(), r[sys.argv[2]])\n";
        return PrintedValues(script, {table.string(), field});
    }

    // The name and value pairs a Python script prints, one a line.
    static std::map<std::string, double> PrintedValues(const std::string& script, const std::vector<std::string>& args)
    {
        std::vector<std::string> argv = {zlxtest::kPython, "-c", script};
        argv.insert(argv.end(), args.begin(), args.end());
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture(argv, out)) << out;
        std::map<std::string, double> values;
        std::istringstream in(out);
        std::string name;
        double value = 0;
        while (in >> name >> value)
            values[name] = value;
        return values;
    }

    zlxtest::ScratchDir mScratch;
    std::filesystem::path mInst;
};
