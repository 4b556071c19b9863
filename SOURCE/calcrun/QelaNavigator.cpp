// The time navigator: shown time, its field and the steps between stored
// times.
#include "SOURCE/calcrun/QelaNavigator.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcrun/ProjectResults.h"
#include "SOURCE/calcrun/ResultArchive.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/ChildWin.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/WinTypes.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <cstring>

CTTime gQelaShowTime;

namespace {

constexpr int kTxtNoResults = 2762;
constexpr int kTimeFormat = 4;
constexpr int kSpatialChartWin = 12;

bool NetOpen()
{
    return gNetzMngr && gNetzMngr->mIsOpen;
}

WINDOW ToolWindow()
{
    CKyxChildWin* tool = gSubWinMgr.GetSub(TOOLWIN);
    return tool ? tool->mWin : NULL_WIN;
}

bool AnyResultTableOpen()
{
    for (uint16_t type : ResultTypes())
        if (CKyxObjArr* mngr = gNetzMngr->Obj(type); mngr && mngr->HasOwnTableFile())
            return true;
    return false;
}

char* TimeText(const CTTime& Time, char* Buf, size_t Size)
{
    Time.Format(Buf, Size, kTimeFormat);
    return Buf;
}

// The flow-direction flags of every link from its FLUSS value.
void SetFlowDirections()
{
    for (uint16_t m = 1; m <= gNetzMngr->mMaxObj; ++m) {
        CKyxObjArr* mngr = gNetzMngr->Obj(m);
        CFldMap* map = mngr ? mngr->FldMap() : nullptr;
        if (!mngr || !mngr->IsStrek() || !map)
            continue;
        CFldRef& flow = (*map)[CFldMap::kFlow];
        for (int32_t n = 1; n <= mngr->Count(); ++n)
            if (auto* link = dynamic_cast<CStrObj*>(mngr->GetObj(n)))
                link->SetFlowState(link->dGetFld(flow));
    }
}

// The new shown time into the tables and onto the screen; false (after
// text 2762) when no results were stored for it.
bool LoadShownTime(const CTTime& Previous)
{
    if (!gQelaShowTime.IsAbsolute())
        gQelaShowTime.mDay = 0;
    if (LoadResultsOfTime(gQelaShowTime) != 0) {
        char text[64];
        MessageDlog(GetStr1(kTxtNoResults), TimeText(gQelaShowTime, text, sizeof text));
        gQelaShowTime = Previous;
        // A restore that failed part way leaves some tables at the new
        // time: the old one is loaded again, so that all show one time.
        if (LoadResultsOfTime(Previous) != 0)
            TraceMsg(0, "QelaTimeCtlEvent: the results of the previous time could not be loaded again\n");
        RefreshQelaTime();
        return false;
    }
    (void)gStyleMngr.UpdateFldStyles(0, 0, 0);
    SetFlowDirections();
    gSubWinMgr.UpdateSubs(kSpatialChartWin);
    InvalidateGrafWin();
    gSubWinMgr.UpdateSubs(0);
    RefreshQelaTime();
    return true;
}

// A time text: digits with the separators of dates and clocks only.
bool LooksLikeTime(const char* Text)
{
    bool digit = false;
    for (const char* p = Text; *p; ++p) {
        if (*p >= '0' && *p <= '9')
            digit = true;
        else if (!std::strchr(" :.+-/", *p))
            return false;
    }
    return digit;
}

bool NavigatorIdle()
{
    return !gApplState.Calculating && !gApplState.CalcBusy && !gApplState.ReadingNetz && NetOpen() && !gQelaActive;
}

} // namespace

CTTime QelaStartTime()
{
    CTTime t;
    t.SetHHMM(NetOpen() ? gNetzMngr->GenData()->ZEITVON : 0.0f);
    t.mYear = t.mMonth = 0;
    t.mDay = 0;
    return t;
}

void SetQelaShowTime(const CTTime& Time)
{
    gQelaShowTime = Time;
    RefreshQelaTime();
}

void RefreshQelaTime()
{
    ShowQelaTime(0);
}

void ShowQelaTime(int FromStart)
{
    const WINDOW tool = ToolWindow();
    if (!NetOpen() || tool == NULL_WIN)
        return;
    if (FromStart) {
        gQelaShowTime = QelaStartTime();
        gQelaShowTime.NormalizeClock();
    }
    if (const WINDOW field = xvt_win_get_ctl(tool, kQelaTimeCtl); field != NULL_WIN) {
        char text[64];
        xvt_vobj_set_title(field, TimeText(gQelaShowTime, text, sizeof text));
    }
    UpdateQelaTimeCtls(tool);
    if (const WINDOW net = xvt_win_get_ctl(tool, kQelaNetCtl); net != NULL_WIN)
        xvt_vobj_set_enabled(net, NetOpen());
}

void UpdateQelaTimeCtls(WINDOW Win)
{
    const WINDOW field = Win != NULL_WIN ? xvt_win_get_ctl(Win, kQelaTimeCtl) : NULL_WIN;
    if (field == NULL_WIN)
        return;
    xvt_vobj_set_enabled(field, NetOpen() && AnyResultTableOpen());
    xvt_vobj_set_visible(field, NetOpen());
}

void CreateQelaTimeCtl(WINDOW Win, int Create, int Y, int X, int Width)
{
    if (Win == NULL_WIN)
        return;
    RCT client{};
    xvt_vobj_get_client_rect(Win, &client);
    const int width = Width > 0 ? Width : int(xvt_vobj_get_attr(NULL_WIN, ATTR_CTL_BUTTON_HEIGHT));
    const RCT rct{client.top + Y, client.left + X, client.top + Y + kQelaTimeCtlHeight, client.left + X + width};
    WINDOW field = xvt_win_get_ctl(Win, kQelaTimeCtl);
    if (field == NULL_WIN)
        field = xvt_ctl_create(WC_EDIT, &rct, "", Win, 0, kQelaTimeCtl);
    else
        xvt_vobj_move(field, &rct);
    if (!Create || field == NULL_WIN)
        return;
    gQelaShowTime = QelaStartTime();
    xvt_vobj_set_title(field, gQelaShowTime.FormatRel());
}

long QelaTimeCtlEvent(EVENT* Ev, WINDOW Win)
{
    if (!Ev)
        return 0;
    if (Ev->type == E_CREATE) {
        gQelaShowTime = QelaStartTime();
        return 0;
    }
    if (Ev->type != E_CONTROL || !NavigatorIdle())
        return 0;
    const CTTime previous = gQelaShowTime;
    const int step = GetTimeStepMinutes();
    switch (Ev->v.ctl.id) {
    case kQelaLaterCtl:
        gQelaShowTime.Add(0, 0, step, 1);
        break;
    case kQelaEarlierCtl:
        gQelaShowTime.Add(0, 0, -step, 1);
        break;
    case kQelaTimeCtl: {
        if (!Ev->v.ctl.ci.v.edit.focus_change || Ev->v.ctl.ci.v.edit.active)
            return 0;
        char text[256] = {};
        const WINDOW field = xvt_win_get_ctl(Win, kQelaTimeCtl);
        if (field != NULL_WIN && xvt_vobj_get_title(field, text, sizeof text) && LooksLikeTime(text)) {
            gQelaShowTime.Clear();
            gQelaShowTime.Parse(text, 0);
            if (gQelaShowTime.IsAbsolute())
                gQelaShowTime.NormalizeClock();
        }
        break;
    }
    default:
        return 0;
    }
    (void)LoadShownTime(previous);
    return 1;
}
