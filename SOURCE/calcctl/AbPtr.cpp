// The consumption cursor and its column accessors.
#include "SOURCE/calcctl/AbPtr.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

int HasFldCol(const CFldRef& Ref)
{
    return Ref.FldNo() > 0 ? 1 : 0;
}

double ReadDblFld(CDbObj* Db, CFldRef& Ref)
{
    const int16_t no = Db ? Ref.GetFldNoInDB(Db) : 0;
    return no > 0 ? Db->GetDouble(no) : 0.0;
}

int ReadLogicalFld(CDbObj* Db, CFldRef& Ref)
{
    const int16_t no = Db ? Ref.GetFldNoInDB(Db) : 0;
    return no > 0 ? Db->GetBoolFld(no) : 0;
}

void WriteDblCol(CDbObj* Db, int16_t No, double Value)
{
    if (Db && No > 0)
        Db->PutDouble(No, Value);
}

int16_t ReadShortCol(CDbObj* Db, int16_t No, const int16_t* Ptr)
{
    if (Ptr)
        return *Ptr;
    return No > 0 && Db ? int16_t(Db->GetInt(No)) : 0;
}

int32_t ReadLongCol(CDbObj* Db, int16_t No, const int32_t* Ptr)
{
    if (Ptr)
        return *Ptr;
    return No > 0 && Db ? Db->GetLong(No) : 0;
}

int32_t ReadLongCol2(CDbObj* Db, int16_t No, const int32_t* Ptr)
{
    if (Ptr)
        return *Ptr;
    return No > 0 && Db ? int32_t(int16_t(Db->GetInt(No))) : 0;
}

float ReadFloatCol(CDbObj* Db, int16_t No, const float* Ptr)
{
    if (Ptr)
        return *Ptr;
    return No > 0 && Db ? float(Db->GetDouble(No)) : 0.0f;
}

char* ReadTextCol(CDbObj* Db, int16_t No, const char* Ptr, int Width, char* Buffer)
{
    Buffer[0] = '\0';
    if (Ptr) {
        // The cached element holds the column's bytes as the file pads
        // them; the text is the table's: up to a zero byte, without the
        // trailing blanks.
        size_t n = size_t(std::clamp(Width, 0, 255));
        if (const void* nul = std::memchr(Ptr, '\0', n))
            n = size_t(static_cast<const char*>(nul) - Ptr);
        while (n > 0 && Ptr[n - 1] == ' ')
            --n;
        std::memcpy(Buffer, Ptr, n);
        Buffer[n] = '\0';
    } else if (No > 0 && Db) {
        Db->GetText(No, Buffer);
    }
    return Buffer;
}

void WriteTextCol(CDbObj* Db, int16_t No, char* Ptr, int Width, const char* Text)
{
    if (Ptr) {
        const size_t width = size_t(std::max(Width, 0));
        std::memset(Ptr, ' ', width);
        std::memcpy(Ptr, Text, std::min(width, std::strlen(Text)));
    } else if (No > 0 && Db) {
        Db->PutText(No, Text);
    }
}

void WriteFloatCol(CDbObj* Db, int16_t No, float* Ptr, float Value)
{
    if (Ptr)
        *Ptr = Value;
    else if (No > 0 && Db)
        Db->PutDouble(No, double(Value));
}

int ReadLogicalCol(CDbObj* Db, int16_t No, const char* Ptr)
{
    if (Ptr)
        return CDbObj::IsTrueChar(*Ptr);
    return No > 0 && Db ? Db->GetBoolFld(No) : 0;
}

