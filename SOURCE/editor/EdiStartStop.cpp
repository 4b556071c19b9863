// The table editor's start-up and shutdown steps. The editor windows are
// children of the sub-window manager, which closes them; what the editor
// keeps besides (input menus, cell edits, directly opened tables) is not
// built yet, and the calls say so in the trace.
#include "SOURCE/editor/EdiStartStop.h"

#include "SOURCE/base/Trace.h"

int InitEdiInputMenus()
{
    TraceMsg(1, "InitEdiInputMenus: the table editor's input menus are not built: not available yet\n");
    return -1;
}

void EndAllEdiCellEdits(int, int)
{
    TraceMsg(1, "EndAllEdiCellEdits: no cell edit can be open yet\n");
}

void CloseDbfInEdi()
{
    TraceMsg(1, "CloseDbfInEdi: no table is opened directly in the editor yet\n");
}

void CloseAllEdiWins()
{
    TraceMsg(1, "CloseAllEdiWins: the editor windows close with the sub-window manager\n");
}
