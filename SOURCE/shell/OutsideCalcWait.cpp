// The wait for a calculation in an outside program: after the start, where
// no window loop drives the calculation timer, and in a control-file job,
// whose export and next job need the calculation's results.
#include "SOURCE/shell/CmdLineActions.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/CalcEnd.h"
#include "platform/kit/App.h"
#include "platform/kit/Inject.h"

#include <chrono>
#include <thread>

bool WaitForOutsideCalc()
{
    if (kit::IsAppRunning() && gCalcTimerId != -1)
        TraceMsg(0, "zolvex32: waiting for the outside calculation program to end\n");
    const long long bound = gCalcWaitLimitMs > 0 ? gCalcWaitLimitMs + 10 * CALC_TIMER_MS : -1;
    for (long long waited = 0; kit::IsAppRunning() && gCalcTimerId != -1; waited += CALC_TIMER_MS) {
        if (bound > 0 && waited > bound) {
            TraceMsg(0, "zolvex32: %s; its results are not read\n", CALC_WAIT_TIMED_OUT);
            StopCalcTimer();
            NoteBatchCalcFailed(CALC_WAIT_TIMED_OUT);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(CALC_TIMER_MS));
        kit::AdvanceClock(CALC_TIMER_MS);
        xvt_app_process_pending_events();
    }
    return true;
}
