// The Windows layer of the shell: the machine and process reports and the
// last-error message of the base services, and the status window opened
// for the current command.
#pragma once

#include "SOURCE/base/SystemReports.h"
#include "SOURCE/base/UserMessages.h"

// Closes the status window when it was opened for the current command.
void CloseStatusWinIfTemp();

// The left-button-down flag of the native message hook: the graphic window
// takes the scroll events of its own bars only while it is set.
int IsLButtonDown();
