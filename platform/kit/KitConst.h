// The kit's numbers: event kinds and masks, key codes, mouse buttons, scroll
// codes, window, dialog and control kinds, window and control flags,
// attribute numbers, cursor numbers, the colour encoding, pens, brushes and
// draw modes. Program code is written against these exact values, so they
// never change; names the program does not use are our own.
#pragma once

#include <cstdint>

using EVENT_TYPE = long;
using COLOR = uint32_t;

// --- event kinds --------------------------------------------------------------
inline constexpr EVENT_TYPE E_CREATE = 0;
inline constexpr EVENT_TYPE E_DESTROY = 1;
inline constexpr EVENT_TYPE E_FOCUS = 2;
inline constexpr EVENT_TYPE E_SIZE = 3;
inline constexpr EVENT_TYPE E_UPDATE = 4;
inline constexpr EVENT_TYPE E_CLOSE = 5;
inline constexpr EVENT_TYPE E_MOUSE_DOWN = 6;
inline constexpr EVENT_TYPE E_MOUSE_UP = 7;
inline constexpr EVENT_TYPE E_MOUSE_MOVE = 8;
inline constexpr EVENT_TYPE E_MOUSE_DBL = 9;
inline constexpr EVENT_TYPE E_MOUSE_SCROLL = 10;
inline constexpr EVENT_TYPE E_CHAR = 11;
inline constexpr EVENT_TYPE E_VSCROLL = 12;
inline constexpr EVENT_TYPE E_HSCROLL = 13;
inline constexpr EVENT_TYPE E_COMMAND = 14;
inline constexpr EVENT_TYPE E_FONT = 15;
inline constexpr EVENT_TYPE E_CONTROL = 16;
inline constexpr EVENT_TYPE E_TIMER = 17;
inline constexpr EVENT_TYPE E_QUIT = 18;
inline constexpr EVENT_TYPE E_HELP = 19;
inline constexpr EVENT_TYPE E_USER = 20;
inline constexpr EVENT_TYPE E_CXO = 21;  // = E_USER + 1

// --- event masks: bit (1 << kind) admits that kind ----------------------------
inline constexpr long EM_NONE = 0;
inline constexpr long EM_ALL = -1;
constexpr long EventMaskBit(EVENT_TYPE type) { return 1L << type; }

// --- key codes of E_CHAR (printable characters keep their Windows-1252 code) --
inline constexpr short K_BS = 8;
inline constexpr short K_TAB = 9;
inline constexpr short K_ENTER = 13;
inline constexpr short K_ESC = 27;
inline constexpr short K_DEL = 127;
inline constexpr short K_UP = 301;
inline constexpr short K_DOWN = 302;
inline constexpr short K_RIGHT = 303;
inline constexpr short K_LEFT = 304;
inline constexpr short K_PREV = 305;    // page up
inline constexpr short K_NEXT = 306;    // page down
inline constexpr short K_LHOME = 307;   // line start
inline constexpr short K_LEND = 308;    // line end
inline constexpr short K_HOME = 309;    // Ctrl+Home
inline constexpr short K_END = 310;     // Ctrl+End
inline constexpr short K_WLEFT = 313;   // word left
inline constexpr short K_WRIGHT = 314;  // word right
inline constexpr short K_BTAB = 315;    // Shift+Tab
inline constexpr short K_F1 = 331;      // F1..F12 are 331..342
constexpr short FunctionKey(int n) { return static_cast<short>(K_F1 + n - 1); }

// --- mouse ---------------------------------------------------------------------
inline constexpr short MOUSE_BUTTON_PRIMARY = 0;
inline constexpr short MOUSE_BUTTON_SECONDARY = 1;
inline constexpr short MOUSE_BUTTON_MIDDLE = 2;

// --- scroll codes of E_VSCROLL, E_HSCROLL and scroll controls ------------------
inline constexpr short SC_LINE_UP = 1;
inline constexpr short SC_LINE_DOWN = 2;
inline constexpr short SC_PAGE_UP = 3;
inline constexpr short SC_PAGE_DOWN = 4;
inline constexpr short SC_THUMB = 5;
inline constexpr short SC_THUMBTRACK = 6;
inline constexpr int SCROLL_RANGE_MAX = 32767;

