// Texts of the network tools that the menus show.
#pragma once

#include <cstddef>

// The end (0 start, 1 end) of the object that the switch at the nearer end
// works on; the switch command's field lookup sets it, 0 until then.
extern int gSwitchFldEnd;

// The title of the switch at the nearer end: text 3393 with the end's
// number (1 or 2), written into buffer (size bytes) and returned.
char* GetNextToolNumberText(char* buffer, size_t size);
