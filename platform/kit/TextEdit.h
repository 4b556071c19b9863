// The text-edit object of a window: a list of paragraphs (Windows-1252
// text, one display line each: lines are not wrapped, the view scrolls
// sideways instead), a selection, a first visible line and a horizontal
// pixel offset. It draws itself into its rectangle of the window, takes the
// window's keys, clicks and the edit commands when the program hands them
// on (xvt_tx_process_event), and reports changes of its line count and of
// its scroll position through a callback. The same model serves the
// headless backend and GTK, whose window shows the image it draws.
#pragma once

#include "platform/kit/FontSerial.h"
#include "platform/kit/KitTypes.h"

#include <compare>

struct KitTextEditTag;
using TXEDIT = KitTextEditTag*;
inline constexpr TXEDIT NULL_TXEDIT = nullptr;

// Attributes of xvt_tx_create. The further bits of the program's attribute
// values (2060, 2076) are accepted and have no effect of their own.
inline constexpr unsigned long TX_READONLY = 0x1;    // no change by keys or commands
inline constexpr unsigned long TX_ATTR2 = 0x2;       // kept; no visible effect
inline constexpr unsigned long TX_LINENUMBERS = 0x10; // the program draws line numbers left of it

// The edit commands a text edit carries out (E_COMMAND tags).
inline constexpr short TX_CMD_CUT = 32042;
inline constexpr short TX_CMD_COPY = 32043;
inline constexpr short TX_CMD_PASTE = 32044;
inline constexpr short TX_CMD_CLEAR = 32045;

// A place in the text: paragraph and character offset inside it.
struct TX_POS {
    int par = 0;
    int ch = 0;
    bool operator==(const TX_POS&) const = default;
    auto operator<=>(const TX_POS&) const = default;
};

// What the scroll callback reports, with the new value.
enum TX_NOTIFY { TX_NOTIFY_LINES = 1, TX_NOTIFY_ORIGIN = 2, TX_NOTIFY_HPOS = 3 };
using TX_SCROLL_CB = void (*)(TXEDIT tx, TX_NOTIFY what, long value);

// A text edit in `rct` of the window, with the font (null: the window's
// drawing font) and at most `limit` characters (0: no limit). NULL_TXEDIT
// when the window is not valid. It goes with its window.
TXEDIT xvt_tx_create(WINDOW win, const RCT* rct, unsigned long attrs, XVT_FNTID font, int margin, long limit);
void xvt_tx_destroy(TXEDIT tx);
bool xvt_tx_is_valid(TXEDIT tx);
WINDOW xvt_tx_get_win(TXEDIT tx);
unsigned long xvt_tx_get_attrs(TXEDIT tx);
void xvt_tx_set_scroll_callback(TXEDIT tx, TX_SCROLL_CB cb);
// The text edits of the window handle the event; true when one used it
// (keys, clicks inside it, the edit commands, its part of E_UPDATE).
bool xvt_tx_process_event(WINDOW win, EVENT* ep);

// While suspended, changes neither draw nor call back; resuming reports
// the line count and origin and redraws.
void xvt_tx_suspend(TXEDIT tx);
void xvt_tx_resume(TXEDIT tx);
void xvt_tx_clear(TXEDIT tx);
// Inserts a paragraph before `par` (-1 or past the end: appends); a line
// end in the text ends the paragraph, the rest makes further ones. False
// when the edit is not valid or the character limit would be passed.
bool xvt_tx_add_par(TXEDIT tx, int par, const char* text);
int xvt_tx_get_num_pars(TXEDIT tx);
// Lines of a paragraph: 1 for every existing one, 0 past the end.
int xvt_tx_get_num_par_lines(TXEDIT tx, int par);
int xvt_tx_get_num_lines(TXEDIT tx);
// Bytes of line `line` of paragraph `par`; -1 when it does not exist.
long xvt_tx_get_line_len(TXEDIT tx, int par, int line);
// Line `line` of paragraph `par` into buf (cut to size - 1 bytes); null
// when the paragraph or line does not exist.
char* xvt_tx_get_line(TXEDIT tx, int par, int line, char* buf, long size);

// The selection runs from start to end (the caret); positions are kept
// inside the text.
void xvt_tx_set_sel(TXEDIT tx, TX_POS start, TX_POS end);
void xvt_tx_get_sel(TXEDIT tx, TX_POS* start, TX_POS* end);
// The selected text, paragraphs joined by "\n".
long xvt_tx_get_sel_text(TXEDIT tx, char* buf, long size);

// First visible line; set within 0 .. lines less the view's lines.
int xvt_tx_get_origin(TXEDIT tx);
void xvt_tx_set_origin(TXEDIT tx, int line);
// Horizontal offset in pixels (0 .. 2000).
int xvt_tx_get_hpos(TXEDIT tx);
void xvt_tx_set_hpos(TXEDIT tx, int pixels);
// Moves the view to `rct`; its text, selection and origin stay.
void xvt_tx_move(TXEDIT tx, const RCT* rct);
RCT xvt_tx_get_rect(TXEDIT tx);
// Lines the view shows (at least 1) and the height of one.
int xvt_tx_get_view_lines(TXEDIT tx);
int xvt_tx_get_line_height(TXEDIT tx);
void xvt_tx_set_font(TXEDIT tx, XVT_FNTID font);
// Tab stops every `chars` widths of "0".
void xvt_tx_set_tabstop(TXEDIT tx, int chars);
// Whether keys or edit commands changed the text since the last call
// (which clears it); program calls do not count.
bool xvt_tx_take_changed(TXEDIT tx);
