// The table editor's print dialogs: the controls that only make sense for
// the printer or for the file are enabled with that choice, the selection
// can be printed only while cells are selected.
#include "SOURCE/editor/EdiPrntDlog.h"

#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/KyxDGlst.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/EdiKeys.h"
#include "SOURCE/editor/EdiPrint.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/PrintRec.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

namespace {

constexpr int kPrintHelpId = 10406;
constexpr int kCtlOk = 1;
constexpr int kCtlAll = 30;
constexpr int kCtlSelection = 31;
constexpr int kCtlPageSetup = 10;
constexpr int kCtlFileLayoutLabel = 21;
constexpr int kCtlToFile = 1280;
constexpr int kCtlDelis = 1195;
constexpr int kCtlCut = 1090;
constexpr int kPrintVars[] = {87, 274, 275, 276, 277, 278, 279, 280, -1};
constexpr int kFileVars[] = {195, 196, 98, 90, 81, 88, 89, 91, 281, -1};

bool Checked(WINDOW win, int id)
{
    const WINDOW ctl = xvt_win_get_ctl(win, id);
    return ctl != NULL_WIN && xvt_ctl_is_checked(ctl);
}

void SetChecked(WINDOW win, int id, bool checked)
{
    if (const WINDOW ctl = xvt_win_get_ctl(win, id); ctl != NULL_WIN)
        xvt_ctl_set_checked(ctl, checked);
}

void UpdatePrintCtls(WINDOW win)
{
    const int toFile = Checked(win, kCtlToFile) ? 1 : 0;
    EnableCtls(win, !toFile,
               {1274, 1275, 1276, 1277, 2274, 2275, 2276, 2277, 3274, 3275, 3276, 3277, kCtlPageSetup});
    EnableCtls(win, toFile, {EDIFILEPRNT_DLG_RES, kCtlFileLayoutLabel});
    EnableCtls(win, !toFile || gOptnEdi.PrnPages, {1278, 1279});
}

void UpdateFileCtls(WINDOW win)
{
    const int delis = Checked(win, kCtlDelis) ? 1 : 0;
    EnableCtls(win, Checked(win, kCtlCut), {2090, 1081, 2081});
    EnableCtls(win, delis, {1196, 2196, 3196});
    EnableCtls(win, !delis, {1088, 1089, 1091});
}

} // namespace

int32_t gEdiPrnSelection = 0;

CEdiPrntDlog::CEdiPrntDlog() : CVarMapDlog(EDIPRNT_DLG_RES, kPrintHelpId, 0, 0, kPrintVars) {}

long CEdiPrntDlog::EventHandler(WINDOW win, EVENT* ev)
{
    const int id = ev->type == E_CONTROL ? ev->v.ctl.id : 0;
    if (id == kCtlOk)
        gEdiPrnSelection = Checked(win, kCtlSelection) ? 1 : 0;
    const long result = CVarMapDlog::EventHandler(win, ev);
    if (ev->type == E_CREATE) {
        CEdiWin* editor = GetCurEdiWin();
        const bool selected = editor && editor->HasSelBox();
        SetChecked(win, kCtlSelection, selected);
        SetChecked(win, kCtlAll, !selected);
        EnableCtls(win, selected, {kCtlSelection});
        UpdatePrintCtls(win);
    } else if (id == kCtlToFile) {
        UpdatePrintCtls(win);
    } else if (id == kCtlAll || id == kCtlSelection) {
        SetChecked(win, kCtlAll, id == kCtlAll);
        SetChecked(win, kCtlSelection, id == kCtlSelection);
    } else if (id == kCtlPageSetup && gEdiPrinter) {
        (void)gEdiPrinter->PageSetup(); // always 0
    }
    return result;
}

void CEdiPrntDlog::AfterDialog()
{
    if (gDlgData.Result == 1 && Mode() == 0)
        EdiPrintCurrent(gEdiPrnSelection);
}

CEdiFilePrntDlog::CEdiFilePrntDlog() : CVarMapDlog(EDIFILEPRNT_DLG_RES, 0, 0, 0, kFileVars) {}

long CEdiFilePrntDlog::EventHandler(WINDOW win, EVENT* ev)
{
    const long result = CVarMapDlog::EventHandler(win, ev);
    if (ev->type == E_CREATE || (ev->type == E_CONTROL && (ev->v.ctl.id == kCtlCut || ev->v.ctl.id == kCtlDelis)))
        UpdateFileCtls(win);
    return result;
}

void RunEdiPrntDlog(int mode)
{
    RunDlogByNo(EDIPRNT_DLG_RES, mode);
}
