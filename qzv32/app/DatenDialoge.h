// The plan's element dialogs as descriptions of named controls
// (qzv32/app/Dialogaufbau.h): the data dialog of every element kind, the
// library dialog, the note dialog and the load calculator. OK sets the
// dialog's ModalResult to 1, Cancel to 2.
#pragma once

#include "qzv32/app/Dialogaufbau.h"

class TDatDlg;
class TBibDlg;
class TFDLGNotiz;
class TPQForm;

TDialogAufbau Aufbau(TDatDlg& d);
TDialogAufbau Aufbau(TBibDlg& d);
TDialogAufbau Aufbau(TFDLGNotiz& d);
TDialogAufbau Aufbau(TPQForm& d);
