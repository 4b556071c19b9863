// The interaction-mode record, and deleting and creating its modes.
#include "SOURCE/edit/Modes.h"

#include "SOURCE/base/Trace.h"
#include "platform/kit/WinState.h"

Modes gModes;

void DeleteOpModes()
{
    for (auto& mode : gModes.OpModes)
        mode.reset();
    gModes.CurOpMode = d_None;
    gModes.PrevOpMode = -1;
}

int CreateOpModes()
{
    TraceMsg(0, "CreateOpModes: the interaction modes are not created: not available yet\n");
    return -1;
}

int CurHouseNoStep()
{
    const int cur = gModes.CurOpMode;
    if (cur < 0 || cur > MaxOpModes)
        return 1;
    const auto* mode = dynamic_cast<const CInputMode*>(gModes.OpModes[size_t(cur)].get());
    return mode ? mode->mHouseNoStep : 1;
}

void PopOpMode()
{
    if (gModes.PrevOpMode == -1)
        return;
    const int back = gModes.PrevOpMode;
    gModes.PrevOpMode = -1;
    gModes.CurOpMode = back;
    xvt_win_release_pointer();
    TraceMsg(1, "PopOpMode: mode %d is current again\n", back);
}