namespace {

CKyxObjArr* MngrArr(uint16_t mngr)
{
    if (!gNetzMngr || mngr < 1 || mngr > gNetzMngr->mMaxObj)
        return nullptr;
    return gNetzMngr->mObjects[mngr];
}

int16_t Col(CKyxDbObj* db, const char* name)
{
    return name ? db->FldNo(name) : int16_t(0);
}

// The whole-column array of column no when it is cached with type typ.
void* CachedArr(CKyxDbObj* db, int16_t no, int typ)
{
    if (no <= 0 || db->SizeTyp(no) != typ || !db->Arr(no))
        return nullptr;
    CFldRef ref(db->FldName(no), int(no));
    return db->CacheArr(ref, typ, 0);
}

// 1 when the layer named by the table's current record is visible (or the
// record names no known layer).
int RecordLayerVisible(CDbObj* db, CFldMap* map)
{
    if (!map || !gNetzMngr)
        return 1;
    const int16_t layerFld = (*map)[CFldMap::kLayer].GetFldNoInDB(db);
    if (layerFld <= 0)
        return 1;
    const int number = db->GetInt(layerFld);
    char sign[256] = {};
    const int16_t signFld = (*map)[CFldMap::kProjektOff2].GetFldNoInDB(db);
    if (signFld > 0)
        db->GetText(signFld, sign);
    const CProjectRec* layer = gNetzMngr->FindProjectRec(int16_t(number));
    if (!layer)
        return 1;
    uint32_t visible = layer->LoadFlags() & PRJ_VISIBLE;
    if (sign[0] == '-')
        visible ^= PRJ_VISIBLE;
    return visible ? 1 : 0;
}

template <typename T>
T* At(T* base, int32_t rec, int width = 1)
{
    return base ? reinterpret_cast<T*>(reinterpret_cast<char*>(base) + ptrdiff_t(rec) * width * ptrdiff_t(sizeof(T)))
                : nullptr;
}

} // namespace

CAbPtr::~CAbPtr()
{
    ReLinkTable();
}

void CAbPtr::ReLinkTable()
{
    if (mUnLinked && mDB && mDB->IsUnLinked() == 1)
        (void)mDB->ReLink();
    mUnLinked = false;
}

void CAbPtr::ClearPointers()
{
    mDate1 = mDate2 = nullptr;
    mYear = mCons = mGlVal = mMaxLast = mTau = mRunHours = mGlVal2 = mGlCalcVal = nullptr;
    mDataSrc = mBundesland = mProfil = mGrundLast = nullptr;
    mWindKlasse = nullptr;
    mDataSrcWidth = mBundeslandWidth = mProfilWidth = mGrundLastWidth = 0;
    mBase = Bases{};
}

int CAbPtr::Bind(uint16_t Mngr)
{
    ReLinkTable();
    ClearPointers();
    mMngr = Mngr;
    mRec = 0;
    CKyxObjArr* arr = MngrArr(Mngr);
    mDB = arr ? arr->DB() : nullptr;
    if (!arr || !mDB || !mDB->HasFile()) {
        mRecCount = 0;
        mInMem = 0;
        return -1;
    }
    mClassCode = int16_t(arr->Typ());
    mTypeName = arr->Name();
    mFldMap = arr->mFldMap.get();
    mRecCount = mDB->RecCount();
    mInMem = arr->DataInMem() && arr->Count() > 0 ? 1 : 0;
    const bool consumer = Mngr == ABNMNGR;
    const bool meter = Mngr == METERMNGR;
    const char* year = consumer ? "JAHRMENGE" : meter ? "VERBRAUCH" : nullptr;
    const char* cons = consumer ? "VERBRAUCH" : meter ? "NORMFLUSS" : Mngr == MEASUREPOINTSMNGR ? "FIXVALNORM" : nullptr;
    mYearCol = Col(mDB, year);
    mConsCol = Col(mDB, cons);
    const bool full = consumer || meter;
    mDate1Col = full ? Col(mDB, "DATE1") : 0;
    mDate2Col = full ? Col(mDB, "DATE2") : 0;
    mDataSrcCol = full ? Col(mDB, "DATASRC") : 0;
    mJahrWaermCol = full ? Col(mDB, "JAHRWAERM") : 0;
    mPLoadCol = full ? Col(mDB, "PLOAD") : 0;
    mQLoadCol = full ? Col(mDB, "QLOAD") : 0;
    mPLoadYearCol = full ? Col(mDB, "PLOADYEAR") : 0;
    mQLoadYearCol = full ? Col(mDB, "QLOADYEAR") : 0;
    mExpoPCol = full ? Col(mDB, "EXPOP") : 0;
    mExpoQCol = full ? Col(mDB, "EXPOQ") : 0;
    mGlValCol = mFldMap ? (*mFldMap)[CFldMap::kGlVal].GetFldNoInDB(mDB) : int16_t(0);
    if (mInMem && full)
        CacheColumns();
    return 0;
}

