// Editing a table cell in place: the kinds of fields the key filter tells
// apart, the key filter itself, the check of a typed value and its storing.
#pragma once

#include "platform/kit/TextEdit.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class CKyxDbObj;

// What the key filter needs to know of a field.
struct EdiFldKind {
    bool Numeric = false; // a number field (not a date)
    bool Stamp = false;   // a time stamp kept as text
    bool Date = false;
    int Width = 0;        // characters the box takes (19 for a wide stamp)
    int Decimals = 0;
};
EdiFldKind EdiFldKindOf(CKyxDbObj* db, int16_t fld);

// Whether key `*key` may be typed into a box holding `text` with the
// selection from selStart to selEnd, which the key replaces: stamps take
// digits, ':', '.', '-' and blanks; numbers digits, one separator, 'e',
// signs and blanks, no more decimals than the field has, and (like other
// fields but dates and stamps) a text that `fieldCheck` accepts. A comma
// typed into a number field becomes a point in *key. 0 takes the key, -1
// refuses it.
int EdiFilterCellKey(const EdiFldKind& kind, std::string_view text, size_t selStart, size_t selEnd, int* key,
                     const std::function<int(std::string&)>& fieldCheck);

// Checks a typed value of field `fld` of record `rec` of element type
// `type` (0: none) in table `db`. Empty or blank text gives 0 and leaves
// the field as it is; a valid text gives 0 and comes back in the field's
// form (a number written with the field's format). Otherwise the user is
// asked again with the reason (text holds the answer, or the old text
// after a cancel, which sets gLastMoveKey to 1) and -1 comes back; the box
// in `slot` is set aside while the question runs.
int ValidateFldInput(CKyxDbObj* db, int type, int32_t rec, int16_t fld, std::string& text, TXEDIT* slot);
// Writes a checked value into the record in one undo step: the object
// redrawn (moved with its children for a placing field), the local ID
// index kept, dependent fields filled, records referring to it redrawn.
// 0, or -1 when the table has no file or the record could not be written
// (the old local ID then stays in the index and the cell shows the old
// value).
int StoreFldInput(int type, int32_t rec, int16_t fld, const std::string& text, int fromList);
// 1 when field `fld` of record `rec` (-1: the field alone) of element type
// `type` may be edited; otherwise 0, with text 3342 unless quiet.
int CanEditFld(int type, int32_t rec, int16_t fld, int quiet);
