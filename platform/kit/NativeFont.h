// Windows-style fonts and text on a window's native device context, the
// handle that xvt_vobj_get_attr(win, ATTR_NATIVE_GRAPHIC_CONTEXT) gives.
// A font is made from the program's 60-byte logical-font record and drawn
// through Pango on the window's cairo image:
// - the face name goes to fontconfig as it is, whose aliases choose the
//   installed face (Arial -> Liberation Sans, Courier New -> Liberation
//   Mono, MS Sans Serif and Segoe UI -> the default sans, DejaVu Sans);
// - a negative height is the character (em) height in pixels, a positive
//   one the cell height (ascent + descent), 0 a default of 16 pixels;
// - the weight is taken as given (700 bold, 100 thin, 0 normal), italic,
//   underline and strike-out from their bytes;
// - the escapement (tenths of a degree, counter-clockwise) turns the text
//   about its reference point.
// Metrics: the height is ascent + descent, the internal leading is that
// height minus the em height, the average character width is the width of
// "x". Texts are Windows-1252 bytes.
#pragma once

#include "platform/kit/KitTypes.h"
#include "platform/os/LogFont.h"

#include <cstdint>

struct NativeDcObj;
struct NativeFontObj;
using HDC = NativeDcObj*;
using HFONT = NativeFontObj*;
using COLORREF = uint32_t; // 0x00BBGGRR

// Text alignment flags of SetTextAlign (left and top are 0).
inline constexpr unsigned TA_UPDATECP = 1;
inline constexpr unsigned TA_RIGHT = 2;
inline constexpr unsigned TA_CENTER = 6;
inline constexpr unsigned TA_BOTTOM = 8;
inline constexpr unsigned TA_BASELINE = 24;
// Background modes.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

struct SIZE {
    int32_t cx = 0;
    int32_t cy = 0;
};

struct TEXTMETRICA {
    int32_t tmHeight = 0;
    int32_t tmAscent = 0;
    int32_t tmDescent = 0;
    int32_t tmInternalLeading = 0;
    int32_t tmExternalLeading = 0;
    int32_t tmAveCharWidth = 0;
    int32_t tmMaxCharWidth = 0;
    int32_t tmWeight = 0;
};

// The native context of a live window (made on first use, dropped with the
// window); null for no window.
HDC NativeDcOf(WINDOW win);
// The window a context draws on; NULL_WIN for null.
WINDOW WindowOfDc(HDC dc);

// A font from a logical-font record; null for a null record.
HFONT CreateFontIndirectA(const LOGFONTA* lf);
// Deletes a font made here; false for null or an unknown handle. A font
// still selected into a context is deselected from it.
bool DeleteObject(HFONT font);
// Selects a font into the context: the previous one (null at first).
HFONT SelectObject(HDC dc, HFONT font);
COLORREF SetTextColor(HDC dc, COLORREF color);
int SetBkMode(HDC dc, int mode);
unsigned SetTextAlign(HDC dc, unsigned align);

// The logical extent of len bytes of text in the selected font (the
// horizontal advance and the cell height); false without a font.
bool GetTextExtentPoint32A(HDC dc, const char* text, int len, SIZE* size);
bool GetTextMetricsA(HDC dc, TEXTMETRICA* metrics);
// Draws len bytes of text in the text colour at kit point (x, y): with
// TA_BASELINE the left end of the base line, else the top left corner of
// the cell; turned by the font's escapement. False without a font or a
// live window.
bool TextOutA(HDC dc, int x, int y, const char* text, int len);

// Formats of DrawTextA.
inline constexpr unsigned DT_LEFT = 0x0000;
inline constexpr unsigned DT_CENTER = 0x0001;
inline constexpr unsigned DT_RIGHT = 0x0002;
inline constexpr unsigned DT_VCENTER = 0x0004;
inline constexpr unsigned DT_WORDBREAK = 0x0010;
inline constexpr unsigned DT_SINGLELINE = 0x0020;
inline constexpr unsigned DT_CALCRECT = 0x0400;
inline constexpr unsigned DT_NOPREFIX = 0x0800;

struct RECT;
// Draws len bytes of text (-1: up to the terminating zero) in the text
// colour inside rect: with DT_WORDBREAK broken into lines at blanks (a
// word longer than the width inside the word) and laid from the top, else
// one line, with DT_SINGLELINE and DT_VCENTER centred vertically; left,
// centred or right-aligned. Nothing is drawn outside the rectangle. With
// DT_CALCRECT nothing is drawn: rect's bottom becomes its top plus the
// text's height (and a single line's right its left plus its width). The
// text's height; 0 without a font.
int DrawTextA(HDC dc, const char* text, int len, RECT* rect, unsigned format);

// The family fontconfig resolves a logical font's face to (for checks).
const char* ResolvedFontFamily(HFONT font, char* buf, int size);
