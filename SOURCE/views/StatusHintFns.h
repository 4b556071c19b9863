// The window functions that the base services reach through their window
// and status hooks: the result text window, the hints of the windows and
// menu commands, and the status bar's texts.
#pragma once

#include "SOURCE/base/StatusHooks.h"
#include "SOURCE/base/WindowHooks.h"

WindowHooks ProgramWindowHooks();
// Fills the status-bar members of `hooks`.
void StatusBarHooks(StatusHooks& hooks);
