// The field-content rules of the table editor: whether a record's field
// may take a value, which selection list serves a field, and the fields
// that depend on an edited one. No rules or content lists are defined yet,
// so every field is accepted, no list serves it and nothing depends on it.
#pragma once

#include <cstdint>

// 0 when the rules accept the record's field (rec -1: the field alone),
// -1 when they refuse it (after their own message unless quiet).
int CheckFldContent(int type, int32_t rec, int16_t fld, int quiet);
// 1 when a field-content selection list of kind 0 (values) or 1 (the
// list asked for with F2) serves the record's field.
int FldContentSelList(int type, int32_t rec, int16_t fld, int kind);
// Fills the fields that depend on field `fld` of the current record after
// it was edited (fromList: the value came from a list); 1 when a field
// changed.
int FillDependentFlds(int type, int32_t rec, int16_t fld, int fromList);
