// The calculation-parameter dialogs: before a calculation the user confirms
// or changes the calculation parameters of the open network in the dialog
// of its medium (306 for pipe networks with its pages 307 and 308, 184 for
// electrical networks, 185 for medium I, 165 for storm-water networks with
// its pages 180, 181 and 248). The pipe-network dialog also chooses the
// calculation kind.
#pragma once

#include "platform/kit/KitTypes.h"

// Runs the dialog of the network's medium on its parameter record under an
// undo lock, then reads the general parameters again (the error state of
// the last calculation and the network's changed state are kept). 0 when
// the user confirmed with OK, else -1 (also when the record cannot be
// opened or the dialog cannot be made).
int RunCalcParamDlog();

// The item lists of the dialogs.
extern const int kCalcItems306[];
extern const int kCalcItems307[];
extern const int kCalcItems308[];
extern const int kCalcItems184[];
extern const int kCalcItems185[];
extern const int kCalcItems165[];
extern const int kCalcItems180[];
extern const int kCalcItems181[];
extern const int kCalcItems248[];

// The handlers.
long CalcPipeDlgHandler(WINDOW Dlg, EVENT* ev);
long CalcOptPageHandler(WINDOW Dlg, EVENT* ev);
long CalcMeterDaysHandler(WINDOW Dlg, EVENT* ev);
long CalcElecDlgHandler(WINDOW Dlg, EVENT* ev);
long CalcSwmDlgHandler(WINDOW Dlg, EVENT* ev);

// Whether the network's parameter table has SETIMEDATE; the date picker
// 711 from the start date of the general parameters, and its date into
// SETIMEDATE of the record (0, or -1 without the field or a date).
int HasSeTimeDate();
void ReadSeTimeDate(WINDOW Dlg);
int WriteSeTimeDate(WINDOW Dlg);
// The check of a diameter optimisation: the chosen pipe types (V: with
// their check), the pipes marked "?" in DIASTATUS, the user's OK and the
// entry in the network's log. 1 when the optimisation may run, else 0.
int CountDiaOptPipes(int V);

// The remembered states of the pipe dialog (kept between its runs). Box
// 103 is the house-connection flag HouseAssign of the calculation run
// state, and the water-quality boxes 1200, 1202, 1203 and 1204 are its
// switches BerWA, BerCA, BerCaRed and BerBio, which the calculation reads.
struct CalcDlgMemory {
    int Check1234 = 0;
    int Check249 = 0;
    int LargeNet = 0;
};
CalcDlgMemory& CalcDlgRemembered();
