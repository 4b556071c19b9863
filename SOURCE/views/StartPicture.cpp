// The requests of the empty program window, recorded in the drawing record
// as the graphic window's other whole-window requests are; the start
// picture is drawn into the graphic window.
#include "SOURCE/views/StartPicture.h"

#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/views/GrafWinSplash.h"

void ShowStartPicture()
{
    RecordDrawCall("ShowStartPicture");
    DrawSplash();
}

void ResetGrafWin()
{
    RecordDrawCall("ResetGrafWin");
}

void InvalidateMainWin()
{
    RecordDrawCall("InvalidateMainWin");
}
