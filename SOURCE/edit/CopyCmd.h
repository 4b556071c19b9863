// The edit menu's copy commands: copy (32043) and copy with options
// (20014), with their enable rules.
#pragma once

// Copies the selected objects to the clipboard. With arg 1, or with the
// Shift key held with the command, the copy options' dialog 161 comes
// first and the copy applies the options only when it was left with OK
// (Cancel copies nothing). Nothing happens without a selection.
void CopyCmd(int arg);
// 1 (disabled) unless a network is open and objects are selected; for copy
// a sub window in front answers first when it has an answer of its own.
int CopyDisabled(int arg);
int CopyExtDisabled(int arg);
