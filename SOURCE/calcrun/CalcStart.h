// Starting the steady-state calculation from a key or a command.
#pragma once

// The Calculate command from the F8 key: runs it under an undo lock; the
// command's shift flag (gMenuShift, Shift-F8) suppresses its dialog,
// checks and preparations. The command's result: 0, or -1 when it was
// refused or failed before the run.
int CalcStartLocked();
