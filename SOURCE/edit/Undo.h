// Undo recording of table changes. The undo buffer does not exist yet, so
// recording is off: nothing is recorded and callers go on unaffected.
#pragma once

#include <cstdint>

class CDbObj;

// Set while an undo or redo step is being applied.
extern int gUndoRedoActive;

// Kinds of a recorded table change.
inline constexpr int DBF_EVENT_WRITE = 1;
inline constexpr int DBF_EVENT_APPEND = 2;

// Records one change of `table` (record `recNo`, the images before and
// after, `length` bytes each) as an undo event. Never fails towards the
// caller.
void RecordUndoEvent(int kind, CDbObj* table, int32_t recNo, char* oldImage, const char* newImage, int length);
