// Owner-drawn rows: measuring and painting through the native hook, each
// row painted on a scratch window of the row's size whose image becomes
// the row's picture.
#include "platform/kit/OwnerRows.h"

#include "platform/kit/BmpPicture.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Core.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Draw.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/NativeHook.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kit::detail;

namespace {

constexpr COLOR kHighlight = 0x0078D7;

kit::detail::ThemePainters& Painters()
{
    static kit::detail::ThemePainters painters;
    return painters;
}

bool IsCombo(WINDOW ctl)
{
    const WIN_TYPE type = xvt_vobj_get_type(ctl);
    return type == WC_LISTBUTTON || type == WC_LISTEDIT;
}

// The window every row is painted on: never shown, resized to each row,
// made again after the application was destroyed.
WinObj& ScratchWindow(int width, int height)
{
    static WINDOW scratch = NULL_WIN;
    WinObj* w = Find(scratch);
    if (!w || w->destroying) {
        auto made = std::make_unique<WinObj>();
        made->kind = W_PLAIN;
        made->visible = false;
        w = &Register(std::move(made));
        scratch = w->handle;
    }
    w->client = RCT{0, 0, std::max(height, 1), std::max(width, 1)};
    w->outer = w->client;
    w->surface.reset();
    w->draw = DrawState{};
    return *w;
}

// The straight RGBA pixels of a window's image.
std::unique_ptr<kit::Picture> PictureOf(WinObj& w)
{
    cairo_surface_t* image = Surface(w);
    cairo_surface_flush(image);
    auto pic = std::make_unique<kit::Picture>();
    pic->Width = cairo_image_surface_get_width(image);
    pic->Height = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    pic->Rgba.reserve(size_t(pic->Width) * size_t(pic->Height) * 4);
    for (int y = 0; y < pic->Height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < pic->Width; ++x) {
            const uint32_t px = row[x];
            pic->Rgba.insert(pic->Rgba.end(), {uint8_t(px >> 16), uint8_t(px >> 8), uint8_t(px), 255});
        }
    }
    return pic;
}

// A row the program left to the kit: its text on white, or on the
// highlight when selected.
void PaintPlainRow(const DRAWITEMSTRUCT& item)
{
    WinObj* w = DrawTarget(WindowOfDc(item.hDC));
    if (!w)
        return;
    const bool selected = item.itemState & ODS_SELECTED;
    const RCT box{item.rcItem.top, item.rcItem.left, item.rcItem.bottom, item.rcItem.right};
    const CBRUSH brush{PAT_SOLID, selected ? kHighlight : COLOR_WHITE};
    const CPEN pen{1, PAT_HOLLOW, P_SOLID, COLOR_WHITE};
    xvt_dwin_set_cbrush(w->handle, &brush);
    xvt_dwin_set_cpen(w->handle, &pen);
    xvt_dwin_draw_rect(w->handle, &box);
    std::vector<char> text(1024);
    const int row = item.itemID;
    const char* line = row >= 0 ? xvt_list_get_elt(item.hwndItem, row, text.data(), long(text.size())) : nullptr;
    if (line && *line) {
        xvt_dwin_set_fore_color(w->handle, selected ? COLOR_WHITE : COLOR_BLACK);
        xvt_dwin_draw_text(w->handle, box.left + 2, box.bottom - 3, line, -1);
    }
}

} // namespace

