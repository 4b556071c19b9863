// The requests of the empty program window. Until the graphic window
// exists they are recorded in the drawing record, as the graphic window's
// other whole-window requests are.
#include "SOURCE/views/StartPicture.h"

#include "SOURCE/draw/OutputDevice.h"

void ShowStartPicture()
{
    RecordDrawCall("ShowStartPicture");
}

void ResetGrafWin()
{
    RecordDrawCall("ResetGrafWin");
}

void InvalidateMainWin()
{
    RecordDrawCall("InvalidateMainWin");
}
