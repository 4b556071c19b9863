// Owner-drawn rows: the draw-item and measure-item messages, one item's
// background, content, focus and selection frames, and the drawing helpers
// the row painters share.
#include "SOURCE/shell/OwnerPaint.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/shell/BitmapDraw.h"
#include "SOURCE/shell/OwnerItemData.h"
#include "SOURCE/styles/ColorTable.h"
#include "platform/kit/BmpPicture.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Draw.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/ListRows.h"

#include <cstring>
#include <vector>

namespace {

constexpr int kLightGreyUi = 3;
constexpr int kCompactBgWiden = 5;
constexpr int kLastRowBgBottom = 1000;
constexpr int kMessageShift = 2;

bool Disabled(const DRAWITEMSTRUCT& item)
{
    return (item.itemState & ODS_DISABLED) != 0;
}

RECT Inflated(const RECT& r, int by)
{
    return RECT{r.left - by, r.top - by, r.right + by, r.bottom + by};
}

COLOR KitOf(COLORREF c)
{
    return COLOR(((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF));
}

void Background(const DRAWITEMSTRUCT& item, const RECT& r, int kind)
{
    if (kind == OWNER_LAYER_COMPACT) {
        const bool last = item.itemID == xvt_list_count_all(item.hwndItem) - 1;
        const RECT wide{r.left - kCompactBgWiden, r.top - 1, r.right + kCompactBgWiden, last ? kLastRowBgBottom : r.bottom + 1};
        ownerpaint::Fill(item.hDC, wide, ownerpaint::NativeOf(GetUIColor(kLightGreyUi)));
        return;
    }
    const COLORREF bg = Disabled(item)                    ? OWNER_INACTIVE_BORDER
                        : (item.itemState & ODS_SELECTED) ? OWNER_HIGHLIGHT
                                                          : OWNER_WINDOW;
    ownerpaint::Fill(item.hDC, r, bg);
}

bool Handled(const kit::RawMsg& msg)
{
    return msg.drawItem && msg.drawItem->hDC && WindowOfDc(msg.drawItem->hDC) != NULL_WIN;
}

int DrawItemMsg(DRAWITEMSTRUCT& item)
{
    if (item.itemID < 0) {
        DrawItemFocus(item, -1);
        return 0;
    }
    if (item.itemAction & ODA_DRAWENTIRE) {
        DrawOwnerItem(item, -1);
        DrawItemFocus(item, -1);
        DrawItemSelection(item, -1);
    } else if (item.itemAction & ODA_SELECT) {
        DrawOwnerItem(item, -1);
        DrawItemSelection(item, -1);
    } else if (item.itemAction & ODA_FOCUS) {
        DrawItemFocus(item, -1);
    }
    return 0;
}

int MeasureItemMsg(MEASUREITEMSTRUCT& measure)
{
    const WINDOW list = measure.hwndItem;
    if (measure.itemID > 0 &&
        OwnerItemKind(uint32_t(kit::ListItemData(list, int(measure.itemID) - 1))) == OWNER_MESSAGE)
        return 1;
    if (measure.CtlType == ODT_LISTBOX)
        measure.itemHeight = kit::LIST_ROW_HEIGHT;
    else
        measure.itemHeight = measure.itemID < 0 ? kit::COMBO_ITEM_HEIGHT - 1 : kit::COMBO_ITEM_HEIGHT;
    return 0;
}

} // namespace

int OwnerDrawMsg(kit::RawMsg& msg)
{
    if (msg.kind == kit::RawKind::DrawItem && Handled(msg))
        return DrawItemMsg(*msg.drawItem);
    if (msg.kind == kit::RawKind::MeasureItem && msg.measureItem)
        return MeasureItemMsg(*msg.measureItem);
    return 1;
}

void DrawOwnerItem(const DRAWITEMSTRUCT& item, int inflate)
{
    const int kind = OwnerItemKind(item.itemData);
    RECT r = Inflated(item.rcItem, inflate);
    COLORREF text = OWNER_BLACK;
    if (Disabled(item) || kind == OWNER_CHECK_DISABLED)
        text = OWNER_GREY_TEXT;
    else if (item.itemState & ODS_SELECTED)
        text = OWNER_HIGHLIGHT_TEXT;
    Background(item, r, kind);
    if (kind == OWNER_MESSAGE) {
        r.top += kMessageShift;
        ownerpaint::PaintMessageRow(item, r);
    } else if (kind >= OWNER_CHECK_OFF && kind <= OWNER_CHECK_DISABLED) {
        ownerpaint::PaintCheckRow(item, r, text);
    } else if (kind == OWNER_LAYER || kind == OWNER_LAYER_COMPACT) {
        ownerpaint::PaintLayerRow(item, r, text);
    } else if (kind < OWNER_CHECK_OFF) {
        ownerpaint::PaintPicker(item, r, text);
    }
    SetTextColor(item.hDC, OWNER_BLACK);
}

void DrawItemFocus(const DRAWITEMSTRUCT& item, int inflate)
{
    const int kind = OwnerItemKind(item.itemData);
    if (Disabled(item) || (item.itemID >= 0 && kind >= OWNER_LAYER && kind <= OWNER_MESSAGE))
        return;
    ownerpaint::Frame(item.hDC, Inflated(item.rcItem, inflate),
                      (item.itemState & ODS_FOCUS) ? OWNER_GREY_TEXT : OWNER_WINDOW);
}

void DrawItemSelection(const DRAWITEMSTRUCT& item, int inflate)
{
    const int kind = OwnerItemKind(item.itemData);
    if (Disabled(item) || kind == OWNER_LAYER_COMPACT || kind == OWNER_MESSAGE)
        return;
    const bool selected = item.itemState & ODS_SELECTED;
    if (selected && kind == OWNER_LAYER)
        return;
    ownerpaint::Frame(item.hDC, Inflated(item.rcItem, inflate), selected ? OWNER_BLACK : OWNER_WINDOW);
}

namespace ownerpaint {

COLORREF NativeOf(int32_t kitColor)
{
    const uint32_t c = uint32_t(kitColor);
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

void Fill(HDC dc, const RECT& r, COLORREF color)
{
    const WINDOW win = WindowOfDc(dc);
    if (win == NULL_WIN || r.right <= r.left || r.bottom <= r.top)
        return;
    const CBRUSH brush{PAT_SOLID, KitOf(color)};
    const CPEN pen{1, PAT_HOLLOW, P_SOLID, KitOf(color)};
    xvt_dwin_set_cbrush(win, &brush);
    xvt_dwin_set_cpen(win, &pen);
    const RCT box{r.top, r.left, r.bottom, r.right};
    xvt_dwin_draw_rect(win, &box);
}

void Frame(HDC dc, const RECT& r, COLORREF color)
{
    Fill(dc, RECT{r.left, r.top, r.right, r.top + 1}, color);
    Fill(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, color);
    Fill(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, color);
    Fill(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, color);
}

void Hatch(HDC dc, const RECT& r, int pattern, COLORREF color)
{
    // The picker's pattern numbers against the kit's hatches.
    static constexpr PAT_STYLE kKit[] = {0, PAT_SOLID, PAT_HORZ, PAT_VERT, PAT_BDIAG, PAT_FDIAG, PAT_CROSS, PAT_DIAGCROSS};
    const WINDOW win = WindowOfDc(dc);
    if (win == NULL_WIN || pattern < 1 || pattern > 7)
        return;
    const CBRUSH brush{kKit[pattern], KitOf(color)};
    const CPEN pen{1, PAT_HOLLOW, P_SOLID, KitOf(color)};
    xvt_dwin_set_back_color(win, KitOf(OWNER_WINDOW));
    xvt_dwin_set_cbrush(win, &brush);
    xvt_dwin_set_cpen(win, &pen);
    const RCT box{r.top, r.left, r.bottom, r.right};
    xvt_dwin_draw_rect(win, &box);
}

void Line(HDC dc, int x1, int y1, int x2, int y2, int width, COLORREF color)
{
    HPEN pen = CreatePen(PS_SOLID, width, color);
    HPEN old = SelectObject(dc, pen);
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
    SelectObject(dc, old);
    DeleteObject(pen);
}

HFONT MakeFont(const char* face, int height, int weight, int italic, int underline)
{
    LOGFONTA lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = uint8_t(italic);
    lf.lfUnderline = uint8_t(underline);
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirectA(&lf);
}

HFONT ListFont()
{
    // Made once and kept for the run, like the native control font.
    static HFONT font = MakeFont("MS Sans Serif", -11, 400, 0, 0);
    return font;
}

void Text(HDC dc, int x, int y, const std::string& text, COLORREF color, HFONT font)
{
    std::vector<char> shown(text.begin(), text.end());
    shown.push_back('\0');
    OemUmlautsToAnsi(shown.data());
    HFONT old = SelectObject(dc, font ? font : ListFont());
    SetTextColor(dc, color);
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, 0);
    TextOutA(dc, x, y, shown.data(), -1);
    SelectObject(dc, old);
}

int TextWidth(HDC dc, const std::string& text, HFONT font)
{
    HFONT old = SelectObject(dc, font ? font : ListFont());
    SIZE size;
    GetTextExtentPoint32A(dc, text.c_str(), int(text.size()), &size);
    SelectObject(dc, old);
    return size.cx;
}

void Bitmap(HDC dc, int no, int x, int y, int state)
{
    const RECT at{x, y, x + 12, y + 12};
    DrawBitmapResInState(dc, no, &at, state);
}

void Icon(HDC dc, int no, int x, int y)
{
    const std::shared_ptr<const kit::Picture> icon = LoadResIcon(no);
    if (!icon)
        return;
    const RECT at{x, y, x + icon->Width, y + icon->Height};
    DrawBitmapInState(dc, icon.get(), &at, 0);
}

} // namespace ownerpaint
