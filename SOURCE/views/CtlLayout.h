// Controls that windows lay out themselves: moving a control with its
// window's edges, creating or moving a control by number, a column of
// controls at the right-hand side, group boxes, a text line at the bottom,
// the button row, and the default fonts of windows and controls.
#pragma once

#include "platform/kit/KitTypes.h"

// One control of a layout list; a null title ends the list.
struct CtlDescr {
    int CtlId = 0;
    const char* Title = nullptr;
    int Kind = 0;   // kit control kind
    int Spacer = 0; // column: only the room of a text line; button row: shifted by 25 pixels
};

// Anchors of MoveCtlWithParent: the edge that follows the window's right
// (1 left edge, 3 right edge) or bottom edge (0 top edge, 2 bottom edge).
inline constexpr int ANCHOR_TOP = 0;
inline constexpr int ANCHOR_LEFT = 1;
inline constexpr int ANCHOR_BOTTOM = 2;
inline constexpr int ANCHOR_RIGHT = 3;

// Keeps a control at its place relative to the window's edges after a
// resize from oldClient; each anchor flag 0 or 1.
void MoveCtlWithParent(WINDOW ctl, WINDOW win, const RCT& oldClient, int anchorTop, int anchorLeft, int anchorBottom,
                       int anchorRight);
// Moves the window's control of that number to rct; without one and with
// the create flag creates it, every "&" of the title (changed in place)
// becoming the mnemonic sign "~". 0, or -1 when the creation failed.
int CreateOrMoveCtl(int create, int kind, const RCT& rct, char* title, WINDOW win, long ctlFlags, long appData,
                    int ctlId);
// 1 when the control gets a label above it: not a push button, check box
// or static text, and a non-empty title.
int CtlHasLabel(const CtlDescr& descr);
// The rectangle of control n in the right-hand column of the window.
void CtlRectAt(WINDOW win, int n, RCT* rct, const CtlDescr* list);
void CreateCtlColumn(WINDOW win, int create, const CtlDescr* list);
void CreateCtlGroupBox(WINDOW win, int create, const CtlDescr* list, int ctlId, int first, int last);
void CreateBottomTextCtl(WINDOW win, int create, int ctlId);
void CreateButtonRow(WINDOW win, int create, int ok, int cancel, int checkId, const char* checkTitle,
                     const CtlDescr* list);

// The window's drawing font becomes the program's default font.
void SetStndXvtFont(WINDOW win);
// "MS Sans Serif" 8 plain for the window's controls and, unless it is the
// task window or a modal dialog, for its drawing.
void SetCtlFontSansSerif8(WINDOW win);
