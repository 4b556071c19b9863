// The program's own operating modes and their numbers, texts, icons and
// cursors.
#include "SOURCE/edit/FixedModes.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/calcrun/CalcSwitches.h"
#include "SOURCE/calcrun/EntflechtMode.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/elemdlg/PlanPrint.h"
#include "SOURCE/netfiles/NetOpenClose.h"
#include "SOURCE/netfiles/ReorgNet.h"
#include "SOURCE/shell/MenuPredicates.h"
#include "SOURCE/shell/RecentViews.h"
#include "SOURCE/tools/ShortestPathMode.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/Zoom.h"

#include <memory>

namespace {

constexpr int kCalcMode = 139;

template <class Mode, class... Args>
void Make(int no, Args... args)
{
    auto mode = std::make_unique<Mode>(args...);
    mode->mModeNo = no;
    gModes.OpModes[size_t(no)] = std::move(mode);
}

template <class Mode>
void MakeAction(int no, int icon, int hint, CActionMode::Action action, OpModeMenuRoutine menuRoutine = nullptr,
                int menuArg = 0)
{
    Make<Mode>(no, no, icon, hint, action, menuRoutine, menuArg);
}

// A dialog mode opens its dialog as the menu item of that dialog does.
template <class Mode, int DlgNo>
void MakeDialogAction(int no, int icon, int hint)
{
    MakeAction<Mode>(
        no, icon, hint,
        [] {
            MenuRunDlog(DlgNo);
            return 0;
        },
        MenuRunDlog, DlgNo);
}

void MakeInputModes()
{
    Make<CKuSInputMode>(131, 1, 0, 0, 115, 115, 1729, 10098, 1);
    gModes.OpModes[131]->SetElectricCursors(1115, 1115);
    static_cast<CInputMode&>(*gModes.OpModes[131]).SetMngr2(2);
    Make<CKnoInsertMode>(133, 0, 1848, 0, 117, 117, 1743, 0, 1);
    gModes.OpModes[133]->SetElectricCursors(1117, 1117);
    Make<CKuSInputMode>(158, 37, 0, 0, 0, 315, 1729, 10364, 1);
    static_cast<CInputMode&>(*gModes.OpModes[158]).SetMngr2(38);
    Make<CBusInputMode>(159, 1, 1839, 0, 0, 145, 1730, 10956, 1);
    Make<CAssignExistingDefectMode>(160, 65, 20315, 0, 0, 252, 0, 0, 0);
    Make<CFindShortestPathMode>(162, 1, 0, 0, 0, 0, 0, 10295, 0);
}

void MakeViewModes()
{
    Make<CPanMode>(135, 0, 0, 0, 142, 250, 1945, 0, 0);
    Make<CZoomMode>(136, 0, 1861, 0, 120, 120, 1726, 0, 0);
    Make<CZoomMode>(140, 0, 1861, 0, 124, 124, 1748, 0, 0);
    Make<CStandardMode>(146, 0, 0, 0, 0, 0, 1927, 0, 2);
    Make<CEntflechtMode>(155, 1, 0, 0, 0, 0, 1761, 0, 0);
    Make<CLassoMode>(156, 0, 0, 0, 0, 215, 1762, 0, 0);
    Make<CScaleMode>(157, 0, 0, 0, 0, 0, 1763, 0, 0);
    Make<CMeasureMode>(161, 0, 0, 0, 0, 144, 0, 2021600, 0);
}

void MakeActionModes()
{
    MakeAction<CUnZoomMode>(
        137, 121, 1727,
        [] {
            SelectRecentView(RECENTVIEW_BACK);
            return 0;
        },
        SelectRecentView, RECENTVIEW_BACK);
    MakeAction<CGesNet>(138, 122, 1725, [] { return ZoomToBorderDefault(); });
    MakeAction<CCalcMode>(kCalcMode, 123, 1728, nullptr);
    gModes.OpModes[kCalcMode]->mFlags = 0;
    MakeAction<CPrnUnZoomMode>(141, 125, 1749, [] {
        PreviewZoomOut();
        return 0;
    });
    MakeAction<CPrnGesNet>(142, 126, 1747, [] {
        ResetPreviewZoom();
        return 0;
    });
    MakeAction<CPrintMode>(143, 127, 1746, PrintPlan);
    MakeAction<CPrintEndMode>(144, 128, 1745, EndPreview);
    MakeDialogAction<CPrintLayout, 106>(145, 129, 1750);
    MakeDialogAction<CInfoDlgMode, 103>(149, 133, 1758);
    MakeDialogAction<CDarstellMode, kDarstellDlog>(150, 132, 1794);
    MakeAction<CRestoreViewMode>(151, 131, 1757, nullptr);
    MakeAction<CPreviewMode>(152, 127, 1760, TogglePreview);
    MakeAction<COpenFileMode>(153, 130, 1755, [] { return OpenNetCommand(); });
    MakeDialogAction<CEdiSearchMode, 116>(154, 134, 1759);
    MakeAction<CReorMode>(163, 160, 3324, [] { return ReorgOpenNet(); });
}

} // namespace

CActionMode::CActionMode(int no, int icon, int hint, Action action, OpModeMenuRoutine menuRoutine, int menuArg)
    : COpMode(0, 0, 0, icon, 0, hint, 0, OPMODE_ONESHOT), mAction(action), mMenuRoutine(menuRoutine),
      mMenuArg(menuArg)
{
    mModeNo = no;
}

int CActionMode::IsMenuAction(OpModeMenuRoutine routine, int arg) const
{
    return mMenuRoutine && routine == mMenuRoutine && arg == mMenuArg ? 1 : 0;
}

int OpModeOfMenuAction(OpModeMenuRoutine routine, int arg)
{
    for (int no = 0; no <= MaxOpModes; ++no)
        if (const COpMode* mode = OpModeAt(no); mode && mode->IsMenuAction(routine, arg))
            return no;
    return -1;
}

int CActionMode::StartMode()
{
    if (!mAction) {
        TraceMsg(0, "StartMode of mode %d: its action is not available yet\n", mModeNo);
        return -1;
    }
    (void)mAction(); // the action reports its own failures
    return 0;
}

int CCalcMode::StartMode()
{
    return CalcCommand();
}

void CreateFixedOpModes()
{
    Make<CStandardMode>(d_None, 0, 0, 0, 100, 0, 1724, 0, 0);
    MakeInputModes();
    MakeViewModes();
    MakeActionModes();
}
