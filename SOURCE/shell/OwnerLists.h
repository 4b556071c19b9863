// Owner-drawn check lists: list controls whose rows (15 pixels high) carry
// a check box drawn by the program, with the states 0 (clear), 1
// (checked), -1 and -2; and the mouse tests of a click into such a list.
#pragma once

#include "platform/kit/KitTypes.h"

// Inserts a row with its state before Index (-1: at the end).
void InsertOwnerListItem(WINDOW List, const char* Text, int Index, int State);
// Sets the state of row Index.
void SetOwnerListCheck(WINDOW List, int Index, int State);
// The state of row Index: 0, 1 or -2; -1 for any other (and for no row).
int GetOwnerListCheck(WINDOW List, int Index);
// 1 when the last click into the list hit the check box of a row (the
// click is then used up), else 0.
int IsOwnerCheckBoxHit(WINDOW List);
// 1 when the last click into the list lay below its last row, so that a
// double click there is ignored.
int IsClickBelowLastLine(WINDOW List);
