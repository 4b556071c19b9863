// The calculation front end's services refuse, with a trace line, while
// there is nothing to calculate or their owner is not built; none reports
// success.
#include "SOURCE/calcrun/BerLog.h"
#include "SOURCE/calcrun/CalcRun.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/calcrun/CalcSwitches.h"
#include "SOURCE/edit/UndoLock.h"

#include "tests/base/BaseFixture.h"

namespace {

using CalcRun = zlxtest::BaseFixture;

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST_F(CalcRun, ServicesRefuseUntilTheCalculationExists)
{
    OpenTraceFile();
    EXPECT_EQ(DoCalc(), -1);
    EXPECT_EQ(ClearQelaResults(), -1);
    const std::string trace = TraceText();
    EXPECT_NE(trace.find("DoCalc: no network is open"), std::string::npos);
    EXPECT_FALSE(gQelaTime.IsAbsolute());
}

// The Calculate command without a network answers with the refusal and
// leaves no undo lock behind; calculations start synchronous with every kind
// flag off.
TEST_F(CalcRun, CalculateCommandRefusesUnderAnUndoLock)
{
    OpenTraceFile();
    EXPECT_EQ(1, gCalcSynchronous);
    const CCalcRunState& r = gCalcRunState;
    for (int s : {r.Qela, r.Optimise, r.TransientGas, r.Calibrate, r.StateEst, r.WaterQuality})
        EXPECT_EQ(0, s);
    EXPECT_EQ(-1, CalcCommand());
    EXPECT_EQ(0, IsUndoLocked());
    EXPECT_NE(TraceText().find("DoCalc: no network is open"), std::string::npos);
}

// Without an open network the solver's messages have no log table: they
// are dropped, and the first drop of the run is traced with its reason.
TEST_F(CalcRun, SolverMessagesWithoutNetworkAreDroppedOnce)
{
    OpenTraceFile();
    ResetBerLogDropTrace();
    EXPECT_EQ(AddBerLogMsg(1, "Abbruch %s", "Hydraulische Berechnung"), 0);
    EXPECT_EQ(AddBerLogObjMsg(0, 1, 12, "Druck = %.4f > %.4f bar", 5.01, 5.001), 0);
    EXPECT_EQ(BerLogToTable(2, 7, 3, "Regler"), 0);
    const std::string trace = TraceText();
    EXPECT_EQ(1u, Count(trace, "are not stored")) << trace;
    EXPECT_NE(trace.find("does not exist without an open network; \"Abbruch Hydraulische Berechnung\""),
              std::string::npos)
        << trace;
}

} // namespace
