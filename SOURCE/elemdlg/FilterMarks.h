// The filter marks: objects that the table editor's filter hid from the
// graphic carry a mark (OBJSTATE_MARKED); they are counted and cleared all
// at once (menu command 20440 and the element type display dialog).
#pragma once

#include <cstdint>

// The marked objects over the element types whose objects are loaded,
// deleted and inactive objects left out.
int32_t CountMarkedObjects();
// Clears every object's mark and the marks-were-set flag, recomputes the
// visibility and redraws the graphic window, whether marks were set or not.
void ClearAllMarks();
// The availability test of menu command 20440: 1 (unavailable) without an
// open network or in a modal state, or when marks were set and no object
// carries one any more; else 0.
int ClearAllMarksUnavailable(int arg);
