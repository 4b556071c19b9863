// Owner-drawn list boxes: check-list and layer rows as item data, the
// mouse tests of their check boxes and attribute columns, the drop marker
// and the layer rows' tooltip.
#include "SOURCE/shell/OwnerLists.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/conflists/MediumSettings.h"
#include "SOURCE/elemdlg/LayerEditList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/OwnerItemData.h"
#include "SOURCE/views/HintWindow.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Draw.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/OwnerRows.h"
#include "platform/kit/VobjPoints.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <string>

namespace {

constexpr COLOR kDropMarkerGrey = 0x808080;

int CheckKind(int state)
{
    switch (state) {
    case 0: return OWNER_CHECK_OFF;
    case -1: return OWNER_CHECK_MIXED;
    case -2: return OWNER_CHECK_DISABLED;
    default: return OWNER_CHECK_ON;
    }
}

bool RowExists(WINDOW list, int row)
{
    return row >= 0 && row < xvt_list_count_all(list);
}

// The kit's own check mark follows the row's kind, for lists a backend
// shows with check boxes of its own.
void SetRowCheck(WINDOW list, int row, int state)
{
    kit::SetListRowCheck(list, row, state == 0 || state == -1 || state == -2 ? state : 1);
    (void)kit::SetListItemData(list, row, OwnerItemData(CheckKind(state), row));
}

// A layer key fits the rows' 16 bits of value.
bool KeyFits(int key)
{
    if (key == int(uint16_t(key)))
        return true;
    InternalError("l == LayerKey", key, __FILE__, __LINE__);
    return false;
}

struct Layout {
    int columnWidth;
    int total;
};

Layout LayoutOf(int layout)
{
    if (layout == 1)
        return {45, 225};
    if (layout == -1)
        return {19, 38};
    return {15, 15};
}

// The row and column of a point of the list for the layout (see
// LayerRowHitTest).
int HitTestAt(WINDOW list, PNT where, int layout, int* row, int* column)
{
    const Layout l = LayoutOf(layout);
    const int r = where.v / kit::LIST_ROW_HEIGHT + kit::ListTopIndex(list);
    if (row)
        *row = r;
    if (column)
        *column = where.h / l.columnWidth;
    if (!RowExists(list, r) || where.h <= 0 || where.h >= l.total)
        return 0;
    return layout != 0 || r == xvt_list_get_sel_index(list) ? 1 : 0;
}

} // namespace

void InsertOwnerListItem(WINDOW list, const char* text, int index, int state)
{
    kit::SetOwnerDrawn(list);
    if (!kit::ListAddCheckRow(list, index, text ? text : "", 0))
        return;
    const int count = xvt_list_count_all(list);
    SetRowCheck(list, index < 0 || index >= count ? count - 1 : index, state);
}

int GetOwnerListCheck(WINDOW list, int row)
{
    if (!RowExists(list, row))
        return -1;
    switch (OwnerItemKind(uint32_t(kit::ListItemData(list, row)))) {
    case OWNER_CHECK_OFF: return 0;
    case OWNER_CHECK_ON: return 1;
    case OWNER_CHECK_DISABLED: return -2;
    default: return -1;
    }
}

void SetOwnerListCheck(WINDOW list, int row, int state)
{
    if (!RowExists(list, row))
        return;
    SetRowCheck(list, row, state);
    kit::RedrawOwnerRow(list, row);
}

int GetOwnerListValue(WINDOW list, int row)
{
    return RowExists(list, row) ? OwnerItemValue(uint32_t(kit::ListItemData(list, row))) : -1;
}

int IsOnSelectedCheck(WINDOW list)
{
    // The click is used up: a later keyboard selection is no click.
    PNT where{};
    return kit::TakeListClickPoint(list, &where) ? HitTestAt(list, where, 0, nullptr, nullptr) : 0;
}

