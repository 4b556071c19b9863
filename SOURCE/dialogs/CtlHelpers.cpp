// Control helpers of the dialogs over the kit.
#include "SOURCE/dialogs/CtlHelpers.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Draw.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kCompanionSteps[] = {1000, 2000, 3000};
// The scroll code of one line down.
constexpr short kLineDown = 2;
// The button-face colour of the dialogs.
constexpr COLOR kBtnFace = COLOR_LTGRAY;

bool IsControlOf(const EVENT* ev, int id)
{
    return ev != nullptr && ev->type == E_CONTROL && ev->v.ctl.id == id;
}

// Removes the zeros behind the decimal point and a point left alone.
void TrimZeros(std::string& text)
{
    if (text.find('.') == std::string::npos)
        return;
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
}

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

WINDOW CtlOrReport(WINDOW win, int id)
{
    const WINDOW ctl = xvt_win_get_ctl(win, id);
    if (ctl == NULL_WIN)
        InternalError("CTL_WIN(id)", id, __FILE__, __LINE__);
    return ctl;
}

// Applies set to every listed control (and with companions to those that
// exist), stopping at 0, after 64 ids, or at a missing control.
template <class Set>
void ForGroup(WINDOW win, std::initializer_list<int> ids, bool companions, Set set)
{
    int taken = 0;
    for (int id : ids) {
        if (id == 0 || taken++ == MAX_GROUP_IDS)
            return;
        const WINDOW ctl = CtlOrReport(win, id);
        if (ctl == NULL_WIN)
            return;
        set(ctl);
        if (!companions)
            continue;
        for (int step : kCompanionSteps)
            if (const WINDOW companion = xvt_win_get_ctl(win, id + step))
                set(companion);
    }
}

} // namespace

std::string CtlText(WINDOW ctl)
{
    char text[256] = {};
    xvt_vobj_get_title(ctl, text, sizeof text);
    AnsiUmlautsToOem(text);
    return text;
}

void SetCtlText(WINDOW ctl, std::string text)
{
    OemUmlautsToAnsi(text.data());
    xvt_vobj_set_title(ctl, text.c_str());
}

int IsDlgExitEvent(const EVENT* ev, int DlgButtons)
{
    if (ev == nullptr)
        return 0;
    if (ev->type == E_CLOSE)
        return 1;
    if (ev->type != E_CONTROL)
        return 0;
    const int id = ev->v.ctl.id;
    if (id == CTL_OK || id == CTL_CANCEL)
        return 1;
    return DlgButtons && id >= DLG_FIRST_DLGNO && id <= DLG_LAST_DLGNO ? 1 : 0;
}

int IsCtlFocusIn(const EVENT* ev, int Id)
{
    return IsControlOf(ev, Id) && ev->v.ctl.ci.v.edit.focus_change && ev->v.ctl.ci.v.edit.active ? 1 : 0;
}

int IsCtlFocusOut(const EVENT* ev, int Id)
{
    return IsControlOf(ev, Id) && ev->v.ctl.ci.v.edit.focus_change && !ev->v.ctl.ci.v.edit.active ? 1 : 0;
}

int IsFocusOut(const EVENT* ev)
{
    return ev != nullptr && ev->type == E_CONTROL && ev->v.ctl.ci.v.edit.focus_change && !ev->v.ctl.ci.v.edit.active
               ? 1
               : 0;
}

long GetCtlLong(WINDOW ctl)
{
    return std::atol(CtlText(ctl).c_str());
}

double GetCtlDouble(WINDOW ctl)
{
    std::string text = CtlText(ctl);
    std::replace(text.begin(), text.end(), ',', '.');
    return std::atof(text.c_str());
}

void SetCtlLong(WINDOW ctl, long value)
{
    SetCtlText(ctl, std::to_string(value));
}

void SetCtlInt(WINDOW ctl, int value)
{
    xvt_vobj_set_title(ctl, std::to_string(value).c_str());
}

void SetCtlDouble(WINDOW ctl, double value)
{
    char text[512];
    std::snprintf(text, sizeof text, "%lf", value);
    std::string s = text;
    TrimZeros(s);
    xvt_vobj_set_title(ctl, s.c_str());
}

void SetCtlFloat(WINDOW ctl, float value)
{
    char text[512];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    std::string s = text;
    TrimZeros(s);
    xvt_vobj_set_title(ctl, s.c_str());
}

void ShowCtls(WINDOW win, int visible, std::initializer_list<int> ids)
{
    ForGroup(win, ids, false, [on = int16_t(visible) != 0](WINDOW ctl) { xvt_vobj_set_visible(ctl, on); });
}

void EnableCtls(WINDOW win, int enabled, std::initializer_list<int> ids)
{
    if (!xvt_vobj_is_valid(win))
        return;
    ForGroup(win, ids, false, [on = int16_t(enabled) != 0](WINDOW ctl) { xvt_vobj_set_enabled(ctl, on); });
}

