// Cross references: definitions, the count of referenced fields and the
// field map, the descriptions of referenced fields and the positioning of
// the other table on the referenced record.
#include "SOURCE/tables/CDbxRef.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace {

constexpr int kMsgUnknownXRefMngr = 2544;

// The table of a manager, or null; no report for a manager without one.
CKyxDbObj* MngrTable(CKyxObjArr* Mngr)
{
    return Mngr && Mngr->HasDB() ? Mngr->mDB : nullptr;
}

int16_t MngrIndex(const CKyxObjArr* Mngr)
{
    for (int i = 1; gNetzMngr && i <= gNetzMngr->mMaxObj; ++i)
        if (gNetzMngr->mObjects[size_t(i)] == Mngr)
            return int16_t(i);
    return 0;
}

// A cross reference over the other-node column is shown only while no
// network is loaded or the loaded one carries a thermal medium.
bool OtherNodeHidden(const CFldRef* Key)
{
    if (std::strcmp(Key->Name(), "OTHERNODE") != 0)
        return false;
    const char Medium = gNetzMngr ? gNetzMngr->Medium() : 0;
    return Medium != 0 && !IsThermalMedium(Medium);
}

// The record current in a table; tables with caches may be detached from
// their file, so their own current record is asked.
int32_t CurrentRecord(CDbObj* Table)
{
    if (const auto* Virtual = dynamic_cast<CVirtualDb*>(Table))
        return Virtual->LastRecord();
    return Table ? Table->CurRec() : -1;
}

} // namespace

CDbxRef::CDbxRef(CDefaultFldDef* Defs, const IndexDef* Indexes, const xRefDef* XRefs) : CIndexedDb(Defs, Indexes)
{
    SetXRefs(XRefs);
}

CDbxRef::CDbxRef(CDbxRef& Other) : CIndexedDb(Other)
{
    SetXRefs(Other.mxRefs.empty() ? nullptr : Other.mxRefs.data());
}

CDbxRef::~CDbxRef() = default;

int CDbxRef::SetXRefs(const xRefDef* List)
{
    mxRefCount = 0;
    mxRefs.clear();
    mxFldRefNo.clear();
    mOwnRefs.clear();
    mTotalFldCount = 0;
    if (!List)
        return 0;
    const int n = CountXRefDefs(List);
    try {
        mxRefs.assign(List, List + n + 1);
        for (int i = 0; i < n; ++i) {
            IndexDef& Our = mxRefs[size_t(i)].OurIndex;
            for (CFldRef** Ref : {&Our.FldRefs[0], &Our.FldRefs[1], &Our.FldRefs[2], &Our.AuxRefs[0],
                                  &Our.AuxRefs[1], &Our.AuxRefs[2]}) {
                if (!*Ref)
                    continue;
                mOwnRefs.push_back(std::make_unique<CFldRef>(**Ref));
                *Ref = mOwnRefs.back().get();
            }
        }
    } catch (const std::bad_alloc&) {
        AssertFailed("mxRefs = new xRefDef[i + 1]", __FILE__, __LINE__);
        mxRefs.clear();
        mOwnRefs.clear();
        return -1;
    }
    mxRefCount = n;
    return 0;
}

bool CDbxRef::IsSelf(int i) const
{
    return static_cast<const CDbObj*>(mxRefs[size_t(i)].DB) == static_cast<const CDbObj*>(this);
}

bool CDbxRef::Usable(int i)
{
    const xRefDef& x = mxRefs[size_t(i)];
    if (!x.DB) {
        AssertFailed("theDB", __FILE__, __LINE__);
        return false;
    }
    if (HasFile() && !x.DB->HasFile())
        return false;
    if (!x.OurIndex.FldRefs[0]) {
        AssertFailed("mxRefs[xRefNo].OurIndex.FldRefs[0]", __FILE__, __LINE__);
        return false;
    }
    return !OtherNodeHidden(x.OurIndex.FldRefs[0]);
}

int CDbxRef::BlockSize(int i)
{
    const xRefDef& x = mxRefs[size_t(i)];
    if (x.OtherMngrTempIndex == 0 || !x.OurIndex.FldRefs[0] || x.OurIndex.FldRefs[0]->FldNo() <= 0 || !Usable(i))
        return -1;
    return IsSelf(i) ? CDbScenario::FldCount() : x.DB->FldCount();
}

int CDbxRef::CountFlds()
{
    int a = CDbScenario::FldCount();
    for (int i = 0; i < mxRefCount; ++i) {
        xRefDef& x = mxRefs[size_t(i)];
        if (x.OtherMngrTempIndex == 0)
            continue;
        CFldRef* Key = x.OurIndex.FldRefs[0];
        if (Key)
            Key->GetFldNoInDB(this);
        if (x.OurIndex.AuxRefs[0])
            x.OurIndex.AuxRefs[0]->GetFldNoInDB(this);
        if (!Key || Key->FldNo() <= 0)
            continue;
        CKyxObjArr* Mngr = gNetzMngr ? gNetzMngr->FindMngrByName(x.OtherMngrIDTag, 1) : nullptr;
        if (MngrTable(Mngr) != x.DB) {
            AssertFailed("gNetzMngr->Obj(mxRefs[i].OtherMngrIDTag)->DB() == mxRefs[i].DB", __FILE__, __LINE__);
            return -1;
        }
        const int Size = BlockSize(i);
        if (Size > 0)
            a += Size;
    }
    if (a > kMaxXRefFldCount)
        a = kMaxXRefFldCount;
    mTotalFldCount = int16_t(a);
    return a;
}

