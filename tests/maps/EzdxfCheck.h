// ezdxf as the outside check of written DXF files: the skip (or, under CI,
// the failure) without python3-ezdxf, and its audit of a file through
// tests/maps/dxf_audit.py.
#pragma once

#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <string>

#define ZLX_REQUIRE_EZDXF()                                                                                            \
    do {                                                                                                               \
        ZLX_REQUIRE_ORACLE(zlxtest::kPython);                                                                          \
        std::string ezdxfProbe;                                                                                        \
        if (zlxtest::RunCapture({zlxtest::kPython, "-c", "import ezdxf"}, ezdxfProbe) != 0) {                          \
            if (zlxtest::InCI())                                                                                       \
                FAIL() << "python3-ezdxf is missing; run scripts/setup";                                               \
            GTEST_SKIP() << "python3-ezdxf is not installed";                                                          \
        }                                                                                                              \
    } while (0)

namespace zlxtest {

// The audit and what ezdxf reads of the file; with "layers" each entity's
// kind and layer. The script's exit status.
inline int DxfAudit(const std::string& file, std::string& out, const char* mode = nullptr)
{
    const std::string script = (SourceDir() / "tests/maps/dxf_audit.py").string();
    if (mode)
        return RunCapture({kPython, script, file, mode}, out);
    return RunCapture({kPython, script, file}, out);
}

} // namespace zlxtest
