// The user administration: the user dialog, its checks, the user list
// dialog of menu command 20329.
#pragma once

// The checks of the user dialog's OK on entry No, in order: a name (2442),
// no other entry of that name (2443), unless both passwords are empty and
// the entry has one already a password of at least 3 characters (3744)
// given twice alike (3745). Each refusal is shown; its text number comes
// back. Then the entry takes the name, the new password's check value and
// Level (when not negative): 0. -1 without entry or check value.
int ApplyUserEntry(int No, const char* Name, const char* Password, const char* Repeat, int Level);
// 1 when the list holds a user of level 1.
int HasAdminUser();
// Dialog 205 on entry No, modal; the dialog result (2 when not made).
int RunUserDlog(int No);
// Menu command 20329: reads the file, opens the list dialog, writes the
// file. A file that cannot be read is left alone: -1.
int EditUserList();
