// Starting the steady-state calculation from a key or a command.
#pragma once

// Starts the steady-state calculation (the calculation command) under an
// undo lock; the command's shift and control flags (gMenuShift,
// gMenuControl) choose its variant. The calculation front end is not built
// yet: the start is traced as not available and -1 is returned.
int CalcStartLocked();