void CAbPtr::CacheColumns()
{
    auto text = [&](int entry, int& width) -> char* {
        const int16_t no = (*mFldMap)[entry].GetFldNoInDB(mDB);
        char* arr = static_cast<char*>(CachedArr(mDB, no, TYPTEXT));
        width = arr ? mDB->CacheElemSize(no) : 0;
        return arr;
    };
    auto fl = [&](int16_t no) { return static_cast<float*>(CachedArr(mDB, no, TYPFLOAT)); };
    auto mapped = [&](int entry) { return mFldMap ? (*mFldMap)[entry].GetFldNoInDB(mDB) : int16_t(0); };
    mBase.Date1 = static_cast<int32_t*>(CachedArr(mDB, mDate1Col, TYPLONG));
    mBase.Date2 = static_cast<int32_t*>(CachedArr(mDB, mDate2Col, TYPLONG));
    mBase.Year = fl(mYearCol);
    mBase.Cons = fl(mConsCol);
    mBase.GlVal = fl(mGlValCol);
    mBase.DataSrc = static_cast<char*>(CachedArr(mDB, mDataSrcCol, TYPTEXT));
    mDataSrcWidth = mBase.DataSrc ? mDB->CacheElemSize(mDataSrcCol) : 0;
    if (!mFldMap)
        return;
    mBase.WindKlasse = static_cast<int16_t*>(CachedArr(mDB, mapped(CFldMap::kWindKlasse), TYPSHORT));
    mBase.Bundesland = text(CFldMap::kBundesland, mBundeslandWidth);
    mBase.MaxLast = fl(mapped(CFldMap::kMaxLast));
    mBase.Tau = fl(mapped(CFldMap::kTau));
    mBase.RunHours = fl(mapped(CFldMap::kRunHours));
    mBase.GlVal2 = mBase.GlVal;
    mBase.GlCalcVal = fl(mapped(CFldMap::kGlCalcVal));
    mBase.Profil = text(CFldMap::kProfil, mProfilWidth);
    mBase.GrundLast = text(CFldMap::kGrundLast, mGrundLastWidth);
}

void CAbPtr::PointAt(int32_t Rec)
{
    mDate1 = At(mBase.Date1, Rec);
    mDate2 = At(mBase.Date2, Rec);
    mYear = At(mBase.Year, Rec);
    mCons = At(mBase.Cons, Rec);
    mGlVal = At(mBase.GlVal, Rec);
    mDataSrc = At(mBase.DataSrc, Rec, mDataSrcWidth);
    mWindKlasse = At(mBase.WindKlasse, Rec);
    mBundesland = At(mBase.Bundesland, Rec, mBundeslandWidth);
    mMaxLast = At(mBase.MaxLast, Rec);
    mTau = At(mBase.Tau, Rec);
    mRunHours = At(mBase.RunHours, Rec);
    mGlVal2 = At(mBase.GlVal2, Rec);
    mGlCalcVal = At(mBase.GlCalcVal, Rec);
    mProfil = At(mBase.Profil, Rec, mProfilWidth);
    mGrundLast = At(mBase.GrundLast, Rec, mGrundLastWidth);
}

void CAbPtr::Step()
{
    auto step = [](auto*& p, int width = 1) {
        if (p)
            p += width;
    };
    step(mDate1);
    step(mDate2);
    step(mYear);
    step(mCons);
    step(mGlVal);
    step(mDataSrc, mDataSrcWidth);
    step(mWindKlasse);
    step(mBundesland, mBundeslandWidth);
    step(mMaxLast);
    step(mTau);
    step(mRunHours);
    step(mGlVal2);
    step(mGlCalcVal);
    step(mProfil, mProfilWidth);
    step(mGrundLast, mGrundLastWidth);
}

