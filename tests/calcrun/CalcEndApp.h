// An application whose task window passes its timer ticks to the end of
// the calculation, as the program's task window does: the tests of runs
// that end outside the call (an outside program) wait through it.
#pragma once

#include "SOURCE/calcctl/CalcEnd.h"
#include "platform/kit/App.h"
#include "platform/kit/Inject.h"
#include "platform/kit/KitConst.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

inline bool CreateCalcEndApp()
{
    XVT_CONFIG config;
    return xvt_app_create(0, nullptr, 0,
                          [](WINDOW, EVENT* ev) -> long {
                              if (ev->type == E_TIMER)
                                  ::CalcEnd(ev->v.timer.id);
                              return 0;
                          },
                          &config);
}

// Ticks of the calculation timer until the run has ended (or ten seconds
// have passed, which fails the test).
inline void RunCalcTimerToTheEnd()
{
    for (int i = 0; i < 400 && gCalcTimerId != -1; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        kit::AdvanceClock(300);
    }
    EXPECT_EQ(-1, gCalcTimerId);
}
