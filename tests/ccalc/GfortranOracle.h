// The gfortran side of the solver's input checks: a generated Fortran
// program compiled and run, its output lines, and one such line in the
// tests' own notation.
#pragma once

#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace zlxtest {

// Compiles program (saved as name in scratch) with gfortran into exe, runs
// it and gives its output lines.
inline std::vector<std::string> RunGfortranProgram(ScratchDir& scratch, const std::string& name,
                                                   const std::string& program, const std::string& exe)
{
    const auto source = scratch.write(name, program);
    std::string out;
    EXPECT_EQ(RunCapture({"gfortran", "-std=legacy", "-o", exe, source.string()}, out), 0) << out;
    EXPECT_EQ(RunCapture({exe}, out), 0);
    return Records(scratch.write("theirs.txt", out).string());
}

// A gfortran output line in the tests' notation: one word per item kind
// ('z' two), reals as %.10g, an error as "ERR".
inline std::string NormalisedGfortranLine(const std::string& line, const std::string& kinds)
{
    if (line.rfind("ERR", 0) == 0)
        return "ERR";
    std::istringstream in(line);
    std::string out;
    char buf[64];
    for (char k : kinds) {
        for (int p = 0; p < (k == 'z' ? 2 : 1); ++p) {
            std::string word;
            in >> word;
            if (k == 'r' || k == 'z')
                out += (std::snprintf(buf, sizeof buf, "%.10g", std::strtod(word.c_str(), nullptr)), buf);
            else
                out += word;
            out += ' ';
        }
    }
    if (!out.empty())
        out.pop_back();
    return out;
}

} // namespace zlxtest
