// The refresh of the views after changed settings (see ViewRefresh.h).
#include "SOURCE/dialogs/ViewRefresh.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/maps/OnlineMap.h"
#include "SOURCE/maps/PicOptions.h"
#include "SOURCE/maps/PicReload.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/HandleLock.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "SOURCE/views/GrafWinView.h"
#include "SOURCE/views/StatusBar.h"
#include "SOURCE/views/SubWinMgr.h"

namespace {

constexpr int kTxtRebuilding = 1282;
constexpr int kTableEditorWins = 5;
constexpr int kLayerWin = 16;

// The values the refresh compares, as they were at the last snapshot.
struct ViewState {
    int Medium = 0;
    int Scheme = 0;
    int DontRotatePicts = 0;
    int BendsInMem = 0;
    int HouseBendsInMem = 0;
    int HousePipesInMem = 0;
    int ResolveTagFields = 0;
    int PictsGreyOnWhite = 0;
    int PictsGreyAcrobat = 0;
    float MinOffsetOnStr = 0;
    int WebMapState = 0;
};
ViewState sgSaved;

bool IsOpen()
{
    return gNetzMngr && gNetzMngr->mIsOpen;
}

int InMem(uint16_t mngr)
{
    if (!gNetzMngr || mngr > gNetzMngr->mMaxObj)
        return 0;
    const CKyxObjArr* arr = gNetzMngr->Obj(mngr);
    return arr && arr->DataInMem() ? 1 : 0;
}

ViewState CurrentState()
{
    ViewState s;
    s.Medium = gNetzMngr ? gNetzMngr->mMedium : 0;
    s.Scheme = gOptnGraf.Scheme;
    s.DontRotatePicts = gOptnGraf.DontRotatePicts;
    s.BendsInMem = InMem(KNIMNGR);
    s.HouseBendsInMem = InMem(HKNIMNGR);
    s.HousePipesInMem = InMem(HLEIMNGR);
    s.ResolveTagFields = gOptnEdi.ResolveTagFields;
    s.PictsGreyOnWhite = gPicMngrOptions.PictsGreyOnWhite;
    s.PictsGreyAcrobat = gPicMngrOptions.PictsGreyAcrobatCompatible;
    s.MinOffsetOnStr = gSize.MinOffsetOnStr;
    s.WebMapState = gWebOptions.useWebMaps + 2 * gWebOptions.showMap + 4 * gWebOptions.showImage;
    return s;
}

// Every manager with objects in memory that `wanted` accepts reads its
// objects again from its table.
template <class Pred>
void ReloadManagers(Pred wanted)
{
    if (!IsOpen())
        return;
    for (uint16_t i = 1; i <= gNetzMngr->mMaxObj; ++i) {
        CKyxObjArr* arr = gNetzMngr->Obj(i);
        if (arr && arr->DataInMem() && wanted(*arr))
            arr->LoadObjects(2);
    }
}

bool IsInLinePipeDependent(const CKyxObjArr& arr)
{
    return arr.Desc() && arr.Desc()->IsInLineStrDep();
}

bool IsDrawn(const CKyxObjArr& arr)
{
    return !arr.ViewFlagsOff();
}

// Types whose parents are the pipes and the house pipes.
bool HangsOnHousePipes(const CKyxObjArr& arr)
{
    CElementDesc* d = arr.Desc();
    if (!d)
        return false;
    bool onHousePipes = false;
    for (int i = 0; i < d->ParentCount(); ++i) {
        if (d->Parent(i) != LEIMNGR && d->Parent(i) != HLEIMNGR)
            return false;
        onHousePipes = onHousePipes || d->Parent(i) == HLEIMNGR;
    }
    return onHousePipes;
}

// A new scheme or picture rotation changes every drawn object.
void RebuildDrawing()
{
    StatusBarTextIdKeep(kTxtRebuilding);
    if (IsOpen()) {
        ReloadManagers(IsDrawn);
        gNetzMngr->SetVisibles();
        InvalidateGrafWin();
        StatusBarDefault();
        gSubWinMgr.UpdateSubs(2);
    }
}

void RefreshDrawing(const ViewState& now)
{
    const bool schemeChanged = now.Scheme != sgSaved.Scheme || now.DontRotatePicts != sgSaved.DontRotatePicts;
    if (schemeChanged)
        RebuildDrawing();
    else if (now.MinOffsetOnStr != sgSaved.MinOffsetOnStr)
        ReloadManagers(IsInLinePipeDependent);
}

// The view scaling of the graphic window; redrawn when it changed.
void CheckViewScaling()
{
    const double scalx = gWorldView.Scalx;
    const double scaly = gWorldView.Scaly;
    CalcViewTransform();
    if (gWorldView.Scalx != scalx || gWorldView.Scaly != scaly)
        InvalidateGrafWin();
}

} // namespace

int SaveViewStateBeforeDlog()
{
    sgSaved = CurrentState();
    return 0;
}

int RefreshAfterDlog(int OnlyData)
{
    CHandleLock lock;
    const ViewState now = CurrentState();
    if (!OnlyData && IsOpen())
        gNetzMngr->UpdateSelection();
    if (now.Medium != sgSaved.Medium || now.ResolveTagFields != sgSaved.ResolveTagFields) {
        if (gNetzMngr)
            ApplyNetzMedium();
        gSubWinMgr.UpdateSubs(kTableEditorWins);
    }
    if (!OnlyData)
        RefreshDrawing(now);
    if (IsOpen() && now.BendsInMem != sgSaved.BendsInMem)
        ResetPipeBends(LEIMNGR);
    if (IsOpen() && now.HouseBendsInMem != sgSaved.HouseBendsInMem)
        ResetPipeBends(HLEIMNGR);
    if (now.PictsGreyOnWhite != sgSaved.PictsGreyOnWhite || now.PictsGreyAcrobat != sgSaved.PictsGreyAcrobat)
        ReloadBackgroundPictures(0);
    if (now.HousePipesInMem && !sgSaved.HousePipesInMem)
        ReloadManagers(HangsOnHousePipes);
    if (gWebOptions.useWebMaps && now.WebMapState != sgSaved.WebMapState)
        OnlineMapRefresh();
    InitLocaleSeparators();
    gSubWinMgr.UpdateSubs(kTableEditorWins);
    gSubWinMgr.UpdateSubs(kLayerWin);
    CheckViewScaling();
    StatusBarDefault();
    sgSaved = CurrentState();
    TraceMsg(2, "RefreshAfterDlog %d: done\n", OnlyData);
    return 0;
}
