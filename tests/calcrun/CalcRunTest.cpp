// The calculation front end's services refuse, with a trace line, while
// there is nothing to calculate or their owner is not built; none reports
// success.
#include "SOURCE/calcrun/CalcRun.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/calcrun/CalcSwitches.h"
#include "SOURCE/edit/UndoLock.h"

#include "tests/base/BaseFixture.h"

namespace {

using CalcRun = zlxtest::BaseFixture;

TEST_F(CalcRun, ServicesRefuseUntilTheCalculationExists)
{
    OpenTraceFile();
    EXPECT_EQ(DoCalc(), -1);
    EXPECT_EQ(AddBerLogEntry(1, 2, "pump %d", 7), -1);
    EXPECT_EQ(PurgeOldEvents(), -1);
    EXPECT_EQ(ClearQelaResults(), -1);
    const std::string trace = TraceText();
    EXPECT_NE(trace.find("DoCalc: no network is open"), std::string::npos);
    EXPECT_NE(trace.find("\"pump 7\" not stored"), std::string::npos);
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

// The solver's messages reach the log table's entry with their kind, their
// number and, for a message about an object, the object in the text.
TEST_F(CalcRun, SolverMessagesGoThroughTheLogEntry)
{
    OpenTraceFile();
    EXPECT_EQ(AddBerLogMsg(1, "Abbruch %s", "Hydraulische Berechnung"), -1);
    EXPECT_EQ(AddBerLogObjMsg(0, 1, 12, "Druck = %.4f > %.4f bar", 5.01, 5.001), -1);
    EXPECT_EQ(BerLogToTable(2, 7, 3, "Regler"), -1);
    const std::string trace = TraceText();
    EXPECT_NE(trace.find("entry (2, 1) \"Abbruch Hydraulische Berechnung\" not stored"), std::string::npos) << trace;
    EXPECT_NE(trace.find("entry (1, 0) \"1 12: Druck = 5.0100 > 5.0010 bar\" not stored"), std::string::npos);
    EXPECT_NE(trace.find("entry (1, 2) \"7 3: Regler\" not stored"), std::string::npos);
}

} // namespace
