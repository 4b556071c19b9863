// The undo step: the changes of one command or one mouse action, under a
// title that the undo and redo menu entries show. Recording the changes
// comes with the undo buffer; so far the step keeps its title.
#pragma once

// Begins the undo step that the next changes belong to, with that title
// (null: none).
void BeginUndoStep(const char* title);
// Closes the current undo step; with rebuildMenu the menus would be
// rebuilt when changes were recorded (none are recorded yet).
void EndUndoStep(int rebuildMenu);
// The title of the open undo step; empty when none is open.
const char* UndoStepTitle();
