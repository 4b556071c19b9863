// The layer window and the layer dialog's routines used elsewhere. The
// window itself is not built yet, so there is nothing to refresh.
#include "SOURCE/elemdlg/LayerWin.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/netmodel/NetzManager.h"

#include <cstring>

int UpdateLayerWin()
{
    TraceMsg(1, "UpdateLayerWin: no layer window, nothing refreshed\n");
    return -1;
}

int RefreshLayerWin()
{
    return UpdateLayerWin();
}

void SwitchProjectGroup(CProjectRec* Project, int Visible, int InMap, WINDOW Dlg)
{
    if (!Project || Project->mGroup[0] == '\0' || std::strspn(Project->mGroup, " ") == std::strlen(Project->mGroup))
        return;
    if (!InMap || Dlg != NULL_WIN || !gNetzMngr || !gNetzMngr->Data()) {
        TraceMsg(1, "SwitchProjectGroup: no layer dialog list, group \"%s\" not switched\n", Project->mGroup);
        return;
    }
    for (auto& entry : gNetzMngr->Data()->ProjectMap().Projects()) {
        CProjectRec& r = entry.second;
        if (std::strcmp(r.mGroup, Project->mGroup) != 0)
            continue;
        if (Visible)
            r.mFlags |= PRJ_VISIBLE;
        else
            r.mFlags &= ~PRJ_VISIBLE;
    }
}

void ApplyProjectChanges(const CProjectMap* OldList)
{
    if (!gNetzMngr || !gNetzMngr->Data() || !gNetzMngr->mIsOpen)
        return;
    gNetzMngr->Data()->ProjectMap().ReadAllProjectStati(OldList);
    if (gNetzMngr->SaveProjectList() != 0)
        TraceMsg(0, "ApplyProjectChanges: the project list was not saved\n");
}
