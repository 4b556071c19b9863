// The shortest-path mode and its list window: clicks collect nodes, the
// list opens beside the plan while the mode is current, OK of the list
// runs the paths, and closing the list ends the mode.
#include "SOURCE/tools/ShortestPathMode.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/draw/HiLight.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/tools/ShortestPathList.h"
#include "SOURCE/views/WinLimits.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Window.h"

#include <algorithm>

namespace {

constexpr int kTxtLowMem = 1198;
constexpr int kTxtCaption = 20303;
constexpr int kTxtHint = 3474;
constexpr int kTxtOk = 2533;
constexpr int kTxtEmpty = 3476;
// Where the list asks to go: kept inside the task window, that is its
// lower right corner.
constexpr int kWantedPos = 10000;

void SetCtlTitle(WINDOW Win, int Id, int TextNo)
{
    if (const WINDOW Ctl = xvt_win_get_ctl(Win, Id); Ctl != NULL_WIN)
        xvt_vobj_set_title(Ctl, GetStr1(TextNo));
}

void EnableOk(WINDOW Win, int Count)
{
    if (const WINDOW Ctl = xvt_win_get_ctl(Win, SADLG_OK); Ctl != NULL_WIN)
        xvt_vobj_set_enabled(Ctl, Count > 1);
}

void MoveToLowerRight(WINDOW Win)
{
    RCT outer{};
    xvt_vobj_get_outer_rect(Win, &outer);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    RCT area{};
    GetMaxChildWinRect(&area, 0);
    RCT place{};
    place.left = short(std::max<int>(area.left, std::min(kWantedPos, area.right - width)));
    place.top = short(std::max<int>(area.top, std::min(kWantedPos, area.bottom - height)));
    place.right = short(place.left + width);
    place.bottom = short(place.top + height);
    xvt_vobj_move(Win, &place);
}

} // namespace

void CFindShortestPathList::OnDlogEvent(WINDOW Win, EVENT* Ev, int SelNo)
{
    CObjectRefList::OnDlogEvent(Win, Ev, SelNo);
    if (Ev && Ev->type == E_CREATE) {
        ShowCtls(Win, 1, {SADLG_UP, SADLG_DOWN, SADLG_DELETE, SADLG_EXTRA2});
        EnableCtls(Win, SelNo >= 0, {SADLG_DELETE});
        SetCtlTitle(Win, SADLG_INFO, kTxtHint);
        SetCtlTitle(Win, SADLG_OK, kTxtOk);
        SetCtlTitle(Win, SADLG_EXTRA2, kTxtEmpty);
        // A network without this valve type finds its paths without them.
        int loaded = 0;
        (void)PrepareMngrLoadQuiet(HYSMNGR, &loaded);
    }
    EnableOk(Win, Count());
}

long CFindShortestPathList::EventHandler(WINDOW Win, EVENT* Ev)
{
    if (Ev->type == E_CONTROL && Ev->v.ctl.id == SADLG_OK) {
        (void)Run();
        return 1;
    }
    const long result = CStructArrDlg::EventHandler(Win, Ev);
    if (Ev->type == E_CONTROL && Ev->v.ctl.id == SADLG_EXTRA2 && GetWin() != NULL_WIN) {
        Clear();
        RefreshList();
        EnableOk(Win, Count());
    }
    return result;
}

int CFindShortestPathList::CloseDlog(int Button, int KeepSaveData)
{
    const bool wasOpen = GetWin() != NULL_WIN;
    const int result = CObjectRefList::CloseDlog(Button, KeepSaveData);
    if (wasOpen && GetWin() == NULL_WIN)
        SetOpMode(d_None);
    return result;
}

void CFindShortestPathList::CloseWindow()
{
    (void)CObjectRefList::CloseDlog(SADLG_OK, 0);
}

CFindShortestPathMode::CFindShortestPathMode(int mngr, int statusText, int statusText2, int iconId, int cursorId,
                                             int hintTextId, int helpId, int flags)
    : CKnoSearchInputMode(mngr, statusText, statusText2, iconId, cursorId, hintTextId, helpId, flags)
{
}

CFindShortestPathMode::~CFindShortestPathMode() = default;

int CFindShortestPathMode::StartMode()
{
    if (!mList)
        mList = std::make_unique<CFindShortestPathList>(GetStr1(kTxtCaption));
    if (gApplSetup.LowMem) {
        MessageDlogTxt(kTxtLowMem);
        return -1;
    }
    const bool opened = mList->GetWin() == NULL_WIN;
    (void)mList->OpenDlog(nullptr, 1);
    if (opened && mList->GetWin() != NULL_WIN)
        MoveToLowerRight(mList->GetWin());
    return CInputMode::StartMode();
}

int CFindShortestPathMode::MouseUp(const CWorldPoint&, EVENT*)
{
    const bool flagged = mHighlighted != 0;
    if (flagged)
        UndoHighLight(0);
    mHighlighted = 0;
    if (!mFoundObj || !flagged)
        return -1;
    if (mList) {
        (void)mList->AddObject(mFoundObj, -1);
        if (mList->GetWin() != NULL_WIN)
            EnableOk(mList->GetWin(), mList->Count());
    }
    mFoundObj = nullptr;
    return 0;
}

void CFindShortestPathMode::EndMode()
{
    if (mList)
        mList->CloseWindow();
    CInputMode::EndMode();
}
