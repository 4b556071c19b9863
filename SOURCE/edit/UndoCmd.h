// The undo and redo commands of the edit menu, their menu titles, and the
// question before an operation that cannot be undone.
#pragma once

#include "platform/kit/KitTypes.h"

// Undo (UNDO_CMD) or redo (REDO_CMD) the step the menu entry shows: the
// buffer goes to the trace file, the step runs, the current mode and the
// standard mode forget their objects and the status bar shows its default.
void RunUndoCmd(int command);
// Disable predicate of both entries: 1 while the command cannot run.
int IsUndoDisabled(int command);
// The titles of the Undo and Redo entries of win's menu, with the steps
// they would run.
void UpdateUndoMenuTexts(WINDOW win);
// Empties the undo buffer.
void ClearUndo();
// Before an operation that cannot be undone: asks whether to go on and
// empties the buffer. 1 when the caller shall not go on, else 0.
int AskClearUndo();
// Forgets the user's choice not to be asked again for the rest of the run
// (tests that share a process start each case with the question).
void ResetAskClearUndo();
// Writes the contents of the buffer to the trace file.
void LogUndoBuffer();
