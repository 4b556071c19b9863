// The undo step brackets: the changes recorded between a begin and its end
// form one step of the undo buffer, under a title that the Undo and Redo
// menu entries show. Menu commands, mouse gestures in the graphic window,
// drops of moved objects and cell edits of the table editor are each
// bracketed this way.
#pragma once

#include <cstdint>

// Begins a step with that title (null: none) and the field number that the
// table editor shows after an undo (0 none). Nothing while undo is off.
void BeginUndoStep(const char* title, uint16_t fldNo);
// BeginUndoStep without field number; remembers the event counter, so that
// the end knows whether the step recorded anything.
void BeginUndoStepTitle(const char* title);
// Ends the step; with updateMenu the menus are built again when changes
// were recorded since the titled begin. Nothing while undo is off.
void EndUndoStep(int updateMenu);
// The title of the open step; empty when none is open.
const char* UndoStepTitle();
