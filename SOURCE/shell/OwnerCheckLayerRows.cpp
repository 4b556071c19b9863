// Check-list rows and layer rows of owner-drawn lists.
#include "SOURCE/shell/OwnerPaint.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/elemdlg/LayerEditList.h"
#include "SOURCE/shell/OwnerItemData.h"
#include "SOURCE/styles/ColorTable.h"
#include "platform/kit/DlgControls.h"

#include <string>
#include <vector>

namespace {

constexpr COLORREF kLightGrey = 0xC0C0C0;
constexpr int kLayerIcon = 2000;
constexpr int kLayerIconUnset = 100;
constexpr int kHiddenLayerIcon = 2010;
constexpr int kOwnLinkIcon = 2301;
constexpr int kIconCell = 12;
// Width of one unit of the layer colour swatch of compact rows.
constexpr int kLayerColorWidth = 6;

std::string RowText(const DRAWITEMSTRUCT& item)
{
    std::vector<char> text(1024);
    const char* line = xvt_list_get_elt(item.hwndItem, item.itemID, text.data(), long(text.size()));
    return line ? line : "";
}

// A check row's text as a label shows it: a doubled "&" is one "&".
std::string ShownCheckText(const std::string& text)
{
    std::string shown;
    shown.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        shown += text[i];
        if (text[i] == '&' && i + 1 < text.size() && text[i + 1] == '&')
            ++i;
    }
    return shown;
}

void OwnCheckBox(HDC dc, const RECT& box, int kind, bool disabledRow)
{
    ownerpaint::Fill(dc, box, OWNER_WINDOW);
    ownerpaint::Frame(dc, box, OWNER_BLACK);
    if (kind == OWNER_CHECK_MIXED || kind == OWNER_CHECK_DISABLED)
        ownerpaint::Fill(dc, RECT{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, kLightGrey);
    if (kind != OWNER_CHECK_ON && kind != OWNER_CHECK_MIXED)
        return;
    const RECT s{box.left + 3, box.top + 3, box.right - 3, box.bottom - 3};
    const COLORREF color = kind == OWNER_CHECK_MIXED || disabledRow ? OWNER_GREY_TEXT : OWNER_BLACK;
    const int midX = (s.left + s.right) / 2;
    ownerpaint::Line(dc, s.left, (s.top + s.bottom) / 2 - 1, midX, s.bottom - 1, 2, color);
    ownerpaint::Line(dc, midX, s.bottom - 1, s.right, s.top, 2, color);
}

struct LayerIcon {
    int number;
    bool switchedOff;
};

LayerIcon IconOf(const CLayerEditItem& layer, int i, bool set)
{
    if (i == 0 && ((layer.Flags & LAYER_HIDDEN) || IsLayerSwitchedOff(layer.Flags))) {
        const bool off = IsLayerSwitchedOff(layer.Flags) != 0;
        return {kHiddenLayerIcon + (set && !off ? 0 : kLayerIconUnset), true};
    }
    if (i == 1 && layer.HasOwnLink)
        return {kOwnLinkIcon, false};
    return {kLayerIcon + i + (set ? 0 : kLayerIconUnset), false};
}

void LayerIcons(const DRAWITEMSTRUCT& item, const RECT& r, const CLayerEditItem& layer, bool compact)
{
    const int locked = GetCurLayerLockedAttribs(layer.Key, compact);
    const int count = compact ? 2 : 5;
    const int y = r.top + (r.bottom - r.top - kIconCell) / 2;
    for (int i = 0; i < count; ++i) {
        const bool set = (layer.Flags >> i) & 1;
        const bool isLocked = (locked >> i) & 1;
        const LayerIcon icon = IconOf(layer, i, set);
        int x = r.left + (compact ? 4 + 19 * i : 16 + 45 * i);
        if (compact && icon.switchedOff)
            x = r.left - 2;
        if (i == 0 && (layer.Flags & LAYER_OWN_COLOR)) {
            const COLORREF color =
                !set || isLocked ? OWNER_GREY_TEXT : ownerpaint::NativeOf(ColorOfIndex(layer.ColorIndex));
            const RECT swatch = compact ? RECT{x + kIconCell, y, x + kIconCell + 2 * kLayerColorWidth + 12, y + kIconCell}
                                        : RECT{x - kIconCell, y, x, y + kIconCell};
            ownerpaint::Fill(item.hDC, swatch, color);
        }
        ownerpaint::Bitmap(item.hDC, icon.number, x, y, isLocked ? 1 : 0);
    }
}

} // namespace

namespace ownerpaint {

void PaintCheckRow(const DRAWITEMSTRUCT& item, const RECT& r, COLORREF text)
{
    const int kind = OwnerItemKind(item.itemData);
    if (kind < OWNER_CHECK_OFF || kind > OWNER_CHECK_DISABLED) {
        InternalError("check-box kind", kind, __FILE__, __LINE__);
        return;
    }
    // A square of the row's height one pixel right of its left edge, kept
    // inside the focus and selection frames that are drawn over the row.
    const int side = r.bottom - r.top - 2;
    const RECT box{r.left + 2, r.top + 1, r.left + 2 + side, r.top + 1 + side};
    if (!kit::DrawThemedCheck(item.hDC, box, kind - OWNER_CHECK_OFF))
        OwnCheckBox(item.hDC, box, kind, (item.itemState & ODS_DISABLED) != 0);
    Text(item.hDC, box.right + 2, r.top + 1, ShownCheckText(RowText(item)), text);
}

void PaintLayerRow(const DRAWITEMSTRUCT& item, const RECT& r, COLORREF text)
{
    const bool compact = OwnerItemKind(item.itemData) == OWNER_LAYER_COMPACT;
    const CLayerEditItem* layer = GetCurLayerEditListItem(OwnerItemValue(item.itemData), compact);
    if (!layer)
        return;
    LayerIcons(item, r, *layer, compact);
    const bool current = (layer->Flags & LAYER_CURRENT) && !(layer->Flags & LAYER_NOT_CURRENT);
    HFONT bold = current ? MakeFont("Arial", 15, 700, 0, 0) : nullptr;
    const COLORREF color = compact ? NativeOf(GetUIColor(0)) : text;
    Text(item.hDC, r.left + (compact ? 38 : 229), r.top + 1, RowText(item), color, bold);
    if (bold)
        DeleteObject(bold);
}

} // namespace ownerpaint
