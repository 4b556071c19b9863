// The front end's part in the end of a calculation: the status dialog of
// an outside calculation, and the time-dependent window as far as this
// build has it.
#include "SOURCE/calcrun/CalcEndHooks.h"

#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/CalcStatus.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/OneObjFld.h"
#include "platform/kit/Controls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

constexpr short kCancelId = 2;
constexpr int kNetTimeCtl = 107;
constexpr int kElapsedCtl = 108;
constexpr int kStatusCtl = 109;
constexpr int kControlFileWidening = 600;

void SetCtlText(WINDOW dlg, int id, const char* text)
{
    if (const WINDOW ctl = xvt_win_get_ctl(dlg, id))
        xvt_vobj_set_title(ctl, text);
}

bool ControlFileGiven()
{
    return gCmndLine && gCmndLine->IsGiven(CMDOPT_CONTROLFILE);
}

// The unit of the consumers' consumption column VERBRAUCH.
std::string ConsumptionUnit()
{
    CKyxObjArr* consumers = gNetzMngr ? gNetzMngr->Obj(ABNMNGR) : nullptr;
    CKyxDbObj* db = consumers && consumers->HasDB() ? consumers->DB() : nullptr;
    const int16_t no = db && db->HasFile() ? db->FldNo("VERBRAUCH") : int16_t(0);
    OneObjFld desc;
    return no > 0 && db->FillFldDesc(no, &desc) == 0 ? desc.Unit : "";
}

// The network and its calculation time; with the run's total consumption
// once the balancing has recorded one, which is then shown only once.
void ShowNetAndTime(WINDOW dlg)
{
    char text[300];
    const char* name = gNetzMngr ? gNetzMngr->NetName() : "";
    const double from = gNetzMngr && gNetzMngr->GenData() ? double(gNetzMngr->GenData()->ZEITVON) : 0.0;
    if (gCalcRunState.RunConsumption > 0) {
        std::snprintf(text, sizeof text, "%s %fh %1.2lf %s", name, from, gCalcRunState.RunConsumption,
                      ConsumptionUnit().c_str());
        gCalcRunState.RunConsumption = -1;
    } else {
        std::snprintf(text, sizeof text, "%s %fh", name, from);
    }
    SetCtlText(dlg, kNetTimeCtl, OemUmlautsToAnsi(text));
}

// A control file's run waits for its marker: the dialog grows wide
// enough to show the marker's path.
void WidenForControlFile(WINDOW dlg)
{
    RCT outer{};
    xvt_vobj_get_outer_rect(dlg, &outer);
    outer.right += kControlFileWidening;
    xvt_vobj_move(dlg, &outer);
    if (const WINDOW status = xvt_win_get_ctl(dlg, kStatusCtl)) {
        RCT rct{};
        xvt_vobj_get_outer_rect(status, &rct);
        rct.right += kControlFileWidening - 10;
        xvt_vobj_move(status, &rct);
    }
}

void ShowStatusText(WINDOW dlg)
{
    if (ControlFileGiven()) {
        char text[600];
        std::snprintf(text, sizeof text, "Scanning for %s", CalcTempFile(kCalcMemFile).c_str());
        SetCtlText(dlg, kStatusCtl, text);
    } else {
        SetCtlText(dlg, kStatusCtl, gCalcRunState.StatusText);
    }
}

void ShowElapsed(WINDOW dlg)
{
    const double now = double(std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::system_clock::now().time_since_epoch())
                                  .count());
    char text[64];
    SetCtlText(dlg, kElapsedCtl, FormatDurationMs(now - gCalcRunState.StartTime, text));
}

} // namespace

long CalcStatusDlgHandler(WINDOW win, EVENT* ev)
{
    const EVENT_TYPE kind = ev->type;
    if (kind != E_CREATE && !gCalcRunState.StatusDlg)
        return 0;
    if (kind == E_CONTROL && ev->v.ctl.id == kCancelId) {
        gCalcRunState.Abort = 1;
        TraceMsg(0, "Calculation status dialog: the user cancelled the wait for the calculation program\n");
    }
    if (kind == E_CREATE || kind == CALCSTATUS_TOTALS) {
        gCalcRunState.StatusDlg = win;
        ShowNetAndTime(win);
    }
    if (kind == E_CREATE && ControlFileGiven())
        WidenForControlFile(win);
    if (kind == E_CREATE || kind == E_CONTROL || kind == CALCSTATUS_SHOWTEXT || kind == CALCSTATUS_ENDED) {
        if (kind != CALCSTATUS_ENDED)
            ShowStatusText(win);
        ShowElapsed(win);
    }
    if (kind == E_CLOSE)
        gCalcRunState.Abort = 1;
    if (kind == E_DESTROY)
        gCalcRunState.StatusDlg = nullptr;
    return 1;
}

long CalcStatusDlgHandler(void* Dlg, int Event)
{
    TraceMsg(1, "Calculation status dialog %p: event %d\n", Dlg, Event);
    EVENT ev{};
    ev.type = EVENT_TYPE(Event);
    return CalcStatusDlgHandler(static_cast<WINDOW>(Dlg), &ev);
}
