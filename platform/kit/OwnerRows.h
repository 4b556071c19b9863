// Owner-drawn rows of list boxes and drop-down lists (controls created with
// CTL_FLAG_OWNER_DRAWN): each row carries 32-bit item data and a height
// (ListRows.h), and the program paints it. The kit asks for a row's
// picture through the native hook with a draw-item record on a native
// context (RawKind::DrawItem) and for a new row's height with a
// measure-item record (RawKind::MeasureItem); a hook that leaves the
// message to the kit gets a plain text row.
//
// Headless every row is painted into an image of its own
// (RenderOwnerRow); the GTK backend shows an owner-drawn list through a
// cell renderer that paints the same image. Check boxes and push buttons
// inside rows are themed when a backend with a theme paints them.
#pragma once

#include "platform/kit/NativeDraw.h"

#include <cstdint>
#include <memory>

namespace kit {
struct Picture;
}

// Control types of the records.
inline constexpr unsigned ODT_LISTBOX = 2;
inline constexpr unsigned ODT_COMBOBOX = 3;
// What a draw-item record asks: the whole row, its selection, its focus.
inline constexpr unsigned ODA_DRAWENTIRE = 1;
inline constexpr unsigned ODA_SELECT = 2;
inline constexpr unsigned ODA_FOCUS = 4;
// State bits of the row.
inline constexpr unsigned ODS_SELECTED = 0x0001;
inline constexpr unsigned ODS_DISABLED = 0x0004;
inline constexpr unsigned ODS_FOCUS = 0x0010;
inline constexpr unsigned ODS_COMBOBOXEDIT = 0x1000;

// A row to paint: rcItem on hDC, in the context's pixels.
struct DRAWITEMSTRUCT {
    unsigned CtlType = ODT_LISTBOX;
    unsigned CtlID = 0;
    int itemID = -1; // -1: an empty list (only the focus)
    unsigned itemAction = ODA_DRAWENTIRE;
    unsigned itemState = 0;
    WINDOW hwndItem = NULL_WIN;
    HDC hDC = nullptr;
    RECT rcItem{};
    uint32_t itemData = 0;
};

// A row to measure: the answer goes into itemHeight.
struct MEASUREITEMSTRUCT {
    unsigned CtlType = ODT_LISTBOX;
    unsigned CtlID = 0;
    int itemID = -1; // -1: the edit part of a drop-down list
    unsigned itemWidth = 0;
    unsigned itemHeight = 0;
    uint32_t itemData = 0;
    WINDOW hwndItem = NULL_WIN;
};

namespace kit {

// Whether the control is a list box or drop-down list whose rows the
// program paints.
bool IsOwnerDrawnList(WINDOW ctl);
// Makes a list box or drop-down list owner-drawn (a list of a dialog
// template that the program fills with owner-drawn rows).
void SetOwnerDrawn(WINDOW ctl);
// Inserts a row with its item data before `index` (-1: at the end) and
// asks the hook for its height (not answered: the control's default); the
// row's index, or -1 when the control is no list.
int AddOwnerRow(WINDOW ctl, int index, const char* text, uint32_t data);
// Runs the hook on a draw-item record; true when the program painted.
bool PaintOwnerRow(DRAWITEMSTRUCT& item);
// The picture of a row as the list shows it now (selected, focused,
// enabled), width the list's client width and height the row's; row -1 of
// a drop-down list is its edit part showing the selected item. Null for a
// row that does not exist.
std::unique_ptr<Picture> RenderOwnerRow(WINDOW ctl, int row);
// Repaints one row (a visible backend shows it anew).
void RedrawOwnerRow(WINDOW ctl, int row);

// Themed check boxes and push buttons on a native context. Check states: 0
// unchecked, 1 checked, 2 mixed, 3 unchecked and disabled. False (nothing
// drawn) without a theme, as headless: the caller draws its own then.
bool HasVisualStyles();
bool DrawThemedCheck(HDC dc, const RECT& box, int state);
bool DrawThemedButton(HDC dc, const RECT& box, bool pressed);

namespace detail {
// What a backend with a theme paints, on the context's cairo image.
struct ThemePainters {
    bool (*Check)(HDC dc, const RECT& box, int state) = nullptr;
    bool (*Button)(HDC dc, const RECT& box, bool pressed) = nullptr;
};
void SetThemePainters(const ThemePainters& painters);
} // namespace detail

} // namespace kit
