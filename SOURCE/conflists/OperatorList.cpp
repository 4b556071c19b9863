// The operator choice list: filling it by field kind, selecting the line
// of a code and reading the chosen code back.
#include "SOURCE/conflists/OperatorList.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/editor/EdiReplaceSettings.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/Controls.h"

#include <cstring>
#include <string>

namespace {

constexpr int kTxtNone = 100;
constexpr int kTxtFirstLabel = 6500;

// True when line 0 of the list is the "none" line.
bool HasNoneLine(WINDOW Ctl)
{
    char first[256] = {};
    return xvt_list_get_elt(Ctl, 0, first, sizeof first) && std::strcmp(first, GetStr1(kTxtNone)) == 0;
}

} // namespace

void FillOperatorList(WINDOW Win, int Ctl, int Numeric, const char* CurCode, int WithoutNone)
{
    const WINDOW list = xvt_win_get_ctl(Win, Ctl);
    if (list == NULL_WIN)
        return;
    const int previous = xvt_list_get_sel_index(list);
    xvt_list_suspend(list);
    xvt_list_clear(list);
    const int lead = WithoutNone ? 0 : 1;
    if (lead)
        xvt_list_add(list, -1, GetStr1(kTxtNone));
    const int codes = !Numeric ? 1 : WithoutNone ? BINARY_OPERATOR_COUNT : OPERATOR_COUNT;
    for (int i = 0; i < codes; ++i)
        xvt_list_add(list, -1, GetStr1(kTxtFirstLabel + i));
    int sel = previous;
    if (CurCode && *CurCode) {
        if (const char* at = std::strchr(OperatorCodes, *CurCode); at && at - OperatorCodes < codes)
            sel = int(at - OperatorCodes) + lead;
    }
    const int lines = lead + codes;
    if (sel >= lines || (sel < 0 && lead))
        sel = 0;
    if (sel >= 0)
        xvt_list_set_sel(list, sel, true);
    xvt_list_resume(list);
}

void FillOperatorListForField(WINDOW Win, int Ctl, CDbObj* Table, int16_t FldNo, const char* CurCode,
                              int WithoutNone)
{
    const int numeric = Table ? Table->FldIsNum(FldNo, 0) : 1;
    FillOperatorList(Win, Ctl, numeric, CurCode, WithoutNone);
}

void FillOperatorListForReplace(WINDOW Win, int Ctl, CDbObj* Table, const EdiReplaceSettings& Settings,
                                int WithoutNone)
{
    FillOperatorListForField(Win, Ctl, Table, Settings.FldNo, Settings.Op, WithoutNone);
}

int IsBinaryOperatorSel(WINDOW Win, int Ctl)
{
    const WINDOW list = xvt_win_get_ctl(Win, Ctl);
    int sel = list == NULL_WIN ? -1 : xvt_list_get_sel_index(list);
    if (sel >= 0 && HasNoneLine(list))
        --sel;
    return sel >= 0 && sel < BINARY_OPERATOR_COUNT ? 1 : 0;
}

char* GetSelOperator(WINDOW Win, int Ctl, char* Code)
{
    Code[0] = Code[1] = 0;
    const WINDOW list = xvt_win_get_ctl(Win, Ctl);
    int sel = list == NULL_WIN ? -1 : xvt_list_get_sel_index(list);
    if (sel >= 0 && HasNoneLine(list))
        --sel;
    if (sel >= 0 && sel < OPERATOR_COUNT)
        Code[0] = OperatorCodes[sel];
    return Code;
}
