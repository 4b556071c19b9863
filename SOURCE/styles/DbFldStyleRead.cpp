// Reading a field-bound style's values: every object's value from the
// table, on the calling thread record by record or, for a field the table
// keeps in a cache array, divided over the worker threads; and one
// object's value again after its record changed.
#include "SOURCE/styles/DbFldStyle.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/CoreGraficObj.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/CachedFldThreads.h"
#include "SOURCE/tables/OneObjFld.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/WinTypes.h"
#include "platform/kit/App.h"

#include <cstdlib>

namespace {

// Progress is shown for every this many objects.
constexpr int32_t kProgressEvery = 1000;
constexpr int kReadText = 2495;
// The contour-map kind redraws the whole window on every change.
constexpr int kContourMapKind = 10;

// Cache types the parallel read has a job for.
bool HasCacheJob(int typ)
{
    return typ >= TYPSHORT && typ <= TYPLDOUBLE;
}

} // namespace

void CDbFldStyle::ShowReadProgress(int32_t pos, int32_t count) const
{
    if (pos % kProgressEvery == 0 && !gApplState.ReadingNetz)
        StatusProgress(0, 0, pos, count, "%s %s", GetStr1(kReadText), mName);
}

float CDbFldStyle::ShownValue(CDbObj* db, double value) const
{
    char text[256] = "";
    return float(std::atof(db->FormatFldVal(mValueFld.FldNo(), value, text)));
}

int CDbFldStyle::ReadsInParallel(CDbObj* db)
{
    auto* virt = dynamic_cast<CKyxDbObj*>(db);
    if (!virt || !virt->IsCacheUsed() || !virt->Arr(FldNo()))
        return 0;
    OneObjFld desc;
    if (db->FillFldDesc(FldNo(), &desc) != 0 || (desc.Origin & (FLDORIGIN_CALC | FLDORIGIN_CALCXREF)))
        return 0;
    return gApplBusyCount <= 0 && IsApplThread() ? 1 : 0;
}

void CDbFldStyle::ReadTexts(CDbObj* db, CKyxObjArr* mngr)
{
    const int32_t count = mngr->Count();
    for (int32_t arrNo = 1; arrNo <= count; ++arrNo) {
        ShowReadProgress(arrNo, count);
        char buf[256] = "";
        if (db->ReadRec(arrNo - 1) != 0)
            buf[0] = 0;
        else
            db->GetText(FldNo(), buf);
        ApplyText(mngr->GetObj(arrNo), OemUmlautsToAnsi(buf));
    }
}

void CDbFldStyle::ReadValuesHere(CDbObj* db, CKyxObjArr* mngr)
{
    const int32_t count = mngr->Count();
    auto* virt = dynamic_cast<CKyxDbObj*>(db);
    const bool cached = virt && virt->IsCacheUsed() && virt->Arr(FldNo());
    for (int32_t arrNo = 1; arrNo <= count; ++arrNo) {
        ShowReadProgress(arrNo, count);
        if (ObjHasNoValue(mngr->GetObj(arrNo)) || db->ReadRec(arrNo - 1) != 0) {
            SetVal(arrNo, 0.0f);
            continue;
        }
        const double value = db->GetDouble(FldNo());
        SetVal(arrNo, cached ? ShownValue(db, value) : float(value));
    }
}

int CDbFldStyle::ReadValuesInParallel(CDbObj* db, CKyxObjArr* mngr)
{
    auto* virt = dynamic_cast<CKyxDbObj*>(db);
    const int typ = virt ? virt->SizeTyp(FldNo()) : TYPNONE;
    if (!HasCacheJob(typ)) {
        InternalError("Cache type of a style field", typ, __FILE__, __LINE__);
        return -1;
    }
    const CElementDesc* desc = mngr->Desc();
    OneObjFld fld;
    (void)db->FillFldDesc(FldNo(), &fld);
    StatusProgress(0, 0, 0, mngr->Count(), "%s %s %s", GetStr1(kReadText), desc ? desc->Name() : "",
                   fld.Text[0] ? fld.Text : mValueFld.Name());
    std::unique_ptr<CZOLVEXDividedGrafObjThread> job = NewUpdateAllDBVirStylesThread(typ, mMngrIndex, mValueFld, this);
    if (!job) {
        InternalError("Cache type of a style field", typ, __FILE__, __LINE__);
        return -1;
    }
    if (!job->CanRun())
        return -1;
    gMultiThreader.Execute(job.get(), MT_DIVIDE | MT_WAIT | MT_SILENT, nullptr);
    return 0;
}

int CDbFldStyle::ReadAllValues(int redraw)
{
    CKyxObjArr* mngr = gNetzMngr && mMngrIndex >= 1 && mMngrIndex <= gNetzMngr->mMaxObj
                           ? gNetzMngr->Obj(uint16_t(mMngrIndex))
                           : nullptr;
    CDbObj* db = Table();
    if (!mngr || !db) {
        // The style stays off: there is nothing to read its values from.
        InternalError("Db", mMngrIndex, __FILE__, __LINE__);
        return -1;
    }
    if (FldNo() <= 0)
        return -1;
    if (mTextValues) {
        ReadTexts(db, mngr);
    } else {
        if ((!HasValArr() || mngr->Count() >= AlloCount()) && AllocValArr())
            return -1;
        if (ReadsInParallel(db)) {
            if (ReadValuesInParallel(db, mngr))
                return -1;
        } else {
            ReadValuesHere(db, mngr);
        }
        SetAllAttribs();
    }
    if (redraw)
        Redraw();
    return 0;
}

void CDbFldStyle::UpdateObject(CCoreGraficObj* obj)
{
    CDbObj* db = Table();
    if (!obj || !db || FldNo() <= 0)
        return;
    int changed = 0;
    if (obj->IsDeleted() || db->ReadRec(obj->ArrNo() - 1) != 0) {
        if (mTextValues)
            (void)ApplyObj(obj, obj->ArrNo());
        else
            changed = SetObjValue(obj, 0.0f);
    } else if (mTextValues) {
        char buf[256] = "";
        ApplyText(obj, OemUmlautsToAnsi(db->GetText(FldNo(), buf)));
    } else {
        changed = SetObjValue(obj, float(db->GetDouble(FldNo())));
    }
    if (!mTextValues && (changed || IsKind(kContourMapKind))) {
        SetAllAttribs();
        Redraw();
    }
    gSubWinMgr.UpdateSubs(LEGENDWIN);
    if (IsKind(kContourMapKind))
        InvalidateGrafWin();
}

void CDbFldStyle::SetObjFromRecord(CCoreGraficObj* obj, int32_t arrNo, CDbObj* table)
{
    if (obj && obj->IsDeleted()) {
        if (mTextValues)
            (void)ApplyObj(obj, arrNo);
        else
            (void)SetObjValue(obj, 0.0f);
        return;
    }
    if (mTextValues) {
        char buf[256] = "";
        ApplyText(obj, OemUmlautsToAnsi(table->GetText(FldNo(), buf)));
        return;
    }
    (void)SetObjValue(obj, float(table->GetDouble(FldNo())));
}