int CDbxRef::BuildFldMap()
{
    mxFldRefNo.clear();
    if (!HasFile())
        return 0;
    try {
        mxFldRefNo.assign(size_t(mTotalFldCount) + 1, -1);
    } catch (const std::bad_alloc&) {
        AssertFailed("mxFldRefNo = new char[mTotalFldCount + 1]", __FILE__, __LINE__);
        return -1;
    }
    int n = CDbScenario::FldCount();
    int Current = -1;
    int Next = 0;
    for (int j = 0; j <= mTotalFldCount; ++j) {
        while (j > n && Next < mxRefCount) {
            const int Size = BlockSize(Next);
            if (Size > 0) {
                mxRefs[size_t(Next)].FirstFld = int16_t(n);
                n += Size;
                Current = Next;
            }
            ++Next;
        }
        mxFldRefNo[size_t(j)] = int8_t(j > n ? -1 : Current);
    }
    return 0;
}

int CDbxRef::FldCount()
{
    // A table without its file is counted afresh: its own fields and the
    // tables it refers to change with the network opened next, and the
    // referenced fields are found by that count (xRef).
    if (mTotalFldCount != 0 && HasFile())
        return mTotalFldCount;
    const int n = CountFlds();
    return n < 0 ? CDbScenario::FldCount() : n;
}

int CDbxRef::Open(const char* Path, int ReadOnly)
{
    mTotalFldCount = 0;
    const int r = CIndexedDb::Open(Path, ReadOnly);
    if (CountFlds() >= 0)
        BuildFldMap();
    return r;
}

void CDbxRef::Close()
{
    CIndexedDb::Close();
    mxFldRefNo.clear();
    mTotalFldCount = 0;
    if (!mClosingForGood)
        CountFlds();
}

xRefDef* CDbxRef::xRef(int16_t& No, CDbObj*& Table)
{
    if (!mxFldRefNo.empty()) {
        if (No > mTotalFldCount) {
            AssertFailed("No <= mTotalFldCount", __FILE__, __LINE__);
            return nullptr;
        }
        const int k = No < 0 ? -1 : mxFldRefNo[size_t(No)];
        if (k < 0) {
            AssertFailed("xRefNo >= 0", __FILE__, __LINE__);
            return nullptr;
        }
        xRefDef& x = mxRefs[size_t(k)];
        No = int16_t(No - x.FirstFld);
        Table = x.DB;
        return &x;
    }
    int a = CDbScenario::FldCount();
    for (int i = 0; i < mxRefCount; ++i) {
        const int Size = BlockSize(i);
        if (Size <= 0)
            continue;
        if (No > a && No <= a + Size) {
            No = int16_t(No - a);
            Table = mxRefs[size_t(i)].DB;
            return &mxRefs[size_t(i)];
        }
        a += Size;
    }
    InternalError("xRef: no cross reference holds the field", No, __FILE__, __LINE__);
    return nullptr;
}

int CDbxRef::TranslateFld(int16_t* No, CDbObj** Table)
{
    if (*No <= CDbScenario::FldCount())
        return CDbScenario::TranslateFld(No, Table);
    return xRef(*No, *Table) ? 1 : 0;
}

// A record-number reference: the manager field may send the record to
// another manager's table, whose field is then found by name; r becomes
// the key field's value minus 1.
int CDbxRef::LocateRecNoRef(xRefDef& x, int16_t* No, CDbObj** Table, int32_t& r)
{
    CFldRef* Key = x.OurIndex.FldRefs[0];
    if (!Key) {
        AssertFailed("myRef->OurIndex.FldRefs[0]", __FILE__, __LINE__);
        return -1;
    }
    const CFldRef* MngrFld = x.OurIndex.AuxRefs[0];
    if (MngrFld && MngrFld->FldNo() > 0) {
        const int32_t m = CDbScenario::GetLong(MngrFld->FldNo());
        if (m != 0 && m != x.OtherMngrTempIndex) {
            if (!gNetzMngr || m < 0 || m > gNetzMngr->mMaxObj)
                return 0;
            CKyxDbObj* Other = MngrTable(gNetzMngr->mObjects[size_t(m)]);
            if (!Other)
                return 0;
            const char* Name = (*Table)->FldName(*No);
            const int16_t OtherNo = Name ? Other->FldNo(Name) : 0;
            if (OtherNo <= 0)
                return 0;
            *Table = Other;
            *No = OtherNo;
        }
    }
    if (Key->FldNo() > 0)
        r = CDbScenario::GetLong(Key->FldNo()) - 1;
    return 1;
}

