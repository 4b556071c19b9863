// The project (layer) states of a network: which element types have a
// layer column, the title of a project number text, and making a hidden
// project visible on demand.
#include "SOURCE/netfiles/ProjectStates.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/elemdlg/LayerLists.h"
#include "SOURCE/elemdlg/LayerWin.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kSrc = "ZevPrLst";
constexpr int kTxtShowProject = 2261;

CProjectMap* OpenMap()
{
    return gNetzMngr && gNetzMngr->Data() ? &gNetzMngr->Data()->ProjectMap() : nullptr;
}

} // namespace

int HasLayerFld(int mngr)
{
    if (!gNetzMngr || mngr < 1 || mngr > gNetzMngr->mMaxObj)
        return 0;
    CKyxObjArr* arr = gNetzMngr->mObjects[size_t(mngr)];
    if (!arr || !arr->HasDB() || !arr->Desc() || !arr->Desc()->HasObjects() || !arr->mFldMap)
        return 0;
    return arr->mDB->CheckFldRef((*arr->mFldMap)[CFldMap::kLayer]) > 0 ? 1 : 0;
}

int ProjectIdToTitle(char* text)
{
    char copy[256];
    std::snprintf(copy, sizeof copy, "%s", text);
    TrimBlanks(copy);
    const uint16_t no = uint16_t(std::strtol(copy, nullptr, 10));
    if (no == 0) {
        text[0] = 0;
        return 1;
    }
    const CProjectRec* rec = gNetzMngr ? gNetzMngr->FindProjectRec(int16_t(no)) : nullptr;
    if (!rec)
        return 0;
    std::snprintf(text, sizeof rec->mTitle, "%s", rec->mTitle);
    OemUmlautsToAnsi(text);
    return 1;
}

void MakeProjectVisible(uint16_t ID)
{
    if (ID == 0)
        return;
    CProjectMap* map = OpenMap();
    CProjectRec* rec = map ? map->FindID(ID) : nullptr;
    if (!rec) {
        InternalError("p = gNetzMngr->Data()->ProjectMap().FindID(i)", ID, kSrc, __LINE__);
        return;
    }
    map->MakeFullName(*rec);
    if (rec->mEffFlags & PRJ_VISIBLE)
        return;
    char title[sizeof rec->mTitle];
    std::snprintf(title, sizeof title, "%s", rec->mTitle);
    char question[512];
    std::snprintf(question, sizeof question, GetStr1(kTxtShowProject), OemUmlautsToAnsi(title));
    if (AskDlog(question, 0) != 1)
        return;
    CProjectRec* top = rec;
    rec->mFlags |= PRJ_VISIBLE;
    for (int level = 0; level < PRJ_MAXDEPTH && top->mParentID != 0; ++level) {
        CProjectRec* parent = map->FindID(top->mParentID);
        if (!parent) {
            top = nullptr;
            break;
        }
        parent->mFlags |= PRJ_VISIBLE;
        top = parent;
    }
    if (top)
        SwitchProjectGroup(top, 1, 1, NULL_WIN);
    if (gNetzMngr->SaveProjectList() != 0)
        TraceMsg(0, "MakeProjectVisible: the project list of project %u was not saved\n", unsigned(ID));
    (void)ApplyProjectList(nullptr);
    UpdateLayerWin();
}

void CheckCurProjectForType(int Typ)
{
    CProjectMap* map = OpenMap();
    if (!map)
        return;
    const CProjectRec* cur = map->FindID(uint16_t(CurrentLayerID()));
    if (!cur)
        SetCurrentLayerID(0);
    const CProjectRec* candidate = nullptr;
    if (cur && (cur->mDefaultMngr == 0 || cur->mDefaultMngr == Typ)) {
        candidate = cur;
    } else if (const CElementDesc* desc = GetElementDesc(Typ); desc && desc->IDTag()) {
        char key[64];
        std::snprintf(key, sizeof key, "$%s_0", desc->IDTag());
        candidate = map->FindKeyRec(key);
    }
    if (candidate)
        MakeProjectVisible(candidate->mID);
}

void CheckCurProject()
{
    CProjectMap* map = OpenMap();
    if (!map)
        return;
    const int id = CurrentLayerID();
    if (id > 0 && id <= PRJ_MAXID && map->FindID(uint16_t(id)))
        MakeProjectVisible(uint16_t(id));
    else
        SetCurrentLayerID(0);
}
