// The chart settings dialog 170 on one chart definition record: titles,
// fixed axis ranges, range values, sizes and switches; OK and Apply read
// everything back and redraw the chart window the definition is edited
// for.
#include "SOURCE/conflists/ChartDefList.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/conflists/ChartDefPrivate.h"
#include "SOURCE/conflists/DlgCtls.h"
#include "SOURCE/conflists/ModalResDlg.h"
#include "SOURCE/conflists/RecordFields.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <string>
#include <utility>

namespace {

constexpr int kDialog = 170;
constexpr int kTitle = 101;
constexpr int kText2 = 102;
constexpr int kValue = 112;
constexpr int kInfoValue = 113;
constexpr int kInt122 = 122;

// The chart window of the open dialog.
WINDOW gChartDefWin = NULL_WIN;

struct ChartDefDlogState {
    void* Rec = nullptr;
    int Result = 2;
    WINDOW Win = NULL_WIN;
};
ChartDefDlogState* sOpen = nullptr;

// Check boxes: control and field (width 2 or 4 bytes).
struct CheckField {
    int Ctl;
    size_t At;
    int Width;
};
constexpr CheckField kChecks[] = {{301, chartdef::FixedRange1, 2}, {302, chartdef::FixedRange2, 2},
                                  {303, chartdef::Flag303, 4},     {214, chartdef::Flag214, 4},
                                  {215, chartdef::Flag215, 4},     {213, chartdef::Flag213, 4},
                                  {304, chartdef::Flag304, 2},     {305, chartdef::Flag305, 2}};
// Float fields: control and field.
constexpr std::pair<int, size_t> kFloats[] = {{114, chartdef::Lower1}, {115, chartdef::Lower2},
                                              {116, chartdef::Upper1}, {117, chartdef::Upper2},
                                              {118, chartdef::Range118}, {119, chartdef::Range119},
                                              {120, chartdef::Size120}, {121, chartdef::Size121},
                                              {kInfoValue, chartdef::InfoValue}};

void SetText(WINDOW win, int id, std::string_view stored)
{
    std::string text(stored);
    xvt_vobj_set_title(dlgctl::Ctl(win, id), OemUmlautsToAnsi(text.data()));
}

std::string GetText(WINDOW win, int id, size_t width)
{
    std::string text(width, '\0');
    xvt_vobj_get_title(dlgctl::Ctl(win, id), text.data(), long(width));
    text.resize(std::char_traits<char>::length(text.c_str()));
    AnsiUmlautsToOem(text.data());
    return text;
}

void UpdateEnabling(WINDOW win)
{
    const auto on = [&](int id) { return dlgctl::Checked(win, id) ? 1 : 0; };
    EnableCtlGroups(win, on(301), {114, 116});
    EnableCtlGroups(win, on(302), {115, 117});
    EnableCtls(win, on(213), {kInt122, 1122, 2122});
    EnableCtls(win, gChartDefWin != NULL_WIN, {CTL_APPLY});
}

void Show(WINDOW win, const void* rec)
{
    using namespace chartdef;
    for (const CheckField& c : kChecks)
        xvt_ctl_set_checked(dlgctl::Ctl(win, c.Ctl),
                            (c.Width == 2 ? recfld::Get<int16_t>(rec, c.At) : recfld::Get<int32_t>(rec, c.At)) != 0);
    for (const auto& [id, at] : kFloats)
        SetCtlFloat(dlgctl::Ctl(win, id), recfld::Get<float>(rec, at));
    if (recfld::Get<int32_t>(rec, ValueAuto))
        xvt_vobj_set_title(dlgctl::Ctl(win, kValue), "");
    else
        SetCtlFloat(dlgctl::Ctl(win, kValue), recfld::Get<float>(rec, Value));
    const int16_t n = recfld::Get<int16_t>(rec, Int122);
    if (n > 0)
        SetCtlInt(dlgctl::Ctl(win, kInt122), n);
    else
        xvt_vobj_set_title(dlgctl::Ctl(win, kInt122), "");
    SetText(win, kTitle, recfld::Text(rec, Title, TitleSize));
    SetText(win, kText2, recfld::Text(rec, Text2, Text2Size));
    UpdateEnabling(win);
}

void Store(WINDOW win, void* rec)
{
    using namespace chartdef;
    for (const CheckField& c : kChecks) {
        const int on = dlgctl::Checked(win, c.Ctl) ? 1 : 0;
        if (c.Width == 2)
            recfld::Set<int16_t>(rec, c.At, int16_t(on));
        else
            recfld::Set<int32_t>(rec, c.At, on);
    }
    for (const auto& [id, at] : kFloats)
        recfld::Set<float>(rec, at, float(GetCtlDouble(dlgctl::Ctl(win, id))));
    const bool automatic = GetText(win, kValue, 64).find_first_not_of(' ') == std::string::npos;
    recfld::Set<int32_t>(rec, ValueAuto, automatic ? 1 : 0);
    recfld::Set<float>(rec, Value, automatic ? 0.0f : float(GetCtlDouble(dlgctl::Ctl(win, kValue))));
    recfld::Set<float>(rec, InfoValue, 0.0f);
    recfld::Set<int16_t>(rec, Int122, int16_t(GetCtlLong(dlgctl::Ctl(win, kInt122))));
    recfld::SetText(rec, Title, TitleSize, GetText(win, kTitle, TitleSize - 1));
    recfld::SetText(rec, Text2, Text2Size, GetText(win, kText2, Text2Size));
}

void Close(ChartDefDlogState& st, int result)
{
    CloseModalResDlg(st, result);
}

long Events(WINDOW win, EVENT* ev)
{
    if (!sOpen)
        return 1;
    ChartDefDlogState& st = *sOpen;
    if (ev->type == E_CREATE) {
        st.Win = win;
        kit::SetEditTextLimit(dlgctl::Ctl(win, kTitle), long(chartdef::TitleSize - 2));
        kit::SetEditTextLimit(dlgctl::Ctl(win, kText2), long(chartdef::Text2Size - 1));
        Show(win, st.Rec);
    } else if (ev->type == E_CLOSE) {
        Close(st, 2);
    } else if (ev->type == E_CONTROL) {
        const int id = ev->v.ctl.id;
        if ((id >= 213 && id <= 215) || (id >= 301 && id <= 305)) {
            dlgctl::Toggle(win, id);
            UpdateEnabling(win);
        } else if (id == CTL_OK || id == CTL_APPLY) {
            Store(win, st.Rec);
            Show(win, st.Rec);
            RedrawChartWin(gChartDefWin);
            if (id == CTL_OK)
                Close(st, 1);
        } else if (id == CTL_CANCEL) {
            Close(st, 2);
        }
    }
    return 1;
}

} // namespace

WINDOW ChartDefDlogWin()
{
    return sOpen ? sOpen->Win : NULL_WIN;
}

int EditChartDef(void* Rec, WINDOW ChartWin)
{
    if (!Rec)
        return 0;
    gChartDefWin = ChartWin;
    ChartDefDlogState st;
    st.Rec = Rec;
    const int made = RunModalResDlg(sOpen, st, kDialog, Events, "EditChartDef", [&st] { Close(st, 2); });
    gChartDefWin = NULL_WIN;
    return made == 0 && st.Result == 1 ? 1 : 0;
}
