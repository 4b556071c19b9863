// The rules around a field's value: the text a stored value shows, whether
// a record's field may be edited, and what follows a changed value. The
// field-content lists (FldContentList.h) take part in all three.
#pragma once

#include <cstdint>

// 0 when field fld of record rec (from 0; -1: the field alone) may be
// edited, -1 when not (after the reason's message unless quiet).
int CheckFldEditable(int type, int32_t rec, int16_t fld, int quiet);
// Called after field fld of record rec was changed to text: a content list
// serving the field follows the change (1); else the record's house key,
// a flap's loss coefficient or the graphic follow it (0). extra allows the
// catalogue lists of dependent fields.
int FldValueChanged(int type, int32_t rec, int16_t fld, int extra, const char* text);
// Replaces a stored value of field fld (record rec from 0, -1 none) by its
// display text (text holds 256 bytes): true when a content list or a rule
// for a well-known field gave the text.
bool FldValueToText(int type, int32_t rec, int16_t fld, char* text);
