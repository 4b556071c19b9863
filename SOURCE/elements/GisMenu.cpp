// The GIS objects' menu commands, their states and titles.
#include "SOURCE/elements/GisMenu.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/editor/EdiKeys.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/HandleLock.h"
#include "SOURCE/shell/MenuItems.h"

#include <cstdio>

namespace {

constexpr uint16_t kGisTypeCode = 1101;
constexpr int kSewerOnlyGisType = 55;
constexpr int kTxtAssignTo = 2611;
constexpr int kTxtAssign = 2612;
constexpr int kTxtRemove = 2613;

bool IsGisType(int typ)
{
    if (!gElementMngr->HasDesc(typ) || gElementMngr->Get(typ)->TypeCode() != kGisTypeCode)
        return false;
    if (typ != kSewerOnlyGisType)
        return true;
    return IsNetworkOpen() && gNetzMngr && gNetzMngr->Medium() == 'S';
}

// The managers whose selected objects the commands take: drawing types
// that hang under no DXF picture and are no point servers.
bool IsCommandMngr(const CKyxObjArr* arr)
{
    const CElementDesc* desc = arr && arr->mAlloced ? arr->Desc() : nullptr;
    return desc && desc->IsDrawingObj() && !desc->IsDxfChild() && !desc->IsPointSrvr();
}

// Calls f for every selected object of the command managers.
template <class F>
void ForSelectedMembers(F&& f)
{
    if (!gNetzMngr)
        return;
    const CHandleLock lock;
    for (uint16_t i = 1; i <= gNetzMngr->mMaxObj; ++i) {
        CKyxObjArr* arr = gNetzMngr->mObjects[i];
        if (!IsCommandMngr(arr) || arr->SelectCount() == 0)
            continue;
        for (int32_t n = 1; n <= arr->Count(); ++n) {
            auto* obj = dynamic_cast<CGroupSrvr*>(arr->GetObj(n));
            if (obj && !obj->IsDeleted() && obj->Selected())
                f(obj);
        }
    }
}

void WriteMemberRec(CGroupSrvr* obj)
{
    if (!obj->HasDB()) {
        obj->SetModified();
        return;
    }
    if (obj->UpdateRec(1) != 0 || obj->FlushRec() < 0)
        CurLogPrintf(LOG_ERROR, "%s %d: the group of the object could not be written.\n",
                     obj->Manager() ? obj->Manager()->Name() : "", int(obj->ArrNo()));
}

int IsInGisObj(CGroupSrvr* obj)
{
    CGraficObjwDB* group = obj->GroupObj();
    return group && group->Typ() == kGisTypeCode ? 1 : 0;
}

} // namespace

int HasGisTypes()
{
    if (!gElementMngr)
        return 0;
    for (int typ = 1; typ <= gElementMngr->Count(); ++typ)
        if (IsGisType(typ))
            return 1;
    return 0;
}

CGisObj* GetFirstEdiGisObect()
{
    CEdiWin* win = GetCurEdiWin();
    CDbView* view = win ? win->mView : nullptr;
    if (!view || !gNetzMngr || view->mMngrIndex < 1 || view->mMngrIndex > gNetzMngr->mMaxObj)
        return nullptr;
    const CKyxObjArr* arr = gNetzMngr->mObjects[size_t(view->mMngrIndex)];
    if (!arr || !arr->Desc() || arr->Desc()->TypeCode() != kGisTypeCode || view->mCurLine < 0)
        return nullptr;
    return dynamic_cast<CGisObj*>(view->LineObj(view->mCurLine));
}

void MenuGisAssign(MenuItemDef*)
{
    CGisObj* gis = GetFirstEdiGisObect();
    if (!gis) {
        AssertFailed("GisObj = GetFirstEdiGisObect()", "KYXGIS", __LINE__);
        return;
    }
    ForSelectedMembers([&](CGroupSrvr* obj) {
        if (obj->SetGroupObj(gis) == 0)
            WriteMemberRec(obj);
    });
    gis->FitToMembers(1);
}

void MenuGisRemove(MenuItemDef*)
{
    ForSelectedMembers([&](CGroupSrvr* obj) {
        if (IsInGisObj(obj) && obj->SetGroup(0, 0) == 0)
            WriteMemberRec(obj);
    });
}

int GisAssignDisabled(int)
{
    if (!IsNetworkOpen() || !gNetzMngr || !GetFirstEdiGisObect())
        return 1;
    // The first manager with selected objects decides; point servers are
    // passed over.
    for (uint16_t i = 1; i <= gNetzMngr->mMaxObj; ++i) {
        const CKyxObjArr* arr = gNetzMngr->mObjects[i];
        const CElementDesc* desc = arr && arr->mAlloced ? arr->Desc() : nullptr;
        if (!desc || arr->SelectCount() == 0 || desc->IsPointSrvr())
            continue;
        return desc->IsDrawingObj() && !desc->IsDxfChild() ? 0 : 1;
    }
    return 1;
}

int GisRemoveDisabled(int)
{
    if (!IsNetworkOpen())
        return 1;
    int found = 0;
    ForSelectedMembers([&](CGroupSrvr* obj) { found |= IsInGisObj(obj); });
    return found ? 0 : 1;
}

void SetGisMenuTitles(WINDOW win)
{
    if (!HasGisTypes())
        return;
    char text[512];
    char title[512];
    if (CGisObj* gis = GetFirstEdiGisObect()) {
        char desc[256] = {};
        std::snprintf(title, sizeof title, LoadResString(kTxtAssignTo, text, sizeof text), gis->Describe(desc));
    } else {
        LoadResString(kTxtAssign, title, sizeof title);
    }
    SetMenuItemTitle(win, 20012, title);
    SetMenuItemTitle(win, 20013, LoadResString(kTxtRemove, text, sizeof text));
}
