// Test fixture for the solver stages: base services in batch mode with the
// trace file open, the shared solver cells fresh for every test, and every
// work array of the solver's table released afterwards.
#pragma once

#include "calc/CCALC/Bercom.h"
#include "calc/CCALC/BerkerSetup.h"
#include "calc/CCALC/SolverCommon.h"
#include "platform/kit/Question.h"
#include "tests/ccalc/F77Fixture.h"

#include <string>

namespace zlxtest {

class SolverFixture : public F77Fixture {
protected:
    void SetUp() override
    {
        F77Fixture::SetUp();
        OpenTraceFile();
        kit::TakeQuestionLog();
        gBerCom = SolverCommon{};
    }

    void TearDown() override
    {
        FreeQualityArrays();
        FreeKernelArrays();
        gBerCom = SolverCommon{};
        kit::TakeQuestionLog();
        F77Fixture::TearDown();
    }

    // The solver's log (unit 10, BER.LOG) and text file (unit 9, BER.TXT) in
    // the scratch directory.
    void OpenLogUnits()
    {
        ASSERT_EQ(f_open(10, File("BER.LOG").c_str(), "UNKNOWN", "FORMATTED", "SEQUENTIAL", 0), 1);
        ASSERT_EQ(f_open(9, File("BER.TXT").c_str(), "UNKNOWN", "FORMATTED", "SEQUENTIAL", 0), 1);
    }

    // The notes and questions shown since the start, and the trace file.
    std::string Shown() const
    {
        std::string all = TraceText();
        for (const std::string& line : kit::TakeQuestionLog())
            all += line + "\n";
        return all;
    }

    size_t Count(const std::string& what) const
    {
        const std::string text = TraceText();
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
};

// A solver fixture whose log and text units are open from the start; Log
// closes both and gives the log.
class LoggingSolverFixture : public SolverFixture {
protected:
    void SetUp() override
    {
        SolverFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenLogUnits());
    }

    std::string Log()
    {
        f_close(10, "");
        f_close(9, "");
        return ScratchDir::read(File("BER.LOG"));
    }
};

} // namespace zlxtest
