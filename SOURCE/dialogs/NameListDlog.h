// The selection dialog over a list of lines.
#pragma once

// Shows the lines of `names` (null-ended) to choose from and gives the tag
// of the chosen line (tags null: the line's position + 1). The list dialog
// is not available yet: the lines are shown in a note and the initial tag
// comes back, as when the choice is cancelled.
int SelectFromNameList(const char* const* names, const int* tags, int initialTag);
