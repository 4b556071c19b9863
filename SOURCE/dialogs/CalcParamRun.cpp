// Running the calculation-parameter dialog of the network's medium, the
// simulation date and the check of a diameter optimisation.
#include "SOURCE/dialogs/CalcParamDlg.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/catalogs/PipeTypeCount.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ParamDlg.h"
#include "SOURCE/dialogs/ParamHolder.h"
#include "SOURCE/edit/UndoLock.h"
#include "SOURCE/netfiles/NetLog.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetParamColumns.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjPtr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/NetChangedState.h"
#include "platform/kit/Controls.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kPipeHelp = 2010700;
constexpr int kNoTypesText = 2867;
constexpr int kAskOptText = 2868;
constexpr int kNoMarkedPipesText = 2889;

// The dialog of the medium.
int RunMediumDialog(char Medium)
{
    if (Medium == 'S')
        return RunParamDlg(NULL_WIN, 165, &CalcSwmDlgHandler, kCalcItems165, 0);
    if (Medium == 'I')
        return RunParamDlg(NULL_WIN, 185, &ParamDlgHandler, kCalcItems185, 0);
    if (IsElectricMedium(Medium))
        return RunParamDlg(NULL_WIN, 184, &CalcElecDlgHandler, kCalcItems184, 0);
    return RunParamDlg(NULL_WIN, 306, &CalcPipeDlgHandler, kCalcItems306, kPipeHelp);
}

bool CalcDirtyMark(CParamHolder& Holder)
{
    CFldRef dirty = GENFLDCALCDIRTY;
    const int16_t no = dirty.GetFldNoInDB(Holder.DB());
    return no > 0 && Holder.DB()->GetBoolFld(no);
}

// The dialog on a holder of its own, which is gone when the dialog ends:
// false when the record cannot be opened, else the dialog's result in
// Result and in Dirty whether this dialog marked the record for a new
// calculation.
bool RunOnHolder(char Medium, int& Result, int& Dirty)
{
    CParamHolder holder;
    if (!holder.IsOpen())
        return false;
    const bool dirtyBefore = CalcDirtyMark(holder);
    SetParamHolder(&holder);
    Result = RunMediumDialog(Medium);
    SetParamHolder(nullptr);
    Dirty = !dirtyBefore && CalcDirtyMark(holder);
    return true;
}

int CountMarkedPipes()
{
    CKyxObjArr* pipes = gNetzMngr->Obj(LEIMNGR);
    CKyxDbObj* db = pipes->mDB && pipes->mDB->HasFile() ? pipes->mDB : nullptr;
    const int16_t fld = db ? db->FldNo("DIASTATUS") : 0;
    if (fld <= 0)
        return 0;
    int count = 0;
    CObjPtr<> p;
    p.Init(pipes, OBJPTR_SKIPDELETED | OBJPTR_SKIPINACTIVE);
    for (; p.mArrNo <= p.mCount; p.Next()) {
        char text[256] = {};
        db->ReadRec(p.Obj()->RecNo());
        if (db->GetText(fld, text)[0] == '?')
            ++count;
    }
    return count;
}

} // namespace

int RunCalcParamDlog()
{
    if (!gNetzMngr || !gNetzMngr->GenData())
        return -1;
    CUndoLock lock;
    const int changedBefore = NetChangedState();
    int result = -1;
    int dirty = 0;
    if (!RunOnHolder(gNetzMngr->Medium(), result, dirty))
        return -1;
    // The re-read must not lose the outcome of the last calculation.
    const int32_t lastErr = gNetzMngr->GenData()->LASTERRNO;
    (void)gNetzMngr->ReadGenData();
    gNetzMngr->GenData()->LASTERRNO = lastErr;
    // Writing the fields marked the network changed; the state before is
    // kept unless the dialog changed a value that needs a new calculation.
    (void)SetNetChangedState(changedBefore || dirty ? 1 : 0);
    return result == 1 ? 0 : -1;
}

int HasSeTimeDate()
{
    CParamHolder* h = ParamHolder();
    return h && h->HasFld(GENFLDSETIMEDATE) ? 1 : 0;
}

void ReadSeTimeDate(WINDOW Dlg)
{
    if (gNetzMngr && xvt_win_get_ctl(Dlg, 711))
        CTTime::SetToDatePicker(Dlg, 711, gNetzMngr->GenData()->StartTime);
}

int WriteSeTimeDate(WINDOW Dlg)
{
    CParamHolder* h = ParamHolder();
    if (!h || !gNetzMngr || !xvt_win_get_ctl(Dlg, 711))
        return -1;
    // The date of the picker at the start time of day, stored as a time
    // stamp in universal time as the start date is read.
    CTTime start = gNetzMngr->GenData()->StartTime;
    (void)start.UtcToLocal();
    CTTime picked = start;
    CTTime::GetFromDatePicker(Dlg, 711, &picked);
    if (picked.mYear == 0)
        return -1;
    (void)picked.LocalToUtc();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", picked.mYear + 1900, picked.mMonth + 1,
                  picked.mDay, picked.mHour, picked.mMinute, picked.mSecond);
    return h->SetFldText(GENFLDSETIMEDATE, stamp);
}

int CountDiaOptPipes(int V)
{
    const int n = CountPipeTypes(V);
    if (n < 0)
        return 0;
    if (n == 0) {
        MessageDlogTxt(kNoTypesText);
        return 0;
    }
    const int p = gNetzMngr ? CountMarkedPipes() : 0;
    if (p == 0) {
        MessageDlogTxt(kNoMarkedPipesText);
        return 0;
    }
    if (AskOkCancel(GetStr1(kAskOptText), p, n) != 1)
        return 0;
    char text[512];
    std::snprintf(text, sizeof text, GetStr1(kAskOptText), p, n);
    if (char* dot = std::strchr(text, '.'))
        *dot = 0;
    (void)WriteCurNetLog(V ? "OPT_DIA2" : "OPT_DIAM", "%s", text);
    return 1;
}
