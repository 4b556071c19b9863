// What the start-up asks of the configuration lists: the field-list
// definitions and the user login.
#pragma once

#include <string_view>

// The field-list definitions at start-up: they come with the object
// definitions read before; traced, 0.
int InitFieldListDefs();
// Reads the user access list file and logs a user in; 1 when a user is
// logged in, 0 when the login was cancelled. Without user file the account
// of the process is the user, at level 1; a file that exists but cannot be
// read, or lists nobody, gives the account the lowest level. In batch mode
// the account takes its own entry's level when it is listed, else the
// lowest. Otherwise the login dialog 206 decides. Levels only restrict the
// menus; they protect no data.
int UserLogin();
// Menu command 20334: a new login.
void MenuUserLogin();
// 1 when the user list holds nobody (command 20334 is greyed then).
int IsUserListEmpty();
// The lowest access level: the last line of the level list (texts 7500,
// 7501, ... as far as they exist), never the administrator's.
int LowestUserLevel();
// The entry of the login Name (case ignored) when Password matches its
// check value; -1 for an unknown name or a wrong password alike.
int FindLoginUser(const char* Name, std::string_view Password);
// The login without dialog: sets gCurUserName and gCurUserLevel and gives 1
// when the list's state decides the login (ReadResult of reading the file,
// FileThere whether the file exists), 0 when the login dialog must run.
int LoginWithoutDialog(int ReadResult, bool FileThere);
