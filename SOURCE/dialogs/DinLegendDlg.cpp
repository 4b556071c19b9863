// The DIN title block's dialog (130): its two scales as option variables
// and the fifty text fields of the open network's title block.
#include "SOURCE/dialogs/PrintLayoutDlg.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/draw/DinTitleBlock.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/OptionVars.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Window.h"

#include <cstdio>

namespace {

// gOptnGraf.DinScale, gOptnGraf.DinTextScale.
constexpr int kDinLegendVars[] = {306, 307, -1};

// The controls of the revision rows (index, change, date, name) and of
// the approval fields A1 to A6.
constexpr int kDinRevisionCtl[4] = {6501, 6601, 6701, 6801};
constexpr int kDinApprovalCtl[6] = {6201, 6202, 6301, 6302, 6401, 6402};

// Keeps the window-transparency option at 0 while the dialog handles an
// event, so that the dialog is never drawn transparent.
class OpaqueDlogScope {
public:
    OpaqueDlogScope() : mSaved(gColors.WinTransp) { gColors.WinTransp = 0; }
    ~OpaqueDlogScope() { gColors.WinTransp = mSaved; }
    OpaqueDlogScope(const OpaqueDlogScope&) = delete;
    OpaqueDlogScope& operator=(const OpaqueDlogScope&) = delete;

private:
    int32_t mSaved;
};

template <std::size_t N>
CDinLegendDlog::Field DinField(char (&text)[N], int ctl)
{
    return {text, int(N), ctl};
}

} // namespace

CDinLegendDlog::CDinLegendDlog() : CVarMapDlog(RES_ID, 0, 0, 0, kDinLegendVars) {}

std::vector<CDinLegendDlog::Field> CDinLegendDlog::Fields()
{
    DinLegend& t = gDinLegend;
    std::vector<Field> fields = {DinField(t.F1, 6101),  DinField(t.F2, 6102),  DinField(t.F3, 6103),
                                 DinField(t.F4, 6104),  DinField(t.F5, 6106),  DinField(t.F6, 6117),
                                 DinField(t.F7, 6108),  DinField(t.F8, 6109),  DinField(t.F9, 6110),
                                 DinField(t.F10, 6116), DinField(t.F11, 6112), DinField(t.F12, 6114)};
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 4; ++c)
            fields.push_back(DinField(t.Rev[r][c], kDinRevisionCtl[c] + r));
    for (int k = 0; k < 6; ++k)
        fields.push_back(DinField(t.A[k], kDinApprovalCtl[k]));
    return fields;
}

void CDinLegendDlog::ShowTexts(WINDOW win)
{
    for (const Field& f : Fields()) {
        const WINDOW ctl = xvt_win_get_ctl(win, f.Ctl);
        if (!ctl) {
            TraceMsg(0, "Dialog 130: control %d of the title block is missing\n", f.Ctl);
            continue;
        }
        SetEditTextLimit(ctl, f.Size - 1);
        SetCtlText(ctl, f.Text);
    }
}

void CDinLegendDlog::StoreTexts(WINDOW win)
{
    for (const Field& f : Fields())
        if (const WINDOW ctl = xvt_win_get_ctl(win, f.Ctl))
            std::snprintf(f.Text, size_t(f.Size), "%s", CtlText(ctl).c_str());
}

long CDinLegendDlog::EventHandler(WINDOW win, EVENT* ev)
{
    OpaqueDlogScope opaque;
    return Handle(win, ev);
}

long CDinLegendDlog::Handle(WINDOW win, EVENT* ev)
{
    const long result = CVarMapDlog::EventHandler(win, ev);
    if (ev->type == E_CREATE) {
        ShowTexts(win);
        return result;
    }
    if (ev->type != E_CONTROL || (ev->v.ctl.id != CTL_OK && ev->v.ctl.id != CTL_APPLY))
        return result;
    UpdateChartWins();
    StoreTexts(win);
    if (gNetzMngr && IsNetworkOpen())
        gNetzMngr->mGrafModified = 1;
    if (gDinLegend.Flag == 0 && AskYesNoTxt(TXT_ASK_DEFINED) == 1)
        gDinLegend.Flag = 1;
    return result;
}