void CAbPtr::GoToRec()
{
    if (mDB && mRec >= 0 && mRec < mRecCount && mDB->CurRec() != mRec)
        (void)mDB->ReadRec(mRec);
}

int CAbPtr::Start(uint16_t Mngr)
{
    if (Bind(Mngr) != 0)
        return -1;
    if (mInMem) {
        if (mBase.Date1 || mBase.Year || mBase.Cons || mBase.GlVal || mBase.DataSrc) {
            if (mDB->IsUnLinked() == 0 && mDB->UnLink() == 0)
                mUnLinked = true;
        }
        mIter.Init(Mngr, OBJPTR_SKIPDELETED);
        mRec = mIter.mArrNo <= mIter.mCount ? mIter.mArrNo - 1 : mRecCount;
        PointAt(mRec);
        GoToRec();
        return 0;
    }
    mRec = 0;
    while (mRec < mRecCount) {
        GoToRec();
        if (Passes())
            break;
        ++mRec;
    }
    return 0;
}

int CAbPtr::StartAt(CGraficObjwDB* Obj)
{
    if (!Obj || Bind(uint16_t(Obj->MngrIndex())) != 0)
        return -1;
    mIter.Init(mMngr, 0);
    mIter.Start(mIter.Mngr(), Obj->ArrNo());
    mRec = Obj->ArrNo() - 1;
    PointAt(mRec);
    GoToRec();
    return 0;
}

void CAbPtr::Next()
{
    if (mInMem) {
        const int32_t before = mIter.mArrNo;
        mIter.Next();
        if (mIter.mArrNo > mIter.mCount) {
            mRec = mRecCount;
            return;
        }
        for (int32_t i = before; i < mIter.mArrNo; ++i)
            Step();
        mRec = mIter.mArrNo - 1;
        GoToRec();
        return;
    }
    for (++mRec; mRec < mRecCount; ++mRec) {
        GoToRec();
        if (Passes())
            return;
    }
}

int CAbPtr::Passes()
{
    if (mInMem)
        return mIter.mArrNo <= mIter.mCount ? 1 : 0;
    if (!mDB || mRec >= mRecCount)
        return 0;
    GoToRec();
    if (mDB->GetDel())
        return 0;
    return RecordLayerVisible(mDB, mFldMap);
}

char* CAbPtr::Name(char* Buffer, size_t Size)
{
    if (mInMem) {
        if (auto* obj = dynamic_cast<CGraficObjwDB*>(mIter.Obj())) {
            char name[256] = {};
            obj->GetName(name);
            std::snprintf(Buffer, Size, "%s", name);
            return Buffer;
        }
    }
    std::snprintf(Buffer, Size, "%s %d", mTypeName, int(mRec + 1));
    return Buffer;
}

CGraficObjwDB* CAbPtr::Obj()
{
    if (!mInMem) {
        AssertFailed("mAlloced", "KyxAbPtr", 57);
        return nullptr;
    }
    return dynamic_cast<CGraficObjwDB*>(mIter.Obj());
}

int32_t CAbPtr::Date1()
{
    return ReadLongCol(mDB, mDate1Col, mDate1);
}

int32_t CAbPtr::Date2()
{
    return ReadLongCol(mDB, mDate2Col, mDate2);
}

float CAbPtr::YearAmount()
{
    return ReadFloatCol(mDB, mYearCol, mYear);
}

float CAbPtr::BaseValue()
{
    return ReadFloatCol(mDB, mGlValCol, mGlVal);
}

float CAbPtr::Consumption()
{
    return ReadFloatCol(mDB, mConsCol, mCons);
}

void CAbPtr::SetConsumption(float Value)
{
    WriteFloatCol(mDB, mConsCol, mCons, Value);
}

char* CAbPtr::GetDataSrc(char* Buffer)
{
    return ReadTextCol(mDB, mDataSrcCol, mDataSrc, mDataSrcWidth, Buffer);
}

void CAbPtr::SetDataSrc(const char* Text)
{
    WriteTextCol(mDB, mDataSrcCol, mDataSrc, mDataSrcWidth, Text);
}
