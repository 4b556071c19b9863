// The picker rows of owner-drawn lists and combos: colours, line widths,
// line types, font styles, text and object sizes, fill patterns, the blink
// switch and marker sizes.
#include "SOURCE/shell/OwnerPaint.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/charts/ChartWin.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/LineTypes.h"
#include "SOURCE/shell/OwnerItemData.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/styles/StyleKinds.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr int kFirstColorName = 4100;
constexpr int kNoneText = 1568;
constexpr int kAutoColorText = 3888;
constexpr int kAutoLineText = 3889;
constexpr int kStyleSampleText = 208;
constexpr int kTextSizeText = 1566;
constexpr int kBlinkOnText = 3278;
constexpr int kBlinkOffText = 3279;

// The colour of the last colour entry drawn: the fill patterns show it.
COLORREF gLastEntryColor = OWNER_BLACK;

bool Disabled(const DRAWITEMSTRUCT& item)
{
    return (item.itemState & ODS_DISABLED) != 0;
}

std::string Str(int id)
{
    return GetStr1(id);
}

// The colour of lines and markers.
COLORREF LineColor(const DRAWITEMSTRUCT& item)
{
    if (Disabled(item))
        return OWNER_GREY_TEXT;
    return (item.itemState & ODS_SELECTED) ? OWNER_HIGHLIGHT_TEXT : OWNER_BLACK;
}

// The number prefix "%d:" right-aligned in a column as wide as "88:"; the
// column's right edge.
int Prefix(const DRAWITEMSTRUCT& item, const RECT& r, int value, COLORREF text)
{
    const int column = r.left + ownerpaint::TextWidth(item.hDC, "88:");
    if (value != OWNER_NONE) {
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "%d:", value + 1);
        ownerpaint::Text(item.hDC, column - ownerpaint::TextWidth(item.hDC, prefix), r.top + 1, prefix, text);
    }
    return column;
}

void ColorEntry(const DRAWITEMSTRUCT& item, const RECT& r, int value, COLORREF text)
{
    const int column = r.left + ownerpaint::TextWidth(item.hDC, "Magenta:");
    if (value == OWNER_NONE) {
        ownerpaint::Text(item.hDC, r.left + 1, r.top + 1, Str(kNoneText), text);
        return;
    }
    const int index = ColorNumberToColorIndex(DisplayPosToColorNumber(value));
    if (index < 0)
        return;
    ownerpaint::Text(item.hDC, r.left + 1, r.top + 1, Str(kFirstColorName + index), text);
    gLastEntryColor = Disabled(item) ? OWNER_GREY_TEXT : ownerpaint::NativeOf(ColorOfIndex(index));
    const RECT swatch{column, r.top + 1, r.right - 1, r.bottom - 1};
    ownerpaint::Fill(item.hDC, swatch, gLastEntryColor);
    if (!Disabled(item))
        ownerpaint::Frame(item.hDC, swatch, OWNER_BLACK);
}

void LineWidth(const DRAWITEMSTRUCT& item, const RECT& r, int value, COLORREF text)
{
    const int x = Prefix(item, r, value, text) + 4;
    if (value == OWNER_NONE)
        return;
    const int width = std::max(ScaleLineWidth(value + 1), 1);
    const int y = (r.top + r.bottom) / 2;
    ownerpaint::Fill(item.hDC, RECT{x, y - width / 2, r.right - 2, y - width / 2 + width}, LineColor(item));
}

void LineType(const DRAWITEMSTRUCT& item, const RECT& r, int value, COLORREF text)
{
    const int x = Prefix(item, r, value, text) + 4;
    const int y = (r.top + r.bottom) / 2;
    if (value == OWNER_NONE) {
        ownerpaint::Line(item.hDC, x, y, r.right - 2, y, 1, LineColor(item));
        return;
    }
    HPEN pen = CreatePen(PS_SOLID, 1, LineColor(item));
    HPEN old = SelectObject(item.hDC, pen);
    DrawLineTypeSampleDC(item.hDC, x, y, r.right - 2, y, value);
    SelectObject(item.hDC, old);
    DeleteObject(pen);
}