namespace kit {

bool IsOwnerDrawnList(WINDOW ctl)
{
    const WinObj* w = Find(ctl);
    return w && (w->kind == WC_LBOX || IsCombo(ctl)) && (w->flags & CTL_FLAG_OWNER_DRAWN) != 0;
}

void SetOwnerDrawn(WINDOW ctl)
{
    WinObj* w = Find(ctl);
    if (!w || (w->kind != WC_LBOX && !IsCombo(ctl)) || (w->flags & CTL_FLAG_OWNER_DRAWN))
        return;
    w->flags |= CTL_FLAG_OWNER_DRAWN;
    TheBackend().ControlChanged(*w);
}

int AddOwnerRow(WINDOW ctl, int index, const char* text, uint32_t data)
{
    const int row = ListAddDataRow(ctl, index, text, data);
    if (row < 0)
        return -1;
    MEASUREITEMSTRUCT measure;
    measure.CtlType = IsCombo(ctl) ? ODT_COMBOBOX : ODT_LISTBOX;
    measure.CtlID = unsigned(ControlIdOf(ctl));
    measure.itemID = row;
    measure.itemData = data;
    measure.hwndItem = ctl;
    measure.itemHeight = unsigned(ListDefaultRowHeight(ctl));
    RawMsg msg;
    msg.kind = RawKind::MeasureItem;
    msg.win = ctl;
    msg.measureItem = &measure;
    if (RunNativeHook(msg) == 0 && measure.itemHeight > 0)
        (void)SetListRowHeight(ctl, row, int(measure.itemHeight));
    return row;
}

bool PaintOwnerRow(DRAWITEMSTRUCT& item)
{
    RawMsg msg;
    msg.kind = RawKind::DrawItem;
    msg.win = item.hwndItem;
    msg.drawItem = &item;
    return RunNativeHook(msg) == 0;
}

std::unique_ptr<Picture> RenderOwnerRow(WINDOW ctl, int row)
{
    const bool combo = IsCombo(ctl);
    const int count = xvt_list_count_all(ctl);
    const int sel = xvt_list_get_sel_index(ctl);
    const int shown = row < 0 && combo ? sel : row;
    if (!xvt_vobj_is_valid(ctl) || (row < 0 && !combo) || row >= count)
        return nullptr;
    RCT client{};
    xvt_vobj_get_client_rect(ctl, &client);
    const int width = client.right - client.left;
    const int height = row < 0 ? COMBO_ITEM_HEIGHT - 1 : ListRowHeight(ctl, row);
    WinObj& w = ScratchWindow(width, height);
    DRAWITEMSTRUCT item;
    item.CtlType = combo ? ODT_COMBOBOX : ODT_LISTBOX;
    item.CtlID = unsigned(ControlIdOf(ctl));
    item.itemID = shown;
    item.itemAction = ODA_DRAWENTIRE;
    if (shown >= 0 && shown == sel)
        item.itemState |= ODS_SELECTED;
    if (shown >= 0 && shown == sel && xvt_scr_get_focus_vobj() == ctl)
        item.itemState |= ODS_FOCUS;
    if (!xvt_vobj_is_enabled(ctl))
        item.itemState |= ODS_DISABLED;
    if (row < 0)
        item.itemState |= ODS_COMBOBOXEDIT;
    item.hwndItem = ctl;
    item.hDC = NativeDcOf(w.handle);
    item.rcItem = RECT{0, 0, width, height};
    item.itemData = shown >= 0 ? uint32_t(ListItemData(ctl, shown)) : 0;
    if (!PaintOwnerRow(item))
        PaintPlainRow(item);
    return PictureOf(w);
}

void RedrawOwnerRow(WINDOW ctl, int row)
{
    if (WinObj* w = Find(ctl); w && row >= 0 && row < xvt_list_count_all(ctl))
        TheBackend().ControlChanged(*w);
}

bool HasVisualStyles()
{
    return Painters().Check != nullptr;
}

bool DrawThemedCheck(HDC dc, const RECT& box, int state)
{
    return Painters().Check != nullptr && Painters().Check(dc, box, state);
}

bool DrawThemedButton(HDC dc, const RECT& box, bool pressed)
{
    return Painters().Button != nullptr && Painters().Button(dc, box, pressed);
}

namespace detail {
void SetThemePainters(const ThemePainters& painters)
{
    Painters() = painters;
}
} // namespace detail

} // namespace kit
