// Emptying the undo buffer when a new network has been read.
#pragma once

// Drops every recorded undo and redo step. Recording is off so far, so
// there is nothing to drop: the trace file says so.
void ResetUndoBuffer();