// --- window, dialog and control kinds ------------------------------------------
using WIN_TYPE = int;
inline constexpr WIN_TYPE W_DOC = 1;
inline constexpr WIN_TYPE W_PLAIN = 2;
inline constexpr WIN_TYPE W_SCREEN = 3;     // the screen window (ours; never created by the program)
inline constexpr WIN_TYPE W_TASK = 4;       // the task window (ours; never created by the program)
inline constexpr WIN_TYPE W_NO_BORDER = 7;
inline constexpr WIN_TYPE WD_MODAL = 10;
inline constexpr WIN_TYPE WD_MODELESS = 11;
inline constexpr WIN_TYPE WC_PUSHBUTTON = 12;
inline constexpr WIN_TYPE WC_RADIOBUTTON = 13;
inline constexpr WIN_TYPE WC_CHECKBOX = 14;
inline constexpr WIN_TYPE WC_HSCROLL = 15;
inline constexpr WIN_TYPE WC_VSCROLL = 16;
inline constexpr WIN_TYPE WC_EDIT = 17;
inline constexpr WIN_TYPE WC_TEXT = 18;
inline constexpr WIN_TYPE WC_LBOX = 19;
inline constexpr WIN_TYPE WC_LISTBUTTON = 20;
inline constexpr WIN_TYPE WC_LISTEDIT = 21;
inline constexpr WIN_TYPE WC_GROUPBOX = 22;
inline constexpr WIN_TYPE WC_ICON = 23;      // a picture shown by the program (kit::SetControlIcon)
inline constexpr WIN_TYPE WC_PROGRESS = 24;  // a native progress bar (kit::SetProgressPos)
inline constexpr WIN_TYPE WC_SLIDER = 25;    // a slider (kit::SliderSetPos and the others)

// --- window creation flags -----------------------------------------------------
inline constexpr long WSF_SIZE = 0x01;
inline constexpr long WSF_CLOSE = 0x02;
inline constexpr long WSF_HSCROLL = 0x04;
inline constexpr long WSF_VSCROLL = 0x08;
inline constexpr long WSF_FURTHER = 0x80;   // set by the program on its big windows
inline constexpr long WSF_CHILD = 0x800;    // added by the program to every child window

// --- state flags read back with xvt_vobj_get_flags -----------------------------
inline constexpr long CTL_FLAG_DISABLED = 0x01;
inline constexpr long CTL_FLAG_INVISIBLE = 0x10;
// Given to xvt_ctl_create: a radio button that is a Tab stop of its own
// instead of one stop with the radio buttons created next to it.
inline constexpr long CTL_FLAG_TABSTOP = 0x1000;

// --- attributes by number --------------------------------------------------------
using ATTR_NUM = long;
inline constexpr ATTR_NUM ATTR_CTL_BUTTON_HEIGHT = 200;
inline constexpr ATTR_NUM ATTR_CTL_EDIT_HEIGHT = 201;
inline constexpr ATTR_NUM ATTR_CTL_HSCROLL_HEIGHT = 203;
inline constexpr ATTR_NUM ATTR_CTL_VSCROLL_WIDTH = 204;
inline constexpr ATTR_NUM ATTR_CTL_STATIC_TEXT_HEIGHT = 206;
inline constexpr ATTR_NUM ATTR_SCREEN_WINDOW = 300;
inline constexpr ATTR_NUM ATTR_TASK_WINDOW = 301;
inline constexpr ATTR_NUM ATTR_PRINTER_HEIGHT = 404;
inline constexpr ATTR_NUM ATTR_PRINTER_WIDTH = 405;
inline constexpr ATTR_NUM ATTR_PRINTER_HRES = 406;
inline constexpr ATTR_NUM ATTR_PRINTER_VRES = 407;
inline constexpr ATTR_NUM ATTR_FRAME_WIDTH = 500;
inline constexpr ATTR_NUM ATTR_FRAME_HEIGHT = 501;
inline constexpr ATTR_NUM ATTR_TITLE_HEIGHT = 507;
inline constexpr ATTR_NUM ATTR_NATIVE_GRAPHIC_CONTEXT = 601;
inline constexpr ATTR_NUM ATTR_NATIVE_WINDOW = 602;
inline constexpr ATTR_NUM ATTR_NATIVE_MSG_HOOK = 703;
inline constexpr ATTR_NUM ATTR_TASK_TARGET_FLAG = 704;     // accepted, no effect
inline constexpr ATTR_NUM ATTR_ERROR_HANDLER = 706;
inline constexpr ATTR_NUM ATTR_RESOURCE_FILENAME = 714;
inline constexpr ATTR_NUM ATTR_APP_FLAG_718 = 718;         // accepted, no effect
inline constexpr ATTR_NUM ATTR_TASK_STARTUP_STYLE = 10012;
inline constexpr ATTR_NUM ATTR_WIN_CREATE_TOPLEVEL = 10018;
inline constexpr ATTR_NUM ATTR_WIN_STYLE_HOOK = 10019;

