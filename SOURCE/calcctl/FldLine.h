// One value of a table field as a line of text: the field's caption, the
// value in the field's number format and the field's unit.
#pragma once

#include <cstddef>

class CDbObj;
class CFldRef;

// Writes "%s: %s %s" (caption, value in the field's format with digit
// grouping, unit) into buffer (size bytes) and gives the buffer. A table
// that is not open, or lacks the field, gives the field's name as caption,
// the value in "%g" and no unit.
char* FormatFieldValue(char* buffer, size_t size, CDbObj* table, CFldRef& ref, double value);
