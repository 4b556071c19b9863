// The public engines EPANET 2.3.5 and SWMM 5.2.4, built from the kept
// sources into the test tree (ZLX_ORACLE_SCRIPT into ZLX_ORACLE_DIR, both
// defined by the test program). Test programs that run side by side build
// them under one lock, so that only the first builds and the others wait.
#pragma once

#include "tests/support/Oracle.h"

#include <string>

namespace zlxtest {

// Builds the engines when they are not there yet; 0 when they are, with
// the build's output in Out.
inline int BuildEngineOracles(std::string& Out)
{
    return RunCapture({"flock", ZLX_ORACLE_DIR ".lock", "/bin/sh", ZLX_ORACLE_SCRIPT, ZLX_ORACLE_DIR}, Out);
}

// EPANET's library, which tests/calcrun/epanet_period.py runs.
inline std::string EpanetOracleLibrary() { return std::string(ZLX_ORACLE_DIR) + "/epanet-2.3.5/build/lib/libepanet2.so"; }

} // namespace zlxtest
