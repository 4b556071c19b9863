// The reference-point dialog of the digitizer: the user digitizes a named
// point on the tablet while a 200 ms timer polls the port; the button and
// the close box cancel, and a wait beyond the time-out asks whether to go
// on waiting.
#include "SOURCE/shell/Digitizer.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/OptionVarsMisc.h"
#include "SOURCE/shell/TaskWinEvents.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/Inject.h"
#include "platform/kit/Timer.h"
#include "platform/kit/Window.h"

#include <cinttypes>
#include <cstdio>
#include <string>

namespace {

constexpr int kDlgRes = 504;
constexpr int kCtlButton = 1;
constexpr int kCtlPrompt = 5;
constexpr int kTxtPrompt = 1270;
constexpr int kTxtWaitLonger = 1271;
constexpr int kTxtPointA = 2790;
constexpr int kTxtPointO = 2791;
constexpr int kTxtPointB = 2792;
constexpr long kPollMs = 200;
// Headless nobody digitizes: the clock is moved on for at most this many
// time-outs before the dialog is closed as cancelled.
constexpr int kHeadlessTimeouts = 3;

// The open point dialog.
struct PointDlog {
    std::string Name;
    WINDOW Win = NULL_WIN;
    long Timer = XVT_TIMER_ERROR;
    long long Start = 0;
    int Result = -1; // 0 once a point was taken
};
PointDlog* sgOpen = nullptr;

void StopTimer(PointDlog& d)
{
    if (d.Timer != XVT_TIMER_ERROR)
        xvt_timer_destroy(d.Timer);
    d.Timer = XVT_TIMER_ERROR;
}

void StartTimer(PointDlog& d)
{
    d.Start = kit::ClockNow();
    d.Timer = xvt_timer_create(d.Win, kPollMs);
    if (d.Timer == XVT_TIMER_ERROR)
        TraceMsg(0, "DigiAskPoint: the dialog's timer cannot be created\n");
}

void Close(PointDlog& d, int result)
{
    StopTimer(d);
    d.Result = result;
    const WINDOW win = d.Win;
    d.Win = NULL_WIN;
    if (win != NULL_WIN && xvt_vobj_is_valid(win))
        xvt_vobj_destroy(win);
}

void Init(PointDlog& d, WINDOW win)
{
    d.Win = win;
    char prompt[256];
    std::snprintf(prompt, sizeof prompt, GetStr1(kTxtPrompt), d.Name.c_str());
    xvt_vobj_set_title(xvt_win_get_ctl(win, kCtlPrompt), prompt);
    xvt_vobj_set_title(xvt_win_get_ctl(win, kCtlButton), MessageKitLabel(gButtonTexts.Cancel).c_str());
    for (int id = 2; id <= 4; ++id)
        xvt_vobj_set_visible(xvt_win_get_ctl(win, id), false);
    StartTimer(d);
}

// One tick: a point or an error ends the dialog; a wait beyond the
// time-out asks whether to wait longer.
void Tick(PointDlog& d)
{
    CWorldPoint pnt;
    const int got = DigiConvert(pnt);
    if (d.Win == NULL_WIN)
        return; // the digitizer stopped and ended the dialog
    if (got != 0) {
        Close(d, got == 1 ? 0 : -1);
        return;
    }
    const double waited = double(kit::ClockNow() - d.Start) / 1000.0;
    if (waited <= double(gOptnDigi.Timeout))
        return;
    TraceMsg(0, "Timeout: %lf > %lf\n", waited, double(gOptnDigi.Timeout));
    StopTimer(d);
    if (AskYesNoTxt(kTxtWaitLonger) != 1)
        Close(d, -1);
    else if (d.Win != NULL_WIN)
        StartTimer(d);
}

long PointEvents(WINDOW win, EVENT* ev)
{
    const bool move = ev->type == E_MOUSE_MOVE;
    if (move)
        TraceMsg(1, "^\n");
    else
        TraceMsg(1, "\n -> Event = %s, win = %" PRIdPTR "\n", TaskWinEventName(ev->type), intptr_t(win));
    if (PointDlog* d = sgOpen) {
        switch (ev->type) {
        case E_CREATE:
            Init(*d, win);
            break;
        case E_TIMER:
            if (ev->v.timer.id == d->Timer)
                Tick(*d);
            break;
        case E_CONTROL:
            if (ev->v.ctl.id == kCtlButton)
                Close(*d, -1);
            break;
        case E_CLOSE:
            Close(*d, -1);
            break;
        default:
            break;
        }
    }
    if (move)
        TraceMsg(1, ".\n");
    else
        TraceMsg(1, " <- Event = %s, win = %" PRIdPTR "\n\n\n", TaskWinEventName(ev->type), intptr_t(win));
    return 0;
}

// Headless the dialog is still open after its creation: the clock moves
// on tick by tick as it would while a user sits at the tablet, for a few
// time-outs at most.
void RunHeadless(PointDlog& d)
{
    const long long ticks = (long long)(gOptnDigi.Timeout > 0 ? gOptnDigi.Timeout : 1) * 1000 / kPollMs + 1;
    for (long long i = 0; i < ticks * kHeadlessTimeouts && d.Win != NULL_WIN; ++i) {
        xvt_app_process_pending_events();
        if (d.Win != NULL_WIN)
            kit::AdvanceClock(kPollMs);
    }
    if (d.Win != NULL_WIN) {
        TraceMsg(0, "DigiAskPoint: no point came from the tablet; the dialog closes as cancelled\n");
        Close(d, -1);
    }
}

} // namespace

bool DigiPointDlogOpen()
{
    return sgOpen && sgOpen->Win != NULL_WIN;
}

void DigiEndPointDlog()
{
    if (DigiPointDlogOpen())
        Close(*sgOpen, -1);
}

int DigiAskPoint(float& x, float& y, const char* name)
{
    if (sgOpen)
        return -1; // one point at a time
    std::string line = "Punkt ";
    line += name;
    DigiSend(line.c_str());
    PointDlog d;
    d.Name = name;
    sgOpen = &d;
    const WINDOW win = CreateResDlg(kDlgRes, WD_MODAL, EM_ALL, PointEvents, 0);
    if (win == NULL_WIN && d.Win == NULL_WIN && d.Result != 0) {
        sgOpen = nullptr;
        xvt_dm_post_error("Unable to create Dialog!");
        return -1;
    }
    if (d.Win != NULL_WIN)
        RunHeadless(d);
    sgOpen = nullptr;
    if (d.Result != 0)
        return -1;
    x = gDigiData.xRaw;
    y = gDigiData.yRaw;
    return 0;
}

int DigiAskRefPoints()
{
    DigiData& g = gDigiData;
    if (DigiAskPoint(g.x0, g.y0, GetStr1(kTxtPointA)) != 0)
        return -1;
    if (DigiAskPoint(g.x1, g.y1, GetStr1(kTxtPointO)) != 0)
        return -1;
    return DigiAskPoint(g.x2, g.y2, GetStr1(kTxtPointB));
}
