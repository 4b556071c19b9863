// Control helpers of the calculation-parameter dialogs.
#include "SOURCE/dialogs/CalcParamCtls.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/ParamHolder.h"
#include "SOURCE/dialogs/ParamDlg.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DatePicker.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

WINDOW CtlOf(WINDOW Dlg, int Id)
{
    return xvt_win_get_ctl(Dlg, Id);
}

void EnableIds(WINDOW Dlg, std::initializer_list<int> Ids, bool On)
{
    for (int id : Ids)
        if (const WINDOW c = CtlOf(Dlg, id))
            xvt_vobj_set_enabled(c, On && !IsParamCtlWithoutFld(id));
}

void ShowIds(WINDOW Dlg, std::initializer_list<int> Ids, bool On)
{
    for (int id : Ids)
        if (const WINDOW c = CtlOf(Dlg, id))
            xvt_vobj_set_visible(c, On);
}

void SetChecked(WINDOW Dlg, int Id, bool On)
{
    if (const WINDOW c = CtlOf(Dlg, Id))
        xvt_ctl_set_checked(c, On);
}

bool IsChecked(WINDOW Dlg, int Id)
{
    const WINDOW c = CtlOf(Dlg, Id);
    return c && xvt_ctl_is_checked(c);
}

std::string ListLineText(WINDOW List, int Line)
{
    char text[256] = {};
    if (!xvt_list_get_elt(List, Line, text, sizeof text))
        return {};
    return AnsiUmlautsToOem(text);
}

std::string RecFldText(const CFldRef& Ref)
{
    CParamHolder* h = ParamHolder();
    if (!h || !h->HasFld(Ref))
        return {};
    CFldRef ref = Ref;
    char text[256] = {};
    const std::string s = h->DB()->GetText(ref.GetFldNoInDB(h->DB()), text);
    const size_t first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first, s.find_last_not_of(' ') - first + 1);
}

namespace {

// Minutes of a time "hh:mm" or "hh.mm" (a comma counts as the point).
long HhMmMinutes(std::string Text)
{
    for (char& c : Text)
        if (c == ':' || c == ',')
            c = '.';
    const double v = std::atof(Text.c_str());
    const double hours = std::floor(v);
    return long(hours) * 60 + std::lround((v - hours) * 100);
}

} // namespace

std::string PeriodEndText(WINDOW Dlg, int Picker, int Start, int Length)
{
    long minutes = HhMmMinutes(CtlText(CtlOf(Dlg, Start))) + HhMmMinutes(CtlText(CtlOf(Dlg, Length)));
    int y = 0, m = 0, d = 0;
    const WINDOW picker = CtlOf(Dlg, Picker);
    char text[64];
    if (picker && kit::DatePickerGet(picker, &y, &m, &d) == 1) {
        std::tm tm{};
        tm.tm_year = y - 1900;
        tm.tm_mon = m - 1;
        tm.tm_mday = d + int(minutes / 1440);
        minutes %= 1440;
        tm.tm_hour = 12;
        (void)timegm(&tm);
        std::snprintf(text, sizeof text, "%02d.%02d.%04d %02ld:%02ld", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900,
                      minutes / 60, minutes % 60);
    } else if (minutes >= 1440) {
        std::snprintf(text, sizeof text, "+%ld %02ld:%02ld", minutes / 1440, minutes % 1440 / 60, minutes % 60);
    } else {
        std::snprintf(text, sizeof text, "%02ld:%02ld", minutes / 60, minutes % 60);
    }
    return text;
}
