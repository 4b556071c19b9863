// The network coordinate transformation command: the record from the
// dialog or from the Helmert fit, the count question, and the walk over
// the managers that take part.
#include "SOURCE/maps/CoordTransform.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/edit/SelectState.h"
#include "SOURCE/edit/UndoLock.h"
#include "SOURCE/editor/EdiDlgState.h"
#include "SOURCE/netfiles/NetLog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/HelmPointList.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PointTransform.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <cmath>
#include <cstdio>
#include <string>

TransformSettings gTransformSettings;

namespace {

constexpr uint16_t kTrfHelmertMngr = 83;
constexpr uint16_t kTrfHelmertPointMngr = 82;
constexpr int kTxtTrfAskCount = 3364;
constexpr int kTxtTrfStatus = 3367;
constexpr int kTxtTrfLog = 3368;
constexpr int kTxtTrfPairs = 3450;

// The filter of the objects: neither deleted nor hidden; with the setting
// for selected objects only and more than one object selected, only the
// selected ones.
struct TrfFilter {
    bool selected = false;
    bool Passes(const CCoreGraficObj* obj) const
    {
        if (!obj || obj->IsDeleted() || obj->IsStateHidden())
            return false;
        if (!selected)
            return true;
        const auto* draw = dynamic_cast<const CKyxDrawObj*>(obj);
        return draw && (draw->mSelected & OBJSEL_SELECTED);
    }
};

CKyxObjArr* TrfMngr(uint16_t i)
{
    return gNetzMngr && i >= 1 && i <= gNetzMngr->mMaxObj ? gNetzMngr->mObjects[i] : nullptr;
}

// The manager with its objects in memory; its table is opened only when
// the network has a file for it, so that types the network lacks are
// passed over without messages. Null when it cannot be prepared.
CKyxObjArr* TrfPrepared(uint16_t i)
{
    CKyxObjArr* mngr = TrfMngr(i);
    if (!mngr)
        return nullptr;
    const int openDB = mngr->DB() && mngr->DB()->HasFile() ? 1 : 0;
    return PrepareMngr(i, openDB, 0, 0, nullptr) == 0 ? mngr : nullptr;
}

// Runs dialog 211. A dialog that nobody answers (an unattended run) is
// closed and the stored settings are taken, as for a dialog that cannot be
// created. False when the command ends (Cancel).
bool TrfRunDialog()
{
    TransformSettings& s = gTransformSettings;
    const WINDOW win = xvt_dlg_create_res(WD_MODAL, TRANSFORM_DLG_RES, EM_ALL, TransformDlgEvent, 0);
    if (win == NULL_WIN) {
        xvt_dm_post_error("Unable to create Dialog!");
    } else if (xvt_vobj_is_valid(win)) {
        xvt_app_process_pending_events();
        if (xvt_vobj_is_valid(win)) {
            TraceMsg(0, "Dialog %d: no user answers the dialog; the stored settings are taken\n", TRANSFORM_DLG_RES);
            xvt_vobj_destroy(win);
        }
    }
    return s.result != 2;
}

// The fitted record over the identical points that pass the filter; false
// when the fit fails (its message has been shown).
bool TrfFit(const TrfFilter& filter, CPointTransform& out, std::string& extra)
{
    CHelmPointList fit;
    if (CKyxObjArr* mngr = TrfPrepared(kTrfHelmertMngr)) {
        for (int32_t n = 1; n <= mngr->mCount; ++n) {
            auto* pair = dynamic_cast<CHelmertPointObj*>(mngr->GetObj(n));
            if (!pair || !filter.Passes(pair))
                continue;
            const CWorldPoint* from = pair->PntPos(pair->Start());
            const CWorldPoint* to = pair->PntPos(pair->Start() + 1);
            if (from && to)
                (void)fit.AddHelmPair(*from, *to);
        }
    }
    if (fit.ComputeHelmert() != 0)
        return false;
    out = fit.mTrans;
    char text[512];
    std::snprintf(text, sizeof text, GetStr2(kTxtTrfPairs), int(fit.HelmPairCount()));
    extra = text;
    return true;
}

long TrfMngrCount(uint16_t i, const TrfFilter& filter)
{
    const CKyxObjArr* mngr = TrfPrepared(i);
    if (!mngr)
        return 0;
    return filter.selected ? mngr->SelectCount() : mngr->mCount;
}

long TrfCount(const TrfFilter& filter)
{
    long count = 0;
    for (uint16_t i = 1; gNetzMngr && i <= gNetzMngr->mMaxObj; ++i)
        if (i == HLEIMNGR || IsTransformableMngr(int16_t(i)))
            count += TrfMngrCount(i, filter);
    return count;
}

// Moves one object to the image of its position: the object's own
// transformation gives the displacement, its move applies it. An object
// whose position lies exactly at (0, 0) has no real place and stays.
void TrfObject(CCoreGraficObj* obj, const CPointTransform& t)
{
    auto* free = dynamic_cast<CFreeMoveObj*>(obj);
    if (!free)
        return;
    if (const CWorldPoint* pos = free->Pos(); pos && pos->IsNull())
        return;
    CWorldPoint shift;
    free->MoveBy(*free->TransformPos(&shift, t));
}

void TrfObjects(const TrfFilter& filter, const CPointTransform& t, long total)
{
    long position = 0;
    for (uint16_t i = 1; gNetzMngr && i <= gNetzMngr->mMaxObj; ++i) {
        CKyxObjArr* mngr = IsTransformableMngr(int16_t(i)) ? TrfPrepared(i) : nullptr;
        if (!mngr)
            continue;
        for (int32_t n = 1; n <= mngr->mCount; ++n) {
            CCoreGraficObj* obj = mngr->GetObj(n);
            if (!filter.Passes(obj))
                continue;
            (void)StatusProgress(100, 1, position + n, total, "%s", mngr->Name());
            TrfObject(obj, t);
        }
        position += mngr->mCount;
        StatusAddPos(mngr->mCount);
    }
}

} // namespace

