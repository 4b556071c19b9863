// Dialog controls bound to option variables: the control 1000 + i shows
// entry i of the option-variable table by the entry's printf format, size
// and flags. Loads the variable list of the open dialog, fills the controls
// when it opens, reads them back on OK or Apply, stores list selections at
// once, steps a numeric variable with its spin button, and marks the fields
// that a field list offers.
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstdint>
#include <string>

// Control ids of option variable i.
inline constexpr int VARCTL_VALUE = 1000;
inline constexpr int VARCTL_SPIN = 3000;
// The mark of a field that the field lists offer (field description flags).
inline constexpr uint32_t FLD_MARKED = 0x8000;

// Copies the numbers of List (ended by a negative value) into gDlgData.Vars
// and ends them with -1: 0 stays a placeholder, a number beyond the option
// table is the internal error "Case Invalid" (its slot stays 0), and at most
// 39 are taken (more is an internal error). The number of entries taken.
int LoadVarNos(const int* List);

// The value of variable No as text by its format: numbers without blanks
// around them (a double or float that prints as 0 but is not 0 again with
// "%f"; zeros behind the point removed), texts with Windows-1252 umlauts,
// byte pairs as "a,b, c,d". A kind or size that does not fit the variable
// is an internal error and gives an empty text.
std::string FormatVar(int No);

// Fills every bound control of the dialog from its variable; stops at a
// missing control (internal error "CTL_WIN(id)").
void InitVarCtls(WINDOW win, const EVENT* ev);
// Stores every bound edit control, check box and colour list into its
// variable (list kinds are stored when selected); stops at a missing
// control. Nothing when the dialog is no longer valid.
void ReadVarCtls(WINDOW win, const EVENT* ev);
// Empties the field lists and colour lists of the bound variables.
void FreeVarCtls(WINDOW win, const EVENT* ev);
// Stores the selection of a field-reference or field-number list into
// variable No at once: 1 when the variable is a list kind and a selection
// was stored, else 0.
int StoreVarListSel(WINDOW win, int No, const EVENT* ev);
// One spin step of variable No's control by the entry's step; the control
// shows the new value in the variable's own format, the variable keeps its
// value until the dialog is confirmed. A negative result changes nothing.
void SpinVarCtl(WINDOW win, int No, int Down);

// Count bytes from the numbers in Text: each run of letters and digits is
// one byte (atoi), other characters separate them; bytes behind the last
// number are 0.
void ParseByteList(const char* Text, uint8_t* Bytes, int Count);
// The bytes as pairs "a,b", pairs separated by ", "; a pair of two zeros
// ends the list.
std::string FormatByteList(const uint8_t* Bytes, int Count);

// Marks the table editor's selected fields of element type Typ and field
// FldNo (when it is one), clearing every other mark.
void MarkFields(int Typ, int FldNo);
// Marks the fields of element type Typ that may be edited (all with
// EditAllFlds, else those not read-only or with flag 0x200000), have none
// of the kind bits 0x38, any bit of Include (or Include 0) and none of
// Exclude (or Exclude 0); clears the others. The number marked.
int MarkFieldsByFlags(int Typ, uint32_t Include, uint32_t Exclude);
// Marks exactly the numeric fields of element type Typ; the number marked.
int MarkNumericFields(int Typ);
