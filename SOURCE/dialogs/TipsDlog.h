// The tip of the day: a modeless window (dialog 902) that shows one line
// of the tip file at a time, with next and previous, and whether the tips
// open at program start.
#pragma once

#include "platform/kit/KitTypes.h"

// The open tips window, NULL_WIN while none is open.
extern WINDOW gTipsWin;

// Opens the tips window, or brings an open one to the front with the
// focus. 0, or -1 when the dialog cannot be made ("Unable to create
// Dialog!").
int ShowTips();
// The menu command: focuses an open tips window; else steps
// gOptn.LastStartTipNo back by one, so the last tip shows again, and opens
// the window.
int ShowTipsAgain();
// Reads tip gOptn.LastStartTipNo (a 0-based line of the tip file, -1 the
// last line; beyond the end the first line) into Buffer of Size bytes,
// with its line breaks as CR LF and "\r\n(Tip n)" behind it, n its 1-based
// number, which becomes gOptn.LastStartTipNo. Null, with nothing changed,
// when the tip file cannot be opened.
char* ReadTip(char* Buffer, int Size);