void ShowCtlGroups(WINDOW win, int visible, std::initializer_list<int> ids)
{
    ForGroup(win, ids, true, [on = int16_t(visible) != 0](WINDOW ctl) { xvt_vobj_set_visible(ctl, on); });
}

void EnableCtlGroups(WINDOW win, int enabled, std::initializer_list<int> ids)
{
    if (!xvt_vobj_is_valid(win))
        return;
    ForGroup(win, ids, true, [on = int16_t(enabled) != 0](WINDOW ctl) { xvt_vobj_set_enabled(ctl, on); });
}

void CheckRadioPair(WINDOW win, int On, int Button1, int Button2)
{
    if (On != Button1 && On != Button2) {
        InternalError("On == Button1 || On == Button2", On, __FILE__, __LINE__);
        return;
    }
    const std::array<WINDOW, 2> group{CtlOrReport(win, Button1), CtlOrReport(win, Button2)};
    if (group[0] == NULL_WIN || group[1] == NULL_WIN)
        return;
    xvt_ctl_check_radio_button(group[On == Button1 ? 0 : 1], group.data(), 2);
}

void CheckRadioRange(WINDOW win, int On, int Start, int End)
{
    if (On < Start || On > End) {
        InternalError("On >= Start && On <= End", On, __FILE__, __LINE__);
        return;
    }
    // A larger group would not fit the button table; it is refused whole.
    if (End - Start + 1 > MAX_RADIO_GROUP) {
        InternalError("End - Start < MAXRADIOS", End - Start + 1, __FILE__, __LINE__);
        return;
    }
    std::array<WINDOW, MAX_RADIO_GROUP> group{};
    const int count = End - Start + 1;
    for (int i = 0; i < count; ++i) {
        group[i] = xvt_win_get_ctl(win, Start + i);
        if (group[i] == NULL_WIN) {
            InternalError("RadioWins[i]", Start + i, __FILE__, __LINE__);
            return;
        }
    }
    xvt_ctl_check_radio_button(group[On - Start], group.data(), count);
}

void SpinCtlValue(WINDOW win, const EVENT* ev, int Id, float Step)
{
    const bool down = ev != nullptr && ev->v.ctl.ci.v.scroll.what == kLineDown;
    const WINDOW ctl = CtlOrReport(win, Id);
    if (ctl == NULL_WIN)
        return;
    const double v = std::atof(CtlText(ctl).c_str());
    const int n = static_cast<int>(v / Step + 0.5);
    const double value = (down ? n - 1 : n + 1) * static_cast<double>(Step);
    char text[512];
    std::snprintf(text, sizeof text, Step >= 1.0f ? "%0.0lf" : "%lf", value);
    const std::string formatted = Trimmed(text);
    if (value < 0.0)
        return;
    SetCtlText(ctl, formatted);
}

int CheckDateCtl(WINDOW win, const EVENT* ev, int Id)
{
    const bool confirm = IsControlOf(ev, CTL_OK) || IsControlOf(ev, CTL_APPLY);
    if (!confirm && !IsCtlFocusOut(ev, Id))
        return 1;
    const WINDOW ctl = CtlOrReport(win, Id);
    if (ctl == NULL_WIN)
        return 1;
    std::string text = Trimmed(CtlText(ctl));
    if (text.empty())
        return 1;
    char date[256] = {};
    text.copy(date, sizeof date - 1);
    if (DateTextToDbf(date, sizeof date) != 0) {
        xvt_ctl_set_text_sel(ctl, 0, 32000);
        return 0;
    }
    DbfDateToText(date, 0);
    SetCtlText(ctl, date);
    return 1;
}

void SetEditTextLimit(WINDOW ctl, int n)
{
    kit::SetEditTextLimit(ctl, n);
}

void LimitEditToDbFld(WINDOW ctl, CDbObj* theDB, int16_t FldNo)
{
    if (!theDB) {
        AssertFailed("theDB", __FILE__, __LINE__);
        return;
    }
    if (!theDB->HasFile()) {
        AssertFailed("theDB->HasFile()", __FILE__, __LINE__);
        return;
    }
    if (!theDB->FldNoValid(FldNo, 1))
        return;
    SetEditTextLimit(ctl, theDB->FldLen(FldNo, 1));
}

void LimitCtlToFldLen(CDbObj* theDB, WINDOW ctl, int16_t FldNo)
{
    LimitEditToDbFld(ctl, theDB, FldNo);
}

void UseBtnFaceColors(WINDOW win)
{
    CPEN pen;
    pen.color = kBtnFace;
    CBRUSH brush;
    brush.color = kBtnFace;
    xvt_dwin_set_cpen(win, &pen);
    xvt_dwin_set_cbrush(win, &brush);
}
