// The field-content rules of the table editor: whether a record's field
// may take a value, which selection list serves a field, and the fields
// that depend on an edited one. The lists served so far are the key lists
// of the catalogue tables for the fields that hold a catalogue key; no
// other rules or content lists are defined yet, so every field is
// accepted and nothing depends on it.
#pragma once

#include <cstdint>

// 0 when the rules accept the record's field (rec -1: the field alone),
// -1 when they refuse it (after their own message unless quiet).
int CheckFldContent(int type, int32_t rec, int16_t fld, int quiet);
// 1 when a field-content selection list serves the record's field with
// kind 0 (the list a typed character opens) or kind 1 (the list asked for
// with F2), else 0. Unless test, the list opens with text (256 bytes, the
// table's code page) as its start value; a chosen value comes back in
// text and gDlgData.Result is 1, otherwise it is not 1 and text stays.
int FldContentSelList(int type, int32_t rec, int16_t fld, char* text, int test, int kind);
// Fills the fields that depend on field `fld` of the current record after
// it was edited (fromList: the value came from a list); 1 when a field
// changed.
int FillDependentFlds(int type, int32_t rec, int16_t fld, int fromList);
