// Dropping selected objects onto another object of the network: the
// selection walk, the single-object drop with its question and redraw, and
// the dispatcher that decides by the pair of element types what a drop
// means, in a test mode (drag feedback) and an execution mode.
#pragma once

class CCoreGraficObj;
class CWorldPoint;

// DropSelection with no given target.
CCoreGraficObj* DropSelectionAt(const CWorldPoint& point, int testOnly);
// Drops the current selection: a single object through DropObject, several
// ones (selection state 100) after one question for all of them. The common
// target, or null when nothing was (or could be) dropped.
CCoreGraficObj* DropSelection(const CWorldPoint& point, CCoreGraficObj* target, int testOnly);
// Drops one object onto target (null: the object found at point); the
// target, or null when there is no drop.
CCoreGraficObj* DropObject(CCoreGraficObj* object, CCoreGraficObj* target, const CWorldPoint& point, int testOnly);
// The dispatcher by type pair. Test mode: 1 when the drop is possible, else
// 0. Execution mode: 1 done, 0 nothing done (refused or cancelled), -1 when
// a record could not be written. *quiet is set to 1 for the pairs that ask
// their own question.
int DropOnto(CCoreGraficObj* object, CCoreGraficObj* target, const CWorldPoint& point, int testOnly, int* quiet);
