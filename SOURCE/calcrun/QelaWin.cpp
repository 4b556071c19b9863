// The window of the time-dependent simulation.
#include "SOURCE/calcrun/QelaWin.h"

#include "SOURCE/calcrun/QelaNavigator.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/Draw.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <memory>

namespace {

constexpr int kTitleText = 2730;
constexpr int kFieldPlace = 4;
constexpr int kButtonFace = 3;
constexpr int kFrameColor = 9;

} // namespace

CTTime CQelaWin::sTimeRangeEnd{};

CQelaWin::CQelaWin() : CKyxChildWin(kTitleText, W_DOC, 0, 0) {}

void CQelaWin::SetTimeRangeEnd(const CTTime& End)
{
    sTimeRangeEnd = End;
}

const CTTime& CQelaWin::TimeRangeEnd()
{
    return sTimeRangeEnd;
}

long CQelaWin::EventHandler(EVENT* Ev, WINDOW Win)
{
    mWin = Win;
    if (Ev->type == E_CREATE || Ev->type == E_SIZE)
        CreateQelaTimeCtl(Win, Ev->type == E_CREATE ? 1 : 0, kFieldPlace, kFieldPlace, 0);
    if (Ev->type == E_CHAR && Ev->v.chr.ch == K_ENTER) {
        Activate();
        return 0;
    }
    (void)QelaTimeCtlEvent(Ev, Win);
    return CKyxChildWin::EventHandler(Ev, Win);
}

void CQelaWin::Paint(EVENT*)
{
    if (mWin == NULL_WIN)
        return;
    RCT client{};
    xvt_vobj_get_client_rect(mWin, &client);
    xvt_dwin_clear(mWin, COLOR(GetUIColor(kButtonFace)));
    CPEN pen{};
    pen.width = 1;
    pen.color = COLOR(ColorOfIndex(kFrameColor));
    CBRUSH brush{};
    brush.pat = PAT_HOLLOW;
    xvt_dwin_set_cpen(mWin, &pen);
    xvt_dwin_set_cbrush(mWin, &brush);
    xvt_dwin_draw_rect(mWin, &client);
}

void RegisterQelaWin()
{
    SetSubWinFactory(QELAWIN, [](int) { return std::make_unique<CQelaWin>(); });
}
