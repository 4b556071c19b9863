// What the files of the profile record dialog share: its state as the
// tests read it, and the validity dialog.
#pragma once

#include "platform/kit/KitTypes.h"

class CChartLine;
class CProfileListDlog;

// Rows of the hour table of record dialog Win, the current row (-1: none)
// and the two chart lines of the dialog open (null while none is).
int ProfileHourRowCount(WINDOW Win);
int ProfileCurHourRow();
const CChartLine* ProfileDayChartLine();
const CChartLine* ProfileTempChartLine();

// Control Id of Win is a check box or radio button that is checked (false
// when Win has no such control).
bool ProfileChecked(WINDOW Win, int Id);

// The validity dialog open now; NULL_WIN when none is.
WINDOW CurProfileValidityDlg();
// The validity dialog's events for the table's current record.
long ProfileValidityEvent(CProfileListDlog& Dlg, WINDOW Win, EVENT* Ev);
