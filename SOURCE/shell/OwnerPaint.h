// Painting owner-drawn rows: the native messages of owner-drawn controls,
// one item with its focus and selection frames, the buttons and wrapped
// texts of message rows. Shared by the painters of the row kinds.
#pragma once

#include "platform/kit/NativeHook.h"
#include "platform/kit/OwnerRows.h"

#include <string>

// Answers the draw-item and measure-item messages: 0 when handled (the
// message is consumed), 1 to leave it to the kit.
int OwnerDrawMsg(kit::RawMsg& msg);
// Paints one item on the item's rectangle inflated by `inflate`.
void DrawOwnerItem(const DRAWITEMSTRUCT& item, int inflate);
void DrawItemFocus(const DRAWITEMSTRUCT& item, int inflate);
void DrawItemSelection(const DRAWITEMSTRUCT& item, int inflate);
// A button of a message row on line `line` in the right-hand 88 pixels.
void DrawRowButton(HDC dc, const RECT& row, int line, const char* text, int pressed);
// Draws the text word-wrapped from x = 20 to the right edge less 90 (with
// DT_CALCRECT only measures it); the text's height plus 5.
int DrawWrappedText(HDC dc, const RECT& rect, const char* text, unsigned format);

// Colours of the rows (native, 0x00BBGGRR).
inline constexpr COLORREF OWNER_WINDOW = 0xFFFFFF;
inline constexpr COLORREF OWNER_HIGHLIGHT = 0xD77800;
inline constexpr COLORREF OWNER_HIGHLIGHT_TEXT = 0xFFFFFF;
inline constexpr COLORREF OWNER_GREY_TEXT = 0x6D6D6D;
inline constexpr COLORREF OWNER_INACTIVE_BORDER = 0xFCF7F4;
inline constexpr COLORREF OWNER_BUTTON_FACE = 0xF0F0F0;
inline constexpr COLORREF OWNER_BLACK = 0x000000;

// Helpers of the row painters, on the context's window.
namespace ownerpaint {
COLORREF NativeOf(int32_t kitColor);
void Fill(HDC dc, const RECT& r, COLORREF color);
void Frame(HDC dc, const RECT& r, COLORREF color);
// Fill pattern 1 solid, 2 horizontal, 3 vertical, 4 backward diagonal, 5
// forward diagonal, 6 cross, 7 diagonal cross; others nothing.
void Hatch(HDC dc, const RECT& r, int pattern, COLORREF color);
void Line(HDC dc, int x1, int y1, int x2, int y2, int width, COLORREF color);
// The list font (or a font of the face, height, weight and style).
HFONT ListFont();
HFONT MakeFont(const char* face, int height, int weight, int italic, int underline);
// Text on one line, top left at (x, y), transparent; OEM umlauts shown.
void Text(HDC dc, int x, int y, const std::string& text, COLORREF color, HFONT font = nullptr);
int TextWidth(HDC dc, const std::string& text, HFONT font = nullptr);
// Bundle bitmap or icon by number, state 1 greyed.
void Bitmap(HDC dc, int no, int x, int y, int state);
void Icon(HDC dc, int no, int x, int y);
// Painters of the row kinds.
void PaintPicker(const DRAWITEMSTRUCT& item, const RECT& r, COLORREF textColor);
void PaintCheckRow(const DRAWITEMSTRUCT& item, const RECT& r, COLORREF textColor);
void PaintLayerRow(const DRAWITEMSTRUCT& item, const RECT& r, COLORREF textColor);
void PaintMessageRow(const DRAWITEMSTRUCT& item, const RECT& r);
} // namespace ownerpaint
