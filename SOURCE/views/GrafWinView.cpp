// The graphic window's view state flags. The view transformation itself
// is in ViewTransform.cpp.
#include "SOURCE/views/GrafWinView.h"

int gViewSecondPass = 0;
int gGrafWinRedrawPending = 0;
