// The field controls of the profile record dialog: controls bound to
// fields of the current record, shown and stored in percent or as check
// boxes, and the two temperatures that show the network's value while the
// record leaves them blank.
#pragma once

#include "SOURCE/catalogs/ProfileChart.h"
#include "platform/kit/KitTypes.h"

class CDbObj;

// Control flags of a row.
inline constexpr int PROFCTL_CHECK = 1;
inline constexpr int PROFCTL_PERCENT = 2;
// The user's own text of a control that can show a network value.
inline constexpr int PROFCTL_OWN_TEXT = 32;

struct ProfileFldCtl {
    int Ctl;
    const char* Fld;
    int Flags;
    char Own[PROFCTL_OWN_TEXT + 1];
    const float* Default;
};

// The rows of the table; Count gives their number.
ProfileFldCtl* ProfileFldCtls(int* Count);
// Sets and gives the network value of row Row (the heating limit for
// control 140, the mean temperature for 143, none for the others).
const float* ProfileCtlDefault(int Row);

// The rows into the dialog from the table's current record.
void LoadProfileFldCtls(WINDOW Win, CDbObj& Table);
// The rows from the dialog into the table's current record.
void StoreProfileFldCtls(WINDOW Win, CDbObj& Table);
// The rows as numbers for the temperature curve (check boxes 0/1).
ProfileCtlValues ProfileCtlValuesOf(WINDOW Win);
// The rows as numbers from the table's current record (check boxes 0/1, a
// missing field 0); a blank heating limit or mean temperature is the
// network's value.
ProfileCtlValues ProfileCtlValuesOfRecord(CDbObj& Table);
// Controls 140 and 143 and their network values after event Ev (on
// E_CREATE Ev may be a create event).
void UpdateProfileDefaults(WINDOW Win, const EVENT* Ev);
