// The time navigator of the time-dependent simulation: the shown time of
// the results in a text field (control 12) with commands one time step
// later (control 10) and earlier (control 11). Its controls live in the
// tool window and, for the text field, in the simulation window. A new
// shown time loads the stored results of that time into the element
// tables; a time without results keeps the old one.
#pragma once

#include "SOURCE/base/KyxTTime.h"
#include "platform/kit/KitTypes.h"

inline constexpr int kQelaLaterCtl = 10;
inline constexpr int kQelaEarlierCtl = 11;
inline constexpr int kQelaTimeCtl = 12;
inline constexpr int kQelaNetCtl = 901;
inline constexpr int kQelaTimeCtlHeight = 130;

// The time whose results are shown.
extern CTTime gQelaShowTime;

// gQelaShowTime = Time, then RefreshQelaTime.
void SetQelaShowTime(const CTTime& Time);
// The shown time into the tool window's field.
void RefreshQelaTime();
// With FromStart the shown time becomes the start time of the network;
// the field of the tool window shows it and its controls are brought up
// to date. Nothing without an open network or tool window.
void ShowQelaTime(int FromStart);
// Field 12 enabled when a result table is open, shown with an open network.
void UpdateQelaTimeCtls(WINDOW Win);
// Creates (Create 1) or moves field 12 at (X, Y) of Win's client area;
// Width 0 takes the kit's control width.
void CreateQelaTimeCtl(WINDOW Win, int Create, int Y, int X, int Width);
// The navigator's controls among Win's events: 1 when the shown time
// changed (whether or not its results could be loaded), else 0.
long QelaTimeCtlEvent(EVENT* Ev, WINDOW Win);
// The start time of the open network as a relative time (ZEITVON).
CTTime QelaStartTime();
