// Small control helpers of the parameter dialogs. Controls a dialog's
// layout does not hold are left alone: the dialogs of the several media
// share these rules but not every control.
#pragma once

#include "platform/kit/KitTypes.h"

#include <initializer_list>
#include <string>

class CFldRef;

WINDOW CtlOf(WINDOW Dlg, int Id);
// Enables or disables the controls; the control of a parameter the table
// lacks is never enabled.
void EnableIds(WINDOW Dlg, std::initializer_list<int> Ids, bool On);
void ShowIds(WINDOW Dlg, std::initializer_list<int> Ids, bool On);
void SetChecked(WINDOW Dlg, int Id, bool On);
bool IsChecked(WINDOW Dlg, int Id);
// Line Line of list List as the program holds it (OEM umlauts).
std::string ListLineText(WINDOW List, int Line);
// The referenced field of the parameter record, trimmed; empty without a
// holder or the field.
std::string RecFldText(const CFldRef& Ref);
// The end of the simulated period: the date of picker Picker (none: no
// date), plus the start time in control Start and the length in control
// Length (both "hh:mm" or "hh.mm"), as "dd.mm.yyyy hh:mm" (or "hh:mm"
// with the days beyond the start day as "+d " without a date).
std::string PeriodEndText(WINDOW Dlg, int Picker, int Start, int Length);