// --- cursor numbers ----------------------------------------------------------------
inline constexpr int CURSOR_ARROW = 0;
inline constexpr int CURSOR_IBEAM = 1;
inline constexpr int CURSOR_WAIT = 4;
inline constexpr int CURSOR_TABLE = 11;
inline constexpr int CURSOR_MAP = 12;
inline constexpr int CURSOR_COLUMN_BORDER = 135;
inline constexpr int CURSOR_PICT_CORNER_1 = 220;
inline constexpr int CURSOR_PICT_CORNER_2 = 221;
inline constexpr int CURSOR_TABLE_HEADING = 250;
inline constexpr int CURSOR_DRAG_OK = 260;
inline constexpr int CURSOR_DRAG_REFUSED = 270;

// --- colours: RGB in the low 24 bits; the top byte tags a named colour ---------------
inline constexpr COLOR COLOR_RGB_MASK = 0x00FFFFFF;
inline constexpr COLOR COLOR_RED = 0x01FF0000;
inline constexpr COLOR COLOR_BLACK = 0x07000000;
inline constexpr COLOR COLOR_LTGRAY = 0x0AC0C0C0;
inline constexpr COLOR COLOR_WHITE = 0x0BFFFFFF;
constexpr COLOR XVT_MAKE_COLOR(unsigned r, unsigned g, unsigned b)
{
    return ((r & 0xFFu) << 16) | ((g & 0xFFu) << 8) | (b & 0xFFu);
}
constexpr unsigned XVT_COLOR_RED(COLOR c) { return (c >> 16) & 0xFFu; }
constexpr unsigned XVT_COLOR_GREEN(COLOR c) { return (c >> 8) & 0xFFu; }
constexpr unsigned XVT_COLOR_BLUE(COLOR c) { return c & 0xFFu; }
// Colours compare on RGB only; the tag is not a channel.
constexpr bool XVT_COLOR_EQUAL(COLOR a, COLOR b) { return ((a ^ b) & COLOR_RGB_MASK) == 0; }

// --- pens, brushes, draw modes -------------------------------------------------------
using PEN_STYLE = int;
inline constexpr PEN_STYLE P_SOLID = 0;
inline constexpr PEN_STYLE P_DOT = 1;
inline constexpr PEN_STYLE P_DASH = 2;

using PAT_STYLE = int;
inline constexpr PAT_STYLE PAT_HOLLOW = 1;
inline constexpr PAT_STYLE PAT_SOLID = 2;
inline constexpr PAT_STYLE PAT_HORZ = 3;
inline constexpr PAT_STYLE PAT_VERT = 4;
inline constexpr PAT_STYLE PAT_FDIAG = 5;   // "\" lines
inline constexpr PAT_STYLE PAT_BDIAG = 6;   // "/" lines
inline constexpr PAT_STYLE PAT_CROSS = 7;
inline constexpr PAT_STYLE PAT_DIAGCROSS = 8;

using DRAW_MODE = int;
inline constexpr DRAW_MODE M_COPY = 0;
inline constexpr DRAW_MODE M_XOR = 2;

// --- font styles (bits) ------------------------------------------------------------------
using XVT_FONT_STYLE_MASK = unsigned long;
inline constexpr XVT_FONT_STYLE_MASK XVT_FS_NONE = 0;
inline constexpr XVT_FONT_STYLE_MASK XVT_FS_BOLD = 0x01;
inline constexpr XVT_FONT_STYLE_MASK XVT_FS_ITALIC = 0x02;

// --- timers ---------------------------------------------------------------------------------
inline constexpr long XVT_TIMER_ERROR = -1;
