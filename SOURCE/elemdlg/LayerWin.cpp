// The layer dialog's routines used elsewhere: switching a project's group
// and choosing a layer.
#include "SOURCE/elemdlg/LayerWin.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/elemdlg/LayerLists.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/NameListDlog.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/netmodel/NetzManager.h"

#include <cstring>

void SwitchProjectGroup(CProjectRec* Project, int Visible, int InMap, WINDOW)
{
    if (!Project || Project->mGroup[0] == '\0' || std::strspn(Project->mGroup, " ") == std::strlen(Project->mGroup))
        return;
    // The network's own list, or the layer dialog's working copy of it.
    CProjectMap* map = LayerMapOf(InMap ? 1 : 0);
    if (!map)
        return;
    for (auto& entry : map->Projects()) {
        CProjectRec& r = entry.second;
        if (std::strcmp(r.mGroup, Project->mGroup) != 0)
            continue;
        r.mFlags = SetFlagBit(r.LoadFlags(), PRJ_VISIBLE, Visible);
    }
}

int RunLayerDlog(int16_t* Layer, int)
{
    CProjectMap* map = gNetzMngr && gNetzMngr->mIsOpen ? &gNetzMngr->Data()->ProjectMap() : nullptr;
    if (!map || !Layer || map->Empty())
        return 0;
    CSortedProjects sorted;
    map->GetSorted(sorted);
    NameList names;
    TagList tags;
    for (const CProjectRec* rec : sorted) {
        names.emplace_back(rec->mFullName);
        tags.push_back(rec->mID);
    }
    const int32_t initial = FindTagIndex(&tags, *Layer) >= 0 ? *Layer : tags.front();
    gDlgData.Result = 0;
    const int32_t chosen = SelectFromNameList(names, &tags, initial);
    if (gDlgData.Result == 2)
        return 0;
    *Layer = int16_t(chosen);
    return 1;
}
