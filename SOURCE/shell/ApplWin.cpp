// The main window's record; empty until the main window is laid out.
#include "SOURCE/shell/ApplWin.h"

ApplWin gApplWin;
