// What the start-up asks of the configuration lists: the field-list
// definitions and the user login.
#pragma once

// Prepares the field-list definitions. Not built yet: traced, -1.
int InitFieldListDefs();
// The user-login dialog; 0 when it was cancelled. Without a user list
// there is nobody to log in: the start goes on (1) and the trace says so.
int UserLogin();