int IsBelowLastItem(WINDOW list)
{
    PNT where{};
    if (!kit::ListClickPoint(list, &where))
        return 0;
    const int count = xvt_list_count_all(list);
    return count == 0 || where.v >= kit::ListRowTop(list, count - 1) + kit::ListRowHeight(list, count - 1) ? 1 : 0;
}

int InsertLayerRow(WINDOW list, const char* text, int index, int key, int compact)
{
    if (key > OWNER_MAX_LAYER_KEY) {
        char message[128];
        std::snprintf(message, sizeof message, "LAYER Key too high. Max Key value: %d", OWNER_MAX_LAYER_KEY);
        InternalError(message, key, __FILE__, __LINE__);
        return -1;
    }
    kit::SetOwnerDrawn(list);
    const int kind = compact ? OWNER_LAYER_COMPACT : OWNER_LAYER;
    return kit::AddOwnerRow(list, index, text ? text : "", KeyFits(key) ? OwnerItemData(kind, key) : 0);
}

void SetLayerRow(WINDOW list, int row, int key, int compact)
{
    if (!RowExists(list, row) || !KeyFits(key))
        return;
    (void)kit::SetListItemData(list, row, OwnerItemData(compact ? OWNER_LAYER_COMPACT : OWNER_LAYER, key));
    kit::RedrawOwnerRow(list, row);
}

int LayerRowHitTest(WINDOW list, int layout, int* row, int* column)
{
    PNT where{};
    return kit::ListClickPoint(list, &where) ? HitTestAt(list, where, layout, row, column) : 0;
}

void DrawDropMarker(WINDOW list, int row)
{
    RCT client{};
    xvt_vobj_get_client_rect(list, &client);
    const int top = kit::ListRowTop(list, row);
    const RCT band{top, 0, top + kit::LIST_ROW_HEIGHT, client.right - client.left};
    // Not-exclusive-or with grey: every pixel is xored with the grey's
    // complement, so a second marker gives the pixels back.
    const CPEN pen{2, PAT_SOLID, P_DOT, COLOR(~kDropMarkerGrey & 0xFFFFFF)};
    const CBRUSH hollow{PAT_HOLLOW, COLOR_WHITE};
    xvt_dwin_set_draw_mode(list, M_XOR);
    xvt_dwin_set_cpen(list, &pen);
    xvt_dwin_set_cbrush(list, &hollow);
    xvt_dwin_draw_rect(list, &band);
    xvt_dwin_set_draw_mode(list, M_COPY);
}

const CLayerEditItem* LayerRowAtPoint(WINDOW list, PNT where, int* row)
{
    if (!IsNetworkOpen() || xvt_vobj_get_type(list) != WC_LBOX || !kit::IsOwnerDrawnList(list))
        return nullptr;
    const int r = kit::ListRowAt(list, where);
    if (!RowExists(list, r))
        return nullptr;
    const uint32_t data = uint32_t(kit::ListItemData(list, r));
    const int kind = OwnerItemKind(data);
    const int key = OwnerItemValue(data);
    if ((kind != OWNER_LAYER && kind != OWNER_LAYER_COMPACT) || key == 0)
        return nullptr;
    if (row)
        *row = r;
    return GetCurLayerEditListItem(key, kind == OWNER_LAYER_COMPACT);
}

const CLayerEditItem* LayerRowAtEvent(WINDOW list, const EVENT* ev, int* row)
{
    return ev ? LayerRowAtPoint(list, ev->v.mouse.where, row) : nullptr;
}

int LayerRowTooltip(WINDOW list, PNT screen)
{
    PNT where = screen;
    xvt_vobj_translate_points(WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW)), list, &where, 1);
    int row = -1;
    const CLayerEditItem* layer = LayerRowAtPoint(list, where, &row);
    if (!layer || LayerTipsOffForMedium(gCurMedium))
        return 0;
    char name[256];
    std::string text = xvt_list_get_elt(list, row, name, sizeof name) ? name : "";
    text += "\n";
    text += layer->Info;
    StartHintText(screen, text.c_str(), 0);
    return 1;
}
