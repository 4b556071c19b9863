// Small input and window helpers of the shell: message pumps, the window
// under an event's position, monitors and the virtual screen, show states
// and control settings.
#pragma once

#include "platform/kit/KitTypes.h"

class CKyxChildWin;

// Drops the pending keyboard and mouse input unhandled.
void FlushInputMessages();
// Handles the pending messages of the window (all windows when null); a
// window's pump drops the other windows' input meanwhile.
void PumpWinMessages(WINDOW win);
// 1 when the window under the event's position belongs to win.
int IsEventPosInWin(WINDOW win, const EVENT* ev);
// The sub window under the event's position (a control stands for its
// window) with the point in its client coordinates; null outside one.
CKyxChildWin* SubWinAtEventPos(WINDOW win, const EVENT* ev, PNT* where);
// The rectangle around all monitors.
void GetVirtualScreenRct(RCT* rct);
// Moves a window's top-left corner to (x, y), kept on the virtual screen.
void MoveWinInsideScreen(WINDOW win, int x, int y);
// Moves a rectangle that reaches past the first monitor it touches back
// onto it, 100 pixels inside; 1 when it moved, 0 otherwise (also when it
// touches no monitor).
int KeepRectOnMonitor(RCT* rct);
// Brings the task window to the front at its place; no arrangement of the
// docked windows meanwhile.
void PopUpTaskWin();
// Restores a minimised or maximised window; 0.
int ShowWinNormal(WINDOW win);
// 1 maximised, -1 minimised, else 0.
int GetTaskWinShowState(WINDOW win);
// One tab stop (dialog units) of a list, drop-down or edit control.
void SetCtlTabStop(WINDOW ctl, int pos);
// Both fonts of the font options count as installed: 1.
int IsFontInstalled(const char* face, const char* description);
// A static text or edit field shows its text at the right edge with the
// justification 4, else at the left.
void SetCtlAlignRight(WINDOW ctl, int justification);
// The context menu of the graphic window at the event's mouse position:
// the element dialog, the switch of an electric network, the commands on
// the current object, the view commands; 0.
int ShowGrafContextMenu(WINDOW win, const EVENT* ev);
