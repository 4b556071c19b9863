// The project list: the projects of the open network by name, the chosen
// project, and an object's project set from the list.
#include "SOURCE/dialogs/ProjectLists.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/ListHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/GraficObjwRect.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/LayerAssign.h"
#include "SOURCE/tables/CFldMap.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/ListRows.h"

#include <algorithm>
#include <string>
#include <strings.h>
#include <vector>

namespace {

constexpr const char* kSrc = "KYXDGLST";
constexpr int kTxtHiddenProject = 3585;

std::string DisplayName(const CProjectRec* P)
{
    std::string Name = P->mTitle;
    OemUmlautsToAnsi(Name.data());
    return Name;
}

// The projects in the order of the list's lines.
std::vector<const CProjectRec*> SortedProjects()
{
    std::vector<const CProjectRec*> Order;
    if (!gNetzMngr)
        return Order;
    for (const auto& [ID, Rec] : gNetzMngr->Data()->ProjectMap().Projects())
        Order.push_back(&Rec);
    std::stable_sort(Order.begin(), Order.end(), [](const CProjectRec* a, const CProjectRec* b) {
        return strcasecmp(DisplayName(a).c_str(), DisplayName(b).c_str()) < 0;
    });
    return Order;
}

int ObjProjectID(CGraficObjwDB* Obj)
{
    int Number = 0;
    char Sign[256] = {};
    return Obj && CLayerRec::ReadObjLayerRef(Obj, &Number, Sign) > 0 ? Number : 0;
}

} // namespace

void FillProjectList(WINDOW C, int ID)
{
    if (!CheckListCtl(C, kSrc, __LINE__))
        return;
    xvt_list_suspend(C);
    xvt_list_clear(C);
    int Line = 0;
    for (const CProjectRec* P : SortedProjects()) {
        xvt_list_add(C, -1, DisplayName(P).c_str());
        if (P->mID == ID)
            xvt_list_set_sel(C, Line, true);
        ++Line;
    }
    xvt_list_resume(C);
}

int GetListSelProject(WINDOW C, int* ID, int Confirm)
{
    if (!CheckListCtl(C, kSrc, __LINE__))
        return 0;
    const int Line = xvt_list_get_sel_index(C);
    const std::vector<const CProjectRec*> Order = SortedProjects();
    if (Line < 0 || size_t(Line) >= Order.size())
        return 0;
    const int Chosen = Order[size_t(Line)]->mID;
    if (ID)
        *ID = Chosen;
    if (!Confirm)
        return 1;
    const CProjectRec* P = gNetzMngr->FindProjectRec(int16_t(Chosen));
    if (!P) {
        AssertFailed("p != NULL", kSrc, __LINE__);
        return 0;
    }
    if (!(P->mFlags & PRJ_VISIBLE) &&
        Ask4Dlog(gButtonTexts.Cancel, gButtonTexts.Continue, nullptr, nullptr, "%s", GetStr1(kTxtHiddenProject)) != 1)
        return -1;
    return 1;
}

void FillProjectListForObj(WINDOW C, CGraficObjwDB* Obj)
{
    FillProjectList(C, ObjProjectID(Obj));
}

int SetObjProjectFromList(WINDOW C, CGraficObjwDB* Obj, int Confirm)
{
    int ID = 0;
    const int Result = GetListSelProject(C, &ID, Confirm);
    if (Result != 1)
        return Result;
    CFldMap* Map = Obj && Obj->Manager() ? Obj->Manager()->mFldMap.get() : nullptr;
    if (!Map || Obj->GoToRec() != 0) {
        TraceMsg(0, "SetObjProjectFromList: the object has no record to take the project\n");
        return -1;
    }
    Obj->SetLong((*Map)[CFldMap::kLayer], ID);
    if (Obj->FlushRec() != 0) {
        TraceMsg(0, "SetObjProjectFromList: the project %d could not be written\n", ID);
        return -1;
    }
    SetLayerFromObj(Obj, nullptr);
    if (auto* Shown = dynamic_cast<CGraficObjwRect*>(Obj))
        Shown->IsInView();
    return 0;
}
