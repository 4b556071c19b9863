// The kit's records: window handles, points and rectangles in kit
// coordinates (origin top-left of the client area, y down, 32 bit), events,
// pens and brushes, the application configuration and the event handler.
#pragma once

#include "platform/kit/KitConst.h"

#include <cstdint>

// A window, dialog or control. An opaque handle: the kit looks it up, so a
// handle of a destroyed window is simply no longer valid.
struct KitWindowTag;
using WINDOW = KitWindowTag*;
inline constexpr WINDOW NULL_WIN = nullptr;

// Points and rectangles are plain records (they live in the event union);
// write PNT{} or RCT{} for a zeroed one.
struct PNT {
    int32_t v;  // vertical (y, down)
    int32_t h;  // horizontal (x)
    bool operator==(const PNT&) const = default;
};

struct RCT {
    int32_t top;
    int32_t left;
    int32_t bottom;
    int32_t right;
    bool operator==(const RCT&) const = default;
};

// What E_CONTROL carries besides the control id, by control kind.
struct CONTROL_INFO {
    WIN_TYPE type;
    WINDOW win;
    union {
        struct { short focus_change; short active; } edit;
        struct { short what; short pos; } scroll;
        struct { short dbl_click; } lbox;
    } v;
};

struct EVENT {
    EVENT_TYPE type;
    union {
        struct { PNT where; short shift; short control; short button; } mouse;
        struct { short ch; short shift; short control; } chr;
        struct { short what; short pos; } scroll;
        struct { short tag; short shift; short control; } cmd;
        struct { short id; CONTROL_INFO ci; } ctl;
        struct { long id; } timer;
        struct { short query; } query;
        struct { short active; } active;
        struct { int32_t height; int32_t width; } size;
        struct { RCT rct; } update;
        struct { long id; void* ptr; } user;
    } v;
};

// A zeroed event of the given kind.
EVENT MakeEvent(EVENT_TYPE type);

// Handler of a window's events; its result is passed back to the sender.
using EVENT_HANDLER = long (*)(WINDOW win, EVENT* ep);

struct CPEN {
    short width = 1;
    PAT_STYLE pat = PAT_SOLID;  // PAT_HOLLOW draws no outline
    PEN_STYLE style = P_SOLID;
    COLOR color = COLOR_BLACK;
};

struct CBRUSH {
    PAT_STYLE pat = PAT_SOLID;
    COLOR color = COLOR_WHITE;
};

// Application configuration given to xvt_app_create.
struct XVT_CONFIG {
    short menu_bar_ID = 0;
    short about_box_ID = 0;
    const char* base_appl_name = "";
    const char* appl_name = "";
    const char* taskwin_title = "";
};
