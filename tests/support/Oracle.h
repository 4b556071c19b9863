// Outside checks: programs we did not write (python3 with Debian's modules,
// gfortran, Xvfb) that a test runs to confirm our results.
//
// A test that needs one skips with a clear message on a developer's machine
// where it is missing, and fails when the CI variable is set, because
// scripts/setup installs every oracle there.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zlxtest {

// True when the run is a CI run (environment variable CI set).
bool InCI();

// True when `program` is an executable file or found on PATH.
bool HaveProgram(std::string_view program);

// Runs argv (no shell), captures standard output; returns the exit status,
// or -1 when the program could not be started.
int RunCapture(const std::vector<std::string>& argv, std::string& out);

// Debian's interpreter, which sees Debian's python3 modules.
inline constexpr const char* kPython = "/usr/bin/python3";

} // namespace zlxtest

// Skips the test (or fails it under CI) when `program` is missing.
#define ZLX_REQUIRE_ORACLE(program)                                                     \
    do {                                                                                 \
        if (!::zlxtest::HaveProgram(program)) {                                          \
            if (::zlxtest::InCI())                                                       \
                FAIL() << "outside check " << (program) << " is missing; run scripts/setup"; \
            GTEST_SKIP() << "outside check " << (program) << " is not installed";        \
        }                                                                                \
    } while (0)
