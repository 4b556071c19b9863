// The re-evaluation of every element after the open network's project list
// changed: deleted projects found against the old list, one layer job per
// element type on a pool of its own, the user's choice for the elements of
// deleted and orphaned projects asked between the counting and the applying
// pass, then the messages and the redraw.
#include "SOURCE/netfiles/ProjectMap.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StatusHooks.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netfiles/ProjectDelDlg.h"
#include "SOURCE/netfiles/ProjectStates.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjArrJobsLayers.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/objects/TypedArrays.h"
#include "SOURCE/shell/WindowsLayer.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/NetChangedState.h"
#include "SOURCE/views/SubWinMgr.h"

#include <set>

namespace {

constexpr const char* kSrc = "ZevPrLst";
constexpr int kTxtUpdating = 3140;
constexpr int kTxtMovedOrCleared = 3404;
constexpr int kTxtDeleted = 3291;

// Restores the bulk-update flag and closes a status window opened for the
// run, however the run ends.
class BulkRun {
public:
    BulkRun() : mOld(gBulkUpdate) { gBulkUpdate = 1; }
    ~BulkRun()
    {
        gBulkUpdate = mOld;
        if (mStatusShown)
            CloseStatusWinIfTemp();
    }
    BulkRun(const BulkRun&) = delete;
    BulkRun& operator=(const BulkRun&) = delete;
    void StatusShown() { mStatusShown = true; }

private:
    int mOld;
    bool mStatusShown = false;
};

// Compares the current list with the old one: delProjList keeps only the
// deleted projects; 1 when a project's activity changed.
int FindDeleted(CProjectMap& cur, const CProjectMap& old, CProjectMap& delProjList)
{
    delProjList = old;
    TraceMsg(1, "ReadAllProjectStati: mProjMap.size() = %d\n", cur.Count());
    TraceMsg(1, "ReadAllProjectStati: oldProjList.size() = %d\n", old.Count());
    int activity = 0;
    for (auto& entry : cur.Projects()) {
        const CProjectRec* before = delProjList.FindID(entry.first);
        if (!before) {
            TraceMsg(1, "ReadAllProjectStati: delProjList.size() = %d\n", delProjList.Count());
            continue;
        }
        if ((before->mFlags ^ entry.second.mFlags) & PRJ_ACTIVE)
            activity = 1;
        delProjList.Erase(entry.first);
    }
    return activity;
}

// Orphaned projects get the parent the choice gives; -1 (after the
// assertion) for an orphan without parent, which cannot be.
int Reparent(CProjectMap& cur)
{
    for (auto& entry : cur.Projects()) {
        CProjectRec& r = entry.second;
        if (!(r.mFlags & PRJ_ORPHAN))
            continue;
        if (r.mParentID == 0) {
            AssertFailed("it1->second.ParentID", kSrc, __LINE__);
            return -1;
        }
        if (gDelProjChoice == 1)
            r.mParentID = 0;
        else if (gDelProjChoice == 2)
            r.mParentID = gDelProjTarget;
    }
    return 0;
}

// The redraw after the run: visibilities, pictures, styles, legends, the
// overview map and the graphic window.
void Redraw()
{
    if (!gNetzMngr)
        return;
    gNetzMngr->SetVisibles();
    if (PICMNGR <= gNetzMngr->mMaxObj)
        if (auto* pics = dynamic_cast<CPicArr*>(gNetzMngr->mObjects[PICMNGR]); pics && pics->mCount > 0)
            (void)pics->LoadPictures();
    // Styles bound to layers follow the new layer states.
    gStyleMngr.ApplyLayerFilters();
    (void)UpdateStyleMenu();
    gStyleMngr.UpdateFldStyles(0, 1, 0);
    gSubWinMgr.UpdateSubs(LEGENDWIN);
    gSubWinMgr.UpdateSubs(MAPWIN);
    InvalidateGrafWin();
}

} // namespace

void CProjectMap::ReadAllProjectStati(const CProjectMap* oldProjList)
{
    CProjectMap delProjList;
    gDelProjObjCount = 0;
    if (oldProjList && FindDeleted(*this, *oldProjList, delProjList))
        SetNetChangedState(1);
    UpdateStati();
    MarkOrphans(delProjList);

    BulkRun run;
    const int typeCount = gNetzMngr ? gNetzMngr->mMaxObj : 0;
    int jobCount = 0;
    long total = 0;
    for (int t = 1; t <= typeCount; ++t) {
        if (!HasLayerFld(t))
            continue;
        if (!delProjList.Empty()) {
            int loaded = 0;
            (void)PrepareMngrEx(uint16_t(t), 0, 0, 0, 0, &loaded);
        }
        if (CKyxObjArr* arr = gNetzMngr->mObjects[size_t(t)]; arr && arr->HasDB() && arr->mDB)
            total += arr->mDB->RecCount();
        ++jobCount;
    }
    CMultiThreader pool;
    if (jobCount > 0 && pool.Start(jobCount) != 0)
        TraceMsg(0, "ReadAllProjectStati: the pool of %d threads did not start; the jobs run here\n", jobCount);
    int flags = MT_IGNORECANCEL;
    if (!delProjList.Empty()) {
        (void)BaseStatusProgress(0, 1, 0, total, "%s", GetStr1(kTxtUpdating));
        run.StatusShown();
    } else {
        flags |= MT_SILENT;
    }
    ClearFlag(PRJ_HINT);

    std::set<int> deleted;
    for (const auto& entry : delProjList.Projects())
        deleted.insert(entry.first);
    CUpdateLayersThread collector(1, 0, 0, 0, {}, this);
    for (int pass = 0;; pass = 1) {
        for (int t = 1; t <= typeCount; ++t) {
            CUpdateLayersThread job(int16_t(t), pass, gDelProjChoice, gDelProjTarget, deleted, this);
            (void)pool.Execute(&job, flags, &collector);
        }
        if (pool.WaitForAll(kTxtUpdating, &collector, nullptr) != 0)
            break;
        if (pass == 1 || (collector.mCount1 == 0 && collector.mCount2 == 0))
            break;
        gDelProjObjCount = collector.mCount1;
        gOrphanObjCount = collector.mCount2;
        RunDelProjDlg();
        if (gDelProjChoice == 0) {
            if (oldProjList)
                *this = *oldProjList;
            delProjList.Clear();
            deleted.clear();
        } else if (gOrphanObjCount != 0) {
            if (Reparent(*this) != 0) {
                pool.Stop();
                return;
            }
            if (gNetzMngr->SaveProjectList() != 0)
                TraceMsg(0, "ReadAllProjectStati: the project list was not saved\n");
        }
    }
    pool.Stop();

    if (gDelProjObjCount != 0) {
        if (gDelProjChoice == 1 || gDelProjChoice == 2)
            MessageDlog(GetStr1(kTxtMovedOrCleared), gDelProjObjCount);
        else if (gDelProjChoice == 3)
            MessageDlog(GetStr1(kTxtDeleted), gDelProjObjCount);
        UpdateStati();
    }
    Redraw();
}
