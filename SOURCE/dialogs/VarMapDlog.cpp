// Variable-map dialogs: option variables in the controls of a layout.
#include "SOURCE/dialogs/VarMapDlog.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

constexpr int kOk = 1;
constexpr int kCancel = 2;

// The table whose fields a field-number control lists.
CKyxDbObj* FldTable(int mngr)
{
    CKyxObjArr* arr = gNetzMngr && mngr > 0 && mngr <= gNetzMngr->mMaxObj ? gNetzMngr->Obj(uint16_t(mngr)) : nullptr;
    return arr && arr->HasDB() && arr->mDB && arr->mDB->HasFile() ? arr->mDB : nullptr;
}

} // namespace

CVarMapDlog::CVarMapDlog(int resId, int helpContext, int redraw, int refresh, std::vector<VarMapEntry> vars)
    : mResId(resId), mHelpContext(helpContext), mRedraw(redraw), mRefresh(refresh), mVars(std::move(vars))
{
}

int CVarMapDlog::Run(int mode)
{
    mMode = mode;
    mAccepted = false;
    if (CreateResDlg(mResId, WD_MODAL, EM_ALL, &CVarMapDlog::Dispatch, reinterpret_cast<long>(this)) == NULL_WIN) {
        xvt_dm_post_error("Unable to create Dialog!");
        return 0;
    }
    xvt_app_process_pending_events();
    if (mWin != NULL_WIN) {
        TraceMsg(0, "CVarMapDlog %d: no user answers the dialog; closed as cancelled\n", mResId);
        Close(false);
    }
    return mAccepted ? 1 : 0;
}

long CVarMapDlog::Dispatch(WINDOW win, EVENT* ev)
{
    auto* dlg = reinterpret_cast<CVarMapDlog*>(xvt_vobj_get_data(win));
    return dlg ? dlg->EventHandler(win, ev) : 0;
}

long CVarMapDlog::EventHandler(WINDOW win, EVENT* ev)
{
    switch (ev->type) {
    case E_CREATE:
        mWin = win;
        VarsToCtls();
        return 0;
    case E_CONTROL:
        if (ev->v.ctl.id == kOk) {
            if (CtlsToVars() != 0)
                return 0;
            return 1;
        }
        if (ev->v.ctl.id == kCancel)
            Close(false);
        return 0;
    case E_CLOSE:
        Close(false);
        return 0;
    default:
        return 0;
    }
}

void CVarMapDlog::Close(bool accepted)
{
    if (mWin == NULL_WIN)
        return;
    mAccepted = accepted;
    const WINDOW win = mWin;
    mWin = NULL_WIN;
    mPending = 0;
    xvt_vobj_destroy(win);
}

void CVarMapDlog::VarsToCtls()
{
    for (const VarMapEntry& v : mVars) {
        const WINDOW ctl = xvt_win_get_ctl(mWin, CTL_BASE + v.Index);
        if (ctl == NULL_WIN)
            continue;
        switch (v.Type) {
        case VarMapEntry::Switch:
            xvt_ctl_set_checked(ctl, *static_cast<int32_t*>(v.Addr) != 0);
            break;
        case VarMapEntry::Number: {
            char text[64];
            std::snprintf(text, sizeof text, v.Format ? v.Format : "%g", double(*static_cast<float*>(v.Addr)));
            xvt_vobj_set_title(ctl, text);
            break;
        }
        case VarMapEntry::FieldNo: {
            xvt_list_clear(ctl);
            if (CKyxDbObj* table = FldTable(v.FldMngr))
                for (int16_t no = 1; no <= table->FldCount(); ++no)
                    xvt_list_add(ctl, -1, table->FldName(no));
            const int16_t no = *static_cast<int16_t*>(v.Addr);
            if (no > 0)
                xvt_list_set_sel(ctl, no - 1, true);
            break;
        }
        }
    }
}

int CVarMapDlog::CtlsToVars()
{
    for (const VarMapEntry& v : mVars) {
        const WINDOW ctl = xvt_win_get_ctl(mWin, CTL_BASE + v.Index);
        if (ctl == NULL_WIN)
            continue;
        switch (v.Type) {
        case VarMapEntry::Switch:
            *static_cast<int32_t*>(v.Addr) = xvt_ctl_is_checked(ctl) ? 1 : 0;
            break;
        case VarMapEntry::Number: {
            char text[64] = {};
            xvt_vobj_get_title(ctl, text, sizeof text);
            char* end = nullptr;
            const double value = std::strtod(text, &end);
            if (end == text) {
                xvt_dm_post_error("Invalid number");
                return -1;
            }
            *static_cast<float*>(v.Addr) = float(value);
            break;
        }
        case VarMapEntry::FieldNo: {
            const int sel = xvt_list_get_sel_index(ctl);
            if (sel >= 0)
                *static_cast<int16_t*>(v.Addr) = int16_t(sel + 1);
            break;
        }
        }
    }
    return 0;
}