CPointTransform EnteredTransform(double xOff, double yOff, double scale, double angleDeg)
{
    constexpr double kPi = 3.1415926535;
    return CPointTransform(xOff, yOff, scale * std::cos(angleDeg * kPi / 180.0),
                           scale * std::sin(angleDeg * kPi / 180.0));
}

int IsTransformableMngr(int16_t mngr)
{
    const CKyxObjArr* arr = mngr >= 1 ? TrfMngr(uint16_t(mngr)) : nullptr;
    const CElementDesc* desc = arr ? arr->Desc() : nullptr;
    if (!desc || desc->IsPointSrvr())
        return 0;
    if (!desc->IsFreeMoveable() && !desc->IsInLineStrDep())
        return 0;
    if (mngr == kTrfHelmertPointMngr)
        return 0;
    const TransformSettings& s = gTransformSettings;
    if (s.keepPictures && (mngr == PICTPOINTMNGR || mngr == PICMNGR || desc->IsDxfChildOrPic()))
        return 0;
    if (s.keepDrawings && desc->IsDrawingObj())
        return 0;
    return 1;
}

void DoCoordTransform()
{
    if (!gNetzMngr || !TrfRunDialog())
        return;
    const TransformSettings& s = gTransformSettings;
    CPointTransform t = EnteredTransform(s.xOff, s.yOff, s.scale, s.angle);
    TrfFilter filter;
    filter.selected = s.selectedOnly && GetSelectCount() > 1;
    std::string extra;
    if (!s.useEntered && !TrfFit(filter, t, extra))
        return;
    const long count = TrfCount(filter);
    if (AskOkCancel(GetStr2(kTxtTrfAskCount), count, extra.c_str()) != 1)
        return;
    {
        const CUndoLock lock;
        (void)StatusWinText(-1, int(count), "%s", GetStr2(kTxtTrfStatus));
        TrfObjects(filter, t, count);
        (void)WriteNetLog(gNetzMngr->NetName(), gNetzMngr->NetDir(), "TRANSFORM", "%s", GetStr2(kTxtTrfLog));
        CloseStatusWin(0);
        InvalidateGrafWin();
        UpdateAllEdiWins(1);
    }
}
