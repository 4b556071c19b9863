// Operating modes: texts and numbers of a mode, and the checks of the mode
// switch.
#include "SOURCE/edit/OpMode.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/edit/Modes.h"

COpMode::COpMode(int mngr, int statusText, int statusText2, int iconId, int cursorId, int hintTextId, int helpId,
                 int flags)
    : mCursorId(cursorId), mStatusTextId(statusText), mMngr(mngr), mFlags(flags), mStatusText1(statusText),
      mStatusText2(statusText2), mIconId(iconId), mHintTextId(hintTextId), mHelpId(helpId), mModeNo(mngr)
{
}

int COpMode::ForgetObj()
{
    return 0;
}

int CKnoSearchInputMode::ForgetObj()
{
    mLastKnoNo = 0;
    return COpMode::ForgetObj();
}

char* COpMode::StatusText(char* buffer, size_t length)
{
    return LoadResString(mStatusTextId, buffer, length);
}

void SetOpMode(int NewOpMode)
{
    // The second standard-mode entry stands for the standard mode.
    if (NewOpMode == 146)
        NewOpMode = d_None;
    if (NewOpMode < 0 || NewOpMode > MaxOpModes) {
        InternalError("NewOpMode >= 0 && NewOpMode <= MaxOpModes", NewOpMode, __FILE__, __LINE__);
        return;
    }
    if (!gModes.OpModes[NewOpMode]) {
        InternalError("gModes.OpModes[NewOpMode]", NewOpMode, __FILE__, __LINE__);
        return;
    }
    // Starting and ending modes needs the graphic window and the tool bar.
    TraceMsg(0, "SetOpMode %d: mode switching is not available yet; mode %d stays current\n", NewOpMode,
             gModes.CurOpMode);
}
