// The field-choice dialog: a modal list of the fields of one element
// type's table from which the user picks one field.
#pragma once

class CFldRef;

// The dialog's resource number, its field list and its buttons.
inline constexpr int FLDCHOICE_DLG_RES = 506;
inline constexpr int FLDCHOICE_LIST = 10;
inline constexpr int FLDCHOICE_OK = 1;
inline constexpr int FLDCHOICE_CANCEL = 2;

// Runs the dialog over the fields of manager Mngr's table (only the fields
// marked for the choice while a client identifier's field is chosen). OK or
// a double click on a field stores that field in Owner and gives true;
// false when the dialog was cancelled, could not be made ("Unable to create
// Dialog!"), or Owner is missing (internal error "theFld").
bool ChooseFldDlog(int Mngr, CFldRef* Owner);