int CDbxRef::LocateFld(int16_t* No, CDbObj** Table, int32_t* SavedRec)
{
    *SavedRec = -1;
    if (*No <= CDbScenario::FldCount())
        return CDbScenario::LocateFld(No, Table, SavedRec);
    xRefDef* x = xRef(*No, *Table);
    if (!x) {
        AssertFailed("myRef = xRef(No, (CVirtualDb*&)theDB)", __FILE__, __LINE__);
        return 0;
    }
    int32_t r = -1;
    if (x->OtherIndex.RecNoRef) {
        const int Result = LocateRecNoRef(*x, No, Table, r);
        if (Result != 1)
            return Result;
    } else {
        std::string Key;
        if (GetIndexID(this, &x->OurIndex, Key) != 0) {
            AssertFailed("GetIndexID(this, &myRef->OurIndex, tx, 0) == 0", __FILE__, __LINE__);
            return 0;
        }
        r = x->DB->FindInIndex(&x->OtherIndex, Key.c_str());
    }
    if (r < 0 || r >= (*Table)->RecCount())
        return 0;
    if (*Table == static_cast<CDbObj*>(this))
        *SavedRec = mLastRecord;
    (*Table)->ReadRec(r);
    return 1;
}

int CDbxRef::FillFldDesc(int16_t No, OneObjFld* Desc)
{
    if (No <= CDbScenario::FldCount())
        return CDbScenario::FillFldDesc(No, Desc);
    int16_t OtherNo = No;
    CDbObj* Other = this;
    xRefDef* x = xRef(OtherNo, Other);
    if (!x || !Other) {
        AssertFailed("myDef = xRef(No, (CVirtualDb*&)theDB)", __FILE__, __LINE__);
        return -1;
    }
    OneObjFld d;
    Other->FillFldDesc(OtherNo, &d);
    *Desc = d;
    ReplaceUnitPlaceholder(d.Text, sizeof d.Text);
    const std::string Text = std::string(x->DescPrefix) + "->" + d.Text;
    std::memset(Desc->Text, 0, sizeof Desc->Text);
    Text.copy(Desc->Text, sizeof Desc->Text - 1);
    const std::string Name = std::string(x->NamePrefix) + "->" + d.Ref.Name();
    Desc->Ref.Set(Name.c_str(), No);
    Desc->Origin |= FLDORIGIN_XREF;
    return 0;
}

int CDbxRef::ReSetup(const OneObjFld* List, int /*a*/, int /*b*/)
{
    if (SetFldList(List) != 0)
        return -1;
    if (gApplState.InitFinished) {
        for (int i = 0; i < mxRefCount; ++i) {
            xRefDef& x = mxRefs[size_t(i)];
            x.OtherMngrTempIndex = 0;
            x.DB = nullptr;
            CKyxObjArr* Mngr = gNetzMngr ? gNetzMngr->FindMngrByName(x.OtherMngrIDTag, 0) : nullptr;
            if (Mngr) {
                x.OtherMngrTempIndex = MngrIndex(Mngr);
                x.DB = MngrTable(Mngr);
            } else {
                MessageDlog(GetStr1(kMsgUnknownXRefMngr), x.OtherMngrIDTag);
            }
        }
    }
    mxFldRefNo.clear();
    mTotalFldCount = 0;
    if (CountFlds() >= 0 && HasFile())
        BuildFldMap();
    return 0;
}

int16_t CDbxRef::XRefMngrOfFld(int16_t No, int32_t* RecOut, int* FoundOut)
{
    if (FoundOut)
        *FoundOut = 1;
    if (No <= CDbScenario::FldCount() || No > CDbxRef::FldCount())
        return 0;
    int16_t OtherNo = No;
    CDbObj* Other = this;
    xRefDef* x = xRef(OtherNo, Other);
    if (!x) {
        AssertFailed("myRef = xRef(No, (CVirtualDb*&)theDB)", __FILE__, __LINE__);
        return 0;
    }
    if (RecOut || FoundOut) {
        int16_t n = No;
        CDbObj* Table = this;
        int32_t Saved = -1;
        const int Found = LocateFld(&n, &Table, &Saved);
        if (RecOut)
            *RecOut = CurrentRecord(Table);
        if (FoundOut)
            *FoundOut = Found;
        if (Saved >= 0)
            ReadRec(Saved);
    }
    return x->OtherMngrTempIndex;
}

int16_t CDbxRef::XRefFldNo(CFldRef& Ref, int XRefNo)
{
    if (XRefNo < 0 || XRefNo >= mxRefCount) {
        AssertFailed("xRefNo < mxRefCount", __FILE__, __LINE__);
        return -1;
    }
    if (!mxRefs[size_t(XRefNo)].OtherMngrTempIndex) {
        AssertFailed("mxRefs[xRefNo].OtherMngrTempIndex", __FILE__, __LINE__);
        return -1;
    }
    int n = Ref.GetFldNo(uint16_t(mxRefs[size_t(XRefNo)].OtherMngrTempIndex)) + CDbScenario::FldCount();
    for (int i = 0; i < XRefNo; ++i) {
        const int Size = BlockSize(i);
        if (Size > 0)
            n += Size;
    }
    return int16_t(n);
}
