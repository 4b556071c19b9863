// Owner-drawn combo boxes: the pickers of colours, widths, line types,
// patterns and sizes. They keep no strings: an item is its item data.
#include "SOURCE/shell/OwnerItemData.h"
#include "SOURCE/shell/OwnerLists.h"

#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/NativeHook.h"
#include "platform/kit/OwnerRows.h"
#include "platform/kit/Window.h"

namespace {

constexpr int kDropDownHeight = 200;

void AddItem(WINDOW combo, int kind, int value)
{
    (void)kit::AddOwnerRow(combo, -1, "", OwnerItemData(kind, value));
}

// Whether one of the first two items is a none or automatic entry.
bool HasNoneOrAuto(WINDOW combo)
{
    for (int i = 0; i < 2 && i < xvt_list_count_all(combo); ++i) {
        const int value = OwnerItemValue(uint32_t(kit::ListItemData(combo, i)));
        if (value == OWNER_NONE || value == OWNER_AUTO)
            return true;
    }
    return false;
}

} // namespace

WINDOW CreateOwnerCombo(WINDOW win, const RCT* rct, int ctlId, int create)
{
    if (!rct)
        return NULL_WIN;
    const RCT place{rct->top, rct->left, rct->top + kDropDownHeight, rct->right};
    if (!create) {
        const WINDOW combo = xvt_win_get_ctl(win, ctlId);
        if (combo != NULL_WIN)
            xvt_vobj_move(combo, &place);
        return combo;
    }
    return xvt_ctl_create(WC_LISTBUTTON, &place, "", win, kit::CTL_FLAG_OWNER_DRAWN, ctlId);
}

void OwnerComboReset(WINDOW combo)
{
    xvt_list_clear(combo);
}

void OwnerComboAddNone(WINDOW combo, int kind)
{
    AddItem(combo, kind, OWNER_NONE);
}

void OwnerComboAddAuto(WINDOW combo, int kind)
{
    AddItem(combo, kind, OWNER_AUTO);
}

void OwnerComboFillKind(WINDOW combo, int kind, int count, int sel)
{
    const int first = xvt_list_count_all(combo);
    for (int value = 0; value < count; ++value)
        AddItem(combo, kind, value);
    xvt_list_set_sel(combo, IsColorKind(kind) ? first + ColorNumberToDisplayPos(sel) : sel, true);
}

void OwnerComboFill(WINDOW combo, int count, int sel)
{
    OwnerComboFillKind(combo, OWNER_COLOR, count, sel);
}

void OwnerComboFillMapped(WINDOW combo, int count, int sel, int mapped)
{
    OwnerComboFill(combo, count, mapped ? ColorIndexToColorNumber(sel) : sel);
}

int OwnerComboGetSel(WINDOW combo)
{
    const int sel = xvt_list_get_sel_index(combo);
    if (sel < 0)
        return 1;
    const uint32_t data = uint32_t(kit::ListItemData(combo, sel));
    if (!IsColorKind(OwnerItemKind(data)))
        return sel;
    return DisplayPosToColorNumber(OwnerItemValue(data)) + (HasNoneOrAuto(combo) ? 1 : 0);
}

int OwnerComboGetSelMapped(WINDOW combo, int mapped)
{
    const int sel = OwnerComboGetSel(combo);
    return mapped && sel >= 0 && sel <= 15 ? ColorNumberToColorIndex(sel) : sel;
}
