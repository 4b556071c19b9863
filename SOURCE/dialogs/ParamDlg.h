// The parameter-record dialogs: every dialog that edits the general
// parameters of the network lists its parameters as a zero-terminated list
// of general-parameter numbers; parameter n is shown in control n + 1000.
// The shared routines copy the record's fields into the controls when the
// dialog opens and back when the user confirms; the dialogs' own handlers
// add their special controls on top.
#pragma once

#include "platform/kit/KitTypes.h"

class CParamHolder;

// The holder the parameter dialogs work on (set by the runner of the
// dialog, null while none runs).
void SetParamHolder(CParamHolder* Holder);
CParamHolder* ParamHolder();
// The current item list (null while no parameter dialog runs).
const int* CurParamItems();
// Whether control CtlId shows a parameter of the current list that the
// table lacks. Such a control stays disabled whatever the dialog's own
// enabling rules say, since nothing typed into it would be stored.
bool IsParamCtlWithoutFld(int CtlId);

// Makes Items the current list (and HelpNo the current help number when it
// is not 0), shows dialog DlgNo modally with Handler, restores both and
// puts the focus on button 1 of Parent. The dialog's end code (1 OK,
// 2 Cancel or closed), or -1 when it could not be made ("Unable to create
// Dialog!"). With nobody to answer (headless and not unattended) a dialog
// left open ends as cancelled.
int RunParamDlg(WINDOW Parent, int DlgNo, EVENT_HANDLER Handler, const int* Items, int HelpNo);

// Copies record 0 into the controls of the current items; a parameter the
// table lacks has its control disabled; OK is disabled on a network opened
// read-only.
void InitParamItems(WINDOW Dlg);
// Copies the controls back into record 0 and writes it; a changed value
// (numbers compared by value, check boxes not counted) sets CALCDIRTY,
// except on the coordinate page. 0, or -1 when the record was not written.
int ReadParamItems(WINDOW Dlg);
// The handling all parameter dialogs share.
long ParamDlgHandler(WINDOW Dlg, EVENT* ev);
// A notification of control CtlId (the date picker) passed on to the
// dialog's handler as a control event of that control.
long ParamNotifyProc(WINDOW Dlg, int CtlId);
// Ends the dialog with result Result (OK 1, Cancel 2).
void EndParamDlg(WINDOW Dlg, int Result);
// 1 when no user answers dialogs (a batch or unattended run, or the kit
// with nobody in front of it).
int ParamDlgUnattended();
