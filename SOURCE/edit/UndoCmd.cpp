// The undo buffer's ring of steps and the commands over it.
#include "SOURCE/edit/UndoCmd.h"

#include "SOURCE/autotest/AutoTest.h"
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/Undo.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/MenuTables.h"
#include "SOURCE/views/StatusBar.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr int kUndoMenuCmd = 32041;
constexpr int kRedoMenuCmd = 20418;
constexpr int kTxtUndoTitle = 3335;
constexpr int kTxtRedoTitle = 3336;
constexpr int kTxtAskClearUndo = 3556;
constexpr int kTxtOk = 227;
constexpr int kTxtCancel = 214;
constexpr int kTxtDontAskAgain = 2794;
// Set for the rest of the run when the user chose not to be asked again.
int sgDontAskClearUndo = 0;

void SetUndoEntryTitle(WINDOW win, int menuCmd, int textNo, int cmd)
{
    char text[UNDO_TITLE_SIZE + 64];
    std::snprintf(text, sizeof text, GetStr1(textNo), gUndoBuffer.StepTitle(cmd));
    SetMenuItemTitle(win, menuCmd, text);
}

void ForgetModeObjects()
{
    const int cur = gModes.CurOpMode;
    if (cur >= 0 && cur <= MaxOpModes && gModes.OpModes[size_t(cur)])
        gModes.OpModes[size_t(cur)]->ForgetObj();
    if (cur != d_None && gModes.OpModes[d_None])
        gModes.OpModes[d_None]->ForgetObj();
}

} // namespace

int CUndoRing::IndexOf(int cmd) const
{
    if (cmd == UNDO_CMD)
        return (mFlags & 2) ? mUsedNo : mUsedNo - 1;
    if (cmd == REDO_CMD)
        return mUsedNo + 1;
    return cmd;
}

DbfEventList* CUndoRing::NewStep()
{
    int c = 0;
    if (mCount != 0 && mCount != mUsedNo + 1 && !(mFlags & 1)) {
        // Steps were undone: a new step drops them.
        mCount = mUsedNo + 2;
        c = mUsedNo + 1;
    } else if (mCount == RECENTCOUNT) {
        // The oldest step leaves; its entry becomes the newest.
        std::rotate(mEntries.begin(), mEntries.begin() + 1, mEntries.end());
        c = RECENTCOUNT - 1;
    } else {
        c = mCount++;
    }
    mEntries[size_t(c)].Clear();
    mUsedNo = c;
    return &mEntries[size_t(c)];
}

DbfEventList* CUndoRing::CurrentStep(int force)
{
    if (mUsedNo <= 0 && !force)
        return nullptr;
    if (mUsedNo < 0) {
        AssertFailed("mUsedNo >= 0", __FILE__, __LINE__);
        return nullptr;
    }
    if (mUsedNo >= RECENTCOUNT) {
        AssertFailed("mUsedNo < RECENTCOUNT", __FILE__, __LINE__);
        return nullptr;
    }
    return &mEntries[size_t(mUsedNo)];
}

int CUndoRing::Run(int cmd)
{
    const int index = IndexOf(cmd);
    if (index < 0 || index >= mCount)
        return -1;
    DbfEventList& entry = mEntries[size_t(index)];
    if (entry.RefusesRun(cmd))
        return -1;
    if (!(mFlags & 2))
        mUsedNo = index;
    else if (cmd == UNDO_CMD)
        mUsedNo = index - 1;
    else if (cmd == REDO_CMD)
        mUsedNo = index;
    entry.Run(cmd);
    ConstructMenuTree();
    return 0;
}

int CUndoRing::IsDisabled(int cmd) const
{
    if (MenuDisableIfNoNetwork(0))
        return 1;
    const int index = IndexOf(cmd);
    return index < 0 || index >= mCount ? 1 : 0;
}

const char* CUndoRing::StepTitle(int cmd)
{
    const int index = IndexOf(cmd);
    if (index < 0 || index >= mCount)
        return "";
    return mEntries[size_t(index)].Title();
}

void CUndoRing::Clear()
{
    for (DbfEventList& e : mEntries)
        e.Clear();
    mCount = 0;
    mUsedNo = 0;
}

void RunUndoCmd(int command)
{
    LogUndoBuffer();
    (void)gUndoBuffer.Run(command);
    ForgetModeObjects();
    StatusBarDefault();
}

int IsUndoDisabled(int command)
{
    return gUndoBuffer.IsDisabled(command);
}

void UpdateUndoMenuTexts(WINDOW win)
{
    SetUndoEntryTitle(win, kUndoMenuCmd, kTxtUndoTitle, UNDO_CMD);
    SetUndoEntryTitle(win, kRedoMenuCmd, kTxtRedoTitle, REDO_CMD);
}

void ClearUndo()
{
    gUndoBuffer.Clear();
}

void ResetAskClearUndo()
{
    sgDontAskClearUndo = 0;
}

int AskClearUndo()
{
    // The automatic tests go on without the question and keep the buffer.
    if (gAutoTestRunning)
        return 0;
    if (gUnattendedRun)
        return 0;
    if (!sgDontAskClearUndo) {
        const int savedResult = gDlgData.Result;
        const std::string ok = GetStr1(kTxtOk);
        const std::string cancel = GetStr1(kTxtCancel);
        const std::string dontAsk = GetStr1(kTxtDontAskAgain);
        const int button =
            Ask4Dlog(ok.c_str(), cancel.c_str(), dontAsk.c_str(), nullptr, "%s", GetStr1(kTxtAskClearUndo));
        gDlgData.Result = savedResult;
        if (button == 1)
            return 1;
        if (button == 2)
            sgDontAskClearUndo = 1;
    }
    ClearUndo();
    return 0;
}

void LogUndoBuffer()
{
    TraceMsg(0, "\n###\n### Contents of UnDo Buffer\n");
    for (int i = 0; i < gUndoBuffer.mCount; ++i) {
        TraceMsg(0, "Frame %d\n", i);
        gUndoBuffer.mEntries[size_t(i)].Log();
    }
    TraceMsg(0, "\n###\n###\n");
}
