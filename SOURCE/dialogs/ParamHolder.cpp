// The general-parameter record of the open network for the parameter
// dialogs.
#include "SOURCE/dialogs/ParamHolder.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/tables/CKyxDbObj.h"

CParamHolder::CParamHolder()
{
    if (!gNetzMngr)
        return;
    CKyxObjArr* mngr = gNetzMngr->Obj(GENMNGR);
    if (mngr && mngr->mDB && mngr->mDB->HasFile()) {
        mTable = mngr->mDB;
    } else if (mngr) {
        CElementDesc* desc = mngr->Desc();
        mOwn = std::make_unique<CKyxDbObj>(desc ? desc->DefaultFldDefs() : nullptr);
        if (gNetzMngr->OpenMngrDB(mOwn.get(), GENMNGR) == 0)
            mTable = mOwn.get();
    }
    if (mTable && mTable->RecCount() <= 0) {
        TraceMsg(0, "The parameter table %s holds no record\n", mTable->Path());
        mTable = nullptr;
    }
    if (mTable)
        mTable->ReadRec(0);
}

CParamHolder::~CParamHolder()
{
    if (mOwn && mOwn->HasFile())
        mOwn->Close();
}

int CParamHolder::IsReadOnly() const
{
    return mTable ? mTable->IsReadOnly() : 1;
}

int16_t CParamHolder::FldOf(const CFldRef& Ref) const
{
    if (!mTable)
        return 0;
    CFldRef copy = Ref;
    return copy.GetFldNoInDB(mTable);
}

int CParamHolder::HasFld(const CFldRef& Ref) const
{
    return FldOf(Ref) > 0 ? 1 : 0;
}

int CParamHolder::SetFldText(const CFldRef& Ref, const char* Text)
{
    const int16_t no = FldOf(Ref);
    if (no <= 0)
        return -1;
    mTable->PutText(no, Text);
    return 0;
}

int CParamHolder::SetFldNum(const CFldRef& Ref, double Value)
{
    const int16_t no = FldOf(Ref);
    if (no <= 0)
        return -1;
    mTable->PutDouble(no, Value);
    return 0;
}

int CParamHolder::SetFldBool(const CFldRef& Ref, int Flag)
{
    const int16_t no = FldOf(Ref);
    if (no <= 0)
        return -1;
    mTable->SetBoolFld(no, Flag);
    return 0;
}

void CParamHolder::LimitEdit(WINDOW Ctl, int16_t FldNo) const
{
    if (mTable)
        LimitEditToDbFld(Ctl, mTable, FldNo);
}

int CParamHolder::Write()
{
    if (!mTable)
        return -1;
    if (mTable->IsReadOnly()) {
        TraceMsg(0, "The parameter table %s is read-only; the parameters are not written\n", mTable->Path());
        return -1;
    }
    if (mTable->CurRec() != 0)
        mTable->ReadRec(0);
    if (mTable->RewriteRec() != 0) {
        TraceMsg(0, "The parameters could not be written to %s\n", mTable->Path());
        return -1;
    }
    return 0;
}