void FontStyle(const DRAWITEMSTRUCT& item, const RECT& r, int kind, int value, COLORREF text)
{
    const bool on = value != 0;
    HFONT font = ownerpaint::MakeFont("Arial", 15, kind == OWNER_BOLD && on ? 700 : 400, kind == OWNER_ITALIC && on,
                                      kind == OWNER_UNDERLINE && on);
    ownerpaint::Text(item.hDC, r.left + 2, r.top, Str(kStyleSampleText), text, font);
    DeleteObject(font);
}

void SizeText(const DRAWITEMSTRUCT& item, const RECT& r, int kind, int value, COLORREF text)
{
    if (value < 0 || value >= STYLE_SIZE_VALUES)
        return;
    char shown[128];
    if (kind == OWNER_TEXT_SIZE)
        std::snprintf(shown, sizeof shown, GetStr1(kTextSizeText), int(gStyleTextSizes[value]));
    else
        std::snprintf(shown, sizeof shown, "%d %%", int(gStyleObjSizes[value]));
    ownerpaint::Text(item.hDC, r.left + 2, r.top + 1, shown, text);
}

void Pattern(const DRAWITEMSTRUCT& item, const RECT& r, int value)
{
    const RECT box{r.left + 2, r.top + 1, r.right - 2, r.bottom - 1};
    ownerpaint::Hatch(item.hDC, box, value, Disabled(item) ? OWNER_GREY_TEXT : gLastEntryColor);
    ownerpaint::Frame(item.hDC, box, Disabled(item) ? OWNER_GREY_TEXT : OWNER_BLACK);
}

void MarkerSize(const DRAWITEMSTRUCT& item, const RECT& r, int value, COLORREF text)
{
    const int x = Prefix(item, r, value, text) + 4;
    int arms[2] = {};
    (void)GetChartMarkerArms(arms, value); // without the chart sizes the marker is a point
    const int cx = x + std::max(arms[0], 1) + 2;
    const int cy = (r.top + r.bottom) / 2;
    const COLORREF color = LineColor(item);
    ownerpaint::Fill(item.hDC, RECT{cx - arms[0], cy, cx + arms[0] + 1, cy + 1}, color);
    ownerpaint::Fill(item.hDC, RECT{cx, cy - arms[1], cx + 1, cy + arms[1] + 1}, color);
}

} // namespace

namespace ownerpaint {

void PaintPicker(const DRAWITEMSTRUCT& item, const RECT& r, COLORREF text)
{
    const int kind = OwnerItemKind(item.itemData);
    const int value = OwnerItemValue(item.itemData);
    if (value == OWNER_AUTO) {
        const std::string shown = kind == OWNER_COLOR ? Str(kAutoColorText)
                                  : kind == OWNER_LINE_TYPE ? Str(kAutoLineText)
                                                            : std::string("<Auto>");
        Text(item.hDC, r.left + 2, r.top + 1, shown, text);
        return;
    }
    if (IsColorKind(kind)) {
        ColorEntry(item, r, value, text);
        return;
    }
    switch (kind) {
    case OWNER_LINE_WIDTH: LineWidth(item, r, value, text); break;
    case OWNER_LINE_TYPE: LineType(item, r, value, text); break;
    case OWNER_BOLD:
    case OWNER_ITALIC:
    case OWNER_UNDERLINE: FontStyle(item, r, kind, value, text); break;
    case OWNER_TEXT_SIZE:
    case OWNER_OBJ_SIZE: SizeText(item, r, kind, value, text); break;
    case OWNER_PATTERN: Pattern(item, r, value); break;
    case OWNER_BLINK: Text(item.hDC, r.left + 2, r.top + 1, Str(value ? kBlinkOnText : kBlinkOffText), text); break;
    case OWNER_MARKER_SIZE: MarkerSize(item, r, value, text); break;
    default: break;
    }
}

} // namespace ownerpaint
