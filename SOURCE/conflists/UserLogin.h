// What the start-up asks of the configuration lists: the field-list
// definitions and the user login.
#pragma once

// Prepares the field-list definitions. Not built yet: traced, -1.
int InitFieldListDefs();
// Reads the user access list file and logs a user in; 1 when a user is
// logged in, 0 when the login was cancelled. With no users, or in batch
// mode, the account of the process is the user, at level 1. With users the
// login dialog is needed, which is not built yet: nobody is logged in (0).
int UserLogin();
