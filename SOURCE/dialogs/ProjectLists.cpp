// The project list of an element dialog, so far without projects.
#include "SOURCE/dialogs/ProjectLists.h"

#include "SOURCE/base/Trace.h"
#include "platform/kit/DlgControls.h"

void FillProjectListForObj(WINDOW /*list*/, CGraficObjwDB* /*obj*/)
{
    TraceMsg(0, "FillProjectListForObj: project lists are not available yet\n");
}

int SetObjProjectFromList(WINDOW list, CGraficObjwDB* /*obj*/, int /*confirm*/)
{
    if (!list || xvt_list_get_sel_index(list) < 0)
        return 0;
    TraceMsg(0, "SetObjProjectFromList: project lists are not available yet, project not set\n");
    return -1;
}
