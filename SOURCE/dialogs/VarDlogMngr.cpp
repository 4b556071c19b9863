// The registry of variable dialogs, opening dialogs by number and nested
// dialogs.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/catalogs/TypeTableDlgByNo.h"
#include "SOURCE/dialogs/DlogRegistry.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/editor/EdiDlgState.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Dialogs.h"

#include <memory>

namespace {

// Runs the registered dialog DlgNo: 1 when one ran, 0 when none has the
// number, -1 after a broken registry.
int RunRegistered(int DlgNo, int Mode)
{
    for (int i = 0; i < gDlgData.VarDlogCount; ++i) {
        CVarMapDlog* dlg = gDlgData.VarDlogs[i];
        if (!dlg) {
            InternalError("gDlgData.VarDlogs[i]", i, __FILE__, __LINE__);
            return -1;
        }
        if (dlg->ResId() == DlgNo) {
            (void)dlg->Run(Mode);
            return 1;
        }
    }
    return 0;
}

// Puts the table editor's dialog record number and the help context back
// however the nested dialog ends.
struct NestedState {
    int16_t RecNo = gEdiDlgRecNo;
    int Help = gApplState.HelpContext;
    NestedState() { gEdiDlgRecNo = 0; }
    ~NestedState()
    {
        gDlgData.DlgBuff.reset();
        gApplState.HelpContext = Help;
        gEdiDlgRecNo = RecNo;
    }
    NestedState(const NestedState&) = delete;
    NestedState& operator=(const NestedState&) = delete;
};

} // namespace

int RegisterVarDlog(CVarMapDlog* Dlog)
{
    std::unique_ptr<CVarMapDlog> owned(Dlog);
    if (gDlgData.VarDlogCount >= MAXDLOGS) {
        InternalError("i < MAXDLOGS", gDlgData.VarDlogCount, __FILE__, __LINE__);
        return -1;
    }
    gDlgData.VarDlogs[gDlgData.VarDlogCount++] = owned.release();
    return 0;
}

void DeleteVarDlogs()
{
    for (int i = 0; i < gDlgData.VarDlogCount; ++i) {
        delete gDlgData.VarDlogs[i];
        gDlgData.VarDlogs[i] = nullptr;
    }
    gDlgData.VarDlogCount = 0;
}

void RunDlogByNo(int DlgNo, int Mode)
{
    const int help = gApplState.HelpContext;
    gDlgData.NextDlgNo = DlgNo;
    while (gDlgData.NextDlgNo) {
        const int d = gDlgData.NextDlgNo;
        gDlgData.NextDlgNo = 0;
        const int registered = RunRegistered(d, Mode);
        if (registered < 0)
            return;
        if (!registered && !RunTypeTableDlgByNo(d) && !RunFixedListDlog(d))
            InternalErrorNo(d, __FILE__, __LINE__);
        gApplState.HelpContext = help;
        if (!gDlgData.DlgBuff)
            xvt_app_process_pending_events();
    }
}

void RunDlog(int DlgNo)
{
    RunDlogByNo(DlgNo, 0);
}

void RunNestedDlog(WINDOW Parent, int DlgNo, int Mode)
{
    if (gDlgData.DlgBuff) {
        AssertFailed("gDlgData.DlgBuff already alloced", __FILE__, __LINE__);
        return;
    }
    gDlgData.DlgBuff = std::make_unique<std::array<int16_t, MAXDLGVARS>>(gDlgData.Vars);
    {
        NestedState restore;
        gDlgData.ParentWin = Parent;
        RunDlogByNo(DlgNo, Mode);
        if (const WINDOW ok = xvt_win_get_ctl(Parent, 1))
            xvt_scr_set_focus_vobj(ok);
        gDlgData.Vars = *gDlgData.DlgBuff;
    }
}

void ShowHelpWithContext(int Context)
{
    const int help = gApplState.HelpContext;
    gApplState.HelpContext = Context;
    // The compiled HTML help has no counterpart here: the user is told.
    TraceMsg(0, "Help %d: the compiled HTML help is not available on this system\n", Context);
    xvt_dm_post_note("The compiled HTML help (context %d) is not available on this system.", Context);
    gApplState.HelpContext = help;
}
