// Value limits, general-parameter field numbers, the record safe and the
// field test over one table.
#include "SOURCE/tables/FldLimits.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/DefaultFldDef.h"

int GetMinMax(const OneObjFld& Def, float* Min, float* Max)
{
    if (Def.MinMaxNo) {
        if (Def.MinMaxNo < 0 || Def.MinMaxNo > gApplSetup.MinMaxCount) {
            AssertFailed("Def.MinMaxNo <= gApplSetup.MinMaxCount", "KYXSTFLD", __LINE__);
            return 0;
        }
        *Min = gApplSetup.MinMaxPairs[Def.MinMaxNo][0];
        *Max = gApplSetup.MinMaxPairs[Def.MinMaxNo][1];
        return 1;
    }
    if (!Def.HasMinMax)
        return 0;
    *Min = Def.Min;
    *Max = Def.Max;
    return 1;
}

int16_t GetGenParFldNo(int OldNo, CDbObj* theDB)
{
    if (OldNo <= 0 || !theDB || !gElementMngr)
        return 0;
    const uint16_t typ = GetMngrIndex("NETPARAMS");
    if (!typ)
        return 0;
    for (const StaticFldDesc* p = gElementMngr->Get(typ)->StaticFldDescs(); p && p->Name; ++p)
        if ((p->OldNo & 0xFF) == OldNo)
            return theDB->FldNo(p->Name);
    return 0;
}

int CRecSafe::Save()
{
    if (!mSafeData.empty()) {
        AssertFailed("! mSafeData", "KYXSTFLD", __LINE__);
        return -1;
    }
    if (!mDB)
        return -1;
    std::vector<char> data(mDB->RecSize());
    if (data.empty() || mDB->GetRecBuf(data.data(), int(data.size())) != 0)
        return -1;
    mSafeData = std::move(data);
    return 0;
}

int CRecSafe::Restore()
{
    if (mSafeData.empty() || !mDB)
        return -1;
    return mDB->SetRecBuf(mSafeData.data(), int(mSafeData.size()));
}

int CRecSafe::Drop()
{
    mSafeData.clear();
    return 0;
}

int DbHasFld(CDbObj* theDB, const CFldRef& Ref)
{
    CFldRef copy = Ref;
    return copy.GetFldNoInDB(theDB) > 0 ? 1 : 0;
}
