// The operator list, list selections and check boxes of the table
// editor's dialogs.
#include "SOURCE/editor/EdiDlgLists.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/tables/SearchOperands.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <cstring>

void FillSearchOperators(WINDOW win, int ctl, const char* current)
{
    const WINDOW list = xvt_win_get_ctl(win, ctl);
    if (list == NULL_WIN)
        return;
    xvt_list_clear(list);
    int selected = 0;
    for (int k = 0; k < ALL_OPERANDS; ++k) {
        const char* text = GetStr1(OPERAND_TEXT_BASE + k);
        xvt_list_add(list, -1, text);
        if (std::strcmp(text, current) == 0)
            selected = k;
    }
    xvt_list_set_sel(list, selected, 1);
}

std::string SelectedListText(WINDOW win, int ctl)
{
    const WINDOW list = xvt_win_get_ctl(win, ctl);
    if (list == NULL_WIN)
        return "";
    const int sel = xvt_list_get_sel_index(list);
    if (sel < 0)
        return "";
    char text[256] = {};
    xvt_list_get_elt(list, sel, text, sizeof text);
    return text;
}

bool IsCtlChecked(WINDOW win, int id)
{
    const WINDOW ctl = xvt_win_get_ctl(win, id);
    return ctl != NULL_WIN && xvt_ctl_is_checked(ctl);
}

void SetCtlChecked(WINDOW win, int id, bool on)
{
    if (const WINDOW ctl = xvt_win_get_ctl(win, id))
        xvt_ctl_set_checked(ctl, on);
}
