// The public storm-water engine SWMM 5.2.4, built from the kept sources
// into the test tree. Test programs that run side by side build it under
// one lock, so that only the first builds and the others wait for it.
#pragma once

#include "tests/support/EngineOracles.h"

#include <string>

namespace zlxtest {

// Builds the engine when it is not there yet; 0 when it is, with the
// build's output in Out.
inline int BuildSwmmOracle(std::string& Out)
{
    return BuildEngineOracles(Out);
}

// The engine's command-line program.
inline std::string SwmmOracleProgram() { return std::string(ZLX_ORACLE_DIR) + "/swmm-5.2.4/build/bin/runswmm"; }

} // namespace zlxtest
