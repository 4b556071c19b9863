// The record-count dialog 136 of a text table: where in the sample file the
// number of the table's records stands. Its position is taken from the
// definition window's marked range or typed, shown in the window, and on
// OK the number read there appears in dialog 135.
#include "SOURCE/imex/ImexTableDefs.h"

#include "SOURCE/conflists/ModalResDlg.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexCtls.h"
#include "SOURCE/imex/ImexDefWin.h"
#include "SOURCE/imex/ImexTextRecords.h"
#include "platform/kit/Controls.h"

#include <algorithm>

using namespace imextext;
using namespace imexctl;

namespace {

constexpr int kDialog = 136;
constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kTake = 200;
constexpr int kShow = 201;
constexpr int kStart = 205;
constexpr int kEnd = 206;
constexpr int kLine = 207;
constexpr int kCountInTable = 208;
constexpr int kToTheEnd = 1 << 30;

struct CountDlgState {
    WINDOW Win = NULL_WIN;
    int Result = 0;
    CIMEXTEXTTableFlds* Part = nullptr;
};

CountDlgState* sOpen = nullptr;

void OnCreate(CountDlgState& St, WINDOW Win)
{
    const unsigned char* rec = St.Part->TableRec();
    if (!rec)
        return;
    const unsigned char* pos = rec + TAB_COUNT_POS_AT;
    SetValue(Win, kStart, GetI16(pos, FLD_START_AT) + 1);
    SetValue(Win, kEnd, GetI16(pos, FLD_END_AT));
    SetValue(Win, kLine, GetI16(pos, FLD_LINE_AT) + 1);
    EnableCtls(Win, !St.Part->Delimited(), {405, kEnd, 306});
}

void OnOk(CountDlgState& St, WINDOW Win)
{
    if (unsigned char* rec = St.Part->TableRec()) {
        unsigned char* pos = rec + TAB_COUNT_POS_AT;
        PutI16(pos, FLD_START_AT, int(Value(Win, kStart) - 1));
        PutI16(pos, FLD_END_AT, int(Value(Win, kEnd)));
        PutI16(pos, FLD_LINE_AT, int(Value(Win, kLine) - 1));
        long count = -1;
        if (CIMEXDefWin* win = St.Part->DefWin()) {
            const std::string delim =
                St.Part->Delimited() ? GetText(St.Part->Config()->NetDesc(), IMEXNET_ROWDELIM_AT, IMEXNET_SHORT_TEXT) : "";
            count = ImexReadCount(win->Lines(), delim, GetI16(pos, FLD_START_AT), GetI16(pos, FLD_END_AT),
                                  GetI16(pos, FLD_LINE_AT));
        }
        if (St.Part->GetWin() != NULL_WIN)
            SetValue(St.Part->GetWin(), kCountInTable, count);
    }
    CloseModalResDlg(St, kOk);
}

void OnControl(CountDlgState& St, WINDOW Win, EVENT* Ev)
{
    const int id = Ev->v.ctl.id;
    CIMEXDefWin* win = St.Part->DefWin();
    if (id == kTake && win) {
        int start = -1, end = -1, first = -1, last = -1;
        (void)win->SelectedRange(start, end, first, last);
        SetValue(Win, kStart, start + 1);
        SetValue(Win, kEnd, end);
        SetValue(Win, kLine, first + 1);
    } else if (id == kShow && win) {
        const unsigned char* net = St.Part->Config() ? St.Part->Config()->NetDesc() : nullptr;
        const int step = std::max(1, net ? int(GetI16(net, IMEXNET_HEADERLINES_AT)) : 1);
        const int line = int(Value(Win, kLine) - 1);
        win->MarkRange(int(Value(Win, kStart) - 1), int(Value(Win, kEnd)), 0, line, kToTheEnd, step);
    } else if (id >= 305 && id <= 307) {
        SpinCtlValue(Win, Ev, id - 100, 1.0f);
    }
}

long Events(WINDOW Win, EVENT* Ev)
{
    if (!sOpen)
        return 0;
    CountDlgState& st = *sOpen;
    if (Ev->type == E_CONTROL && Ev->v.ctl.id != kOk && Ev->v.ctl.id != kCancel) {
        OnControl(st, Win, Ev);
        return 0;
    }
    return OkCancelDlgEvent(
        st, Win, Ev, [&st](WINDOW W) { OnCreate(st, W); }, [&st](WINDOW W) { OnOk(st, W); });
}

} // namespace

int CIMEXTEXTTableFlds::RecordCountDlog()
{
    CountDlgState st;
    st.Part = this;
    if (RunModalResDlg(sOpen, st, kDialog, Events, "RecordCountDlog", [&st] { CloseModalResDlg(st, kCancel); }) != 0)
        return -1;
    return st.Result;
}
