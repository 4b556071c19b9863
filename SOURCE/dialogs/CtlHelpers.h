// Helpers shared by every dialog of the program: the tests that classify a
// dialog event, numbers in edit controls, showing and enabling groups of
// controls with their companions, radio groups, the spin step of a numeric
// field, the date check of an edit control and the text limit taken from a
// table field. Control texts are Windows-1252 with the German umlauts; the
// program holds them in the OEM code page, so every read converts to OEM and
// every write back to Windows-1252.
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstdint>
#include <initializer_list>
#include <string>

class CDbObj;

// Reserved control ids of every dialog.
inline constexpr int CTL_OK = 1;
inline constexpr int CTL_CANCEL = 2;
inline constexpr int CTL_APPLY = 50;
inline constexpr int CTL_HELP = 51;
// Buttons with these ids open the dialog of that resource number.
inline constexpr int DLG_FIRST_DLGNO = 101;
inline constexpr int DLG_LAST_DLGNO = 247;
// At most this many ids are taken from one group list.
inline constexpr int MAX_GROUP_IDS = 64;
// At most this many buttons form one radio group.
inline constexpr int MAX_RADIO_GROUP = 16;

// 1 for a close event, a control event of OK or Cancel, and with
// DlgButtons set a control event of a dialog-number button; else 0.
int IsDlgExitEvent(const EVENT* ev, int DlgButtons);
// Control event of control Id that gained (lost) the focus.
int IsCtlFocusIn(const EVENT* ev, int Id);
int IsCtlFocusOut(const EVENT* ev, int Id);
// Control event of any control that lost the focus.
int IsFocusOut(const EVENT* ev);

// The number in the control's text (read as the program's text, at most
// 255 characters): atol, and atof with a comma taken as the decimal point.
// 0 for an empty or non-numeric text.
long GetCtlLong(WINDOW ctl);
double GetCtlDouble(WINDOW ctl);
void SetCtlLong(WINDOW ctl, long value);
void SetCtlInt(WINDOW ctl, int value);
// "%lf" / "%f" without the zeros behind the point (and a point left alone).
void SetCtlDouble(WINDOW ctl, double value);
void SetCtlFloat(WINDOW ctl, float value);

// Shows or hides, enables or disables the listed controls of the dialog;
// the group forms also the existing companions id + 1000, + 2000, + 3000.
// A 0 ends the list; ids beyond the 64th are ignored. A listed control the
// dialog does not hold is the internal error "CTL_WIN(id)" with the id, and
// the rest of the list is left as it is. EnableCtls and EnableCtlGroups do
// nothing on a dialog that is no longer valid.
void ShowCtls(WINDOW win, int visible, std::initializer_list<int> ids);
void EnableCtls(WINDOW win, int enabled, std::initializer_list<int> ids);
void ShowCtlGroups(WINDOW win, int visible, std::initializer_list<int> ids);
void EnableCtlGroups(WINDOW win, int enabled, std::initializer_list<int> ids);

// Checks radio button On of the pair (clearing the other); On must be one
// of them, else the internal error "On == Button1 || On == Button2".
void CheckRadioPair(WINDOW win, int On, int Button1, int Button2);
// Checks On in the group of the buttons Start .. End (both included, at most
// 16); On outside the range is "On >= Start && On <= End", a missing button
// "RadioWins[i]" with its id, a group of more than 16 buttons is refused
// with an internal error. Nothing changes on an error.
void CheckRadioRange(WINDOW win, int On, int Start, int End);

// One step of the spin button beside numeric edit control Id: the value is
// snapped to a multiple of Step and moved one step, down when the event's
// scroll code is 2. A negative result leaves the text as it is.
void SpinCtlValue(WINDOW win, const EVENT* ev, int Id, float Step);
// On OK, Apply or a loss of focus of control Id: checks the typed date
// (1679 for an invalid one), rewrites a valid one in the display form and
// gives 1; an invalid one is selected and gives 0. Blanks and other events
// give 1.
int CheckDateCtl(WINDOW win, const EVENT* ev, int Id);

// The control's text as the program holds it (OEM umlauts), and setting
// it from such a text.
std::string CtlText(WINDOW ctl);
void SetCtlText(WINDOW ctl, std::string text);

// Limits an edit control to n characters.
void SetEditTextLimit(WINDOW ctl, int n);
// Limits the control's text to the display length of field FldNo of the
// table (a date counts 10). A table without an open file raises the
// assertion "theDB" or "theDB->HasFile()"; an invalid field changes nothing.
void LimitEditToDbFld(WINDOW ctl, CDbObj* theDB, int16_t FldNo);
// The former argument order, kept for its callers.
void LimitCtlToFldLen(CDbObj* theDB, WINDOW ctl, int16_t FldNo);
// The window draws with pen and brush in the button-face colour.
void UseBtnFaceColors(WINDOW win);
