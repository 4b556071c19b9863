// zolvex32 itself in a batch run on the sample network of
// tests/data/make_sample_network.py, headless, with its user data in the
// test's scratch folder.
#pragma once

#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

class BatchRunFixture : public ::testing::Test {
protected:
    void SetUp() override { ZLX_REQUIRE_ORACLE(zlxtest::kPython); }

    // The sample network SAMPLE with the generator's options.
    std::filesystem::path Sample(const std::vector<std::string>& options)
    {
        const std::filesystem::path dir = mScratch.path() / "CALC";
        std::vector<std::string> argv = {zlxtest::kPython, SAMPLE_GENERATOR, dir.string(), "SAMPLE", "--run-fields"};
        argv.insert(argv.end(), options.begin(), options.end());
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture(argv, out)) << out;
        // Without the consumer symbols: their balancing needs the load
        // profiles, and the withdrawals are the nodes' own inflows.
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

    // name (KNAM) -> value of a column of a node table, as python3-dbfread
    // reads it.
    static std::map<std::string, double> NodeValues(const std::filesystem::path& table, const char* field)
    {
        const std::string script = "import sys\nfrom dbfread import DBF\n"
                                   "for r in DBF(sys.argv[1]):\n    print(r['KNAM'].strip(), r[sys.argv[2]])\n";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, table.string(), field}, out)) << out;
        std::map<std::string, double> values;
        std::istringstream in(out);
        std::string name;
        double value = 0;
        while (in >> name >> value)
            values[name] = value;
        return values;
    }

    zlxtest::ScratchDir mScratch;
};
