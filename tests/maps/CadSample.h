// The sample CAD drawing of the vector picture tests, written by
// python3-ezdxf (tests/maps/cad_oracle.py), and the oracle's other answers.
#pragma once

#include "tests/maps/dxf/DxfTestFiles.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <string>

namespace cadtest {

// The sample drawing's extents x1, y1, x2, y2 as python3-ezdxf gives them.
inline constexpr double kExt[4] = {990, 1990, 1122, 2064};

// Runs the oracle's command on the path: its exit status, with what it
// printed in out.
inline int RunOracle(const char* command, const std::string& path, std::string& out)
{
    const std::string script = (zlxtest::SourceDir() / "tests/maps/cad_oracle.py").string();
    return zlxtest::RunCapture({zlxtest::kPython, script, command, path}, out);
}

} // namespace cadtest
