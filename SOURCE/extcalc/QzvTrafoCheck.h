// The check of the transformers before a short-circuit calculation of the
// electrical program: network voltages that are no normal ones, rated
// voltages that both are, and correction factors outside their limits are
// put to the user, who may go on or cancel.
#pragma once

#include <cstdint>

class CDbObj;

// The normal network voltages in kV, ended by 0.
inline constexpr double kQzvNormalVoltages[] = {0.4,  0.69, 1.0,   3.0,   6.0,   10.0,  15.0, 20.0,
                                                35.0, 45.0, 66.0, 110.0, 132.0, 150.0, 220.0, 0.0};

// 1 when the numeric value of field Fld of the table's current record
// equals an entry of List before its terminating 0; 0 otherwise (0 itself
// never matches).
int IsValueInList(CDbObj& Table, int16_t Fld, const double* List);
// 1 when the value is in the list or the user goes on (no question in
// batch mode or once *DontAsk is set); 0 when the user cancels. The
// question is text TextNo with the field's title, the object's Description,
// the value and the field's unit.
int QzvCheckValueInList(CDbObj& Table, int16_t Fld, const double* List, int TextNo, const char* Description,
                        int* DontAsk);
// Whether a correction factor KT must be asked about: a blank text, or a
// nonzero value below 0.9 or above 1.1 (0 passes).
bool QzvKtOutsideLimits(const char* Text, double Value);
// Checks every transformer record of Table (deleted ones skipped): 1 when
// the data may be used, 0 when the user cancelled a question.
int QzvCheckTransformerTable(CDbObj& Table, const char* TypeName);
// QzvCheckTransformerTable on the open network's transformers; 1 without
// a network or transformer table.
int QzvCheckTransformers();
