// The edit menu's cut, paste and delete commands for network objects,
// their enable rules and the refusals of a paste.
#pragma once

// Set while editing is locked program-wide: pastes are refused with
// message 3598.
extern int gEditLock;

// The clipboard formats of a picture: device-independent and
// device-dependent bitmaps.
inline constexpr const char* kClipDibFormat = "DIB";
inline constexpr const char* kClipBitmapFormat = "BITMAP";
// Whether the clipboard holds a picture in either format.
bool ClipboardHoldsPicture();

// Cut (32042): with a selection, question 2365; OK copies the selection
// to the clipboard as a cut, with the copy options when Shift was held
// (their dialog is not shown).
void CutCmd(int arg);
// Paste (32044, arg 0) and paste with replacement (20316, arg 1): refused
// in a network opened read-only (1723) and under the edit lock (3598); a
// picture on the clipboard becomes a background picture; network objects
// are pasted after question 3869 (arg 0) or the replacement options'
// dialog 194 (arg 1), each left with OK.
void PasteCmd(int arg);
// Delete (32045): a single selected object decides itself through its own
// delete; several are deleted in bulk after question 2245.
void DeleteSelectedCmd(int arg);

// 1 (disabled) or 0. Cut and delete ask a sub window in front first and
// otherwise need an open network with a selection; paste with replacement
// needs an open network and network objects on the clipboard.
int CutDisabled(int arg);
int DeleteDisabled(int arg);
int PasteExtDisabled(int arg);

// The element dialog of the current object (20201): opened when the
// current-object reference is valid, objects of its type may be changed
// now (data access) and the object has an element dialog; else nothing.
// 1 when the dialog was opened, else 0.
int ElementDialogCmd(int arg);
